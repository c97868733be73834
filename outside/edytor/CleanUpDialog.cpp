/*
 * Asks how a document should be tidied and where the result should go, and remembers the answers
 * in the settings. The constructor builds the widgets and then fills them from StoredOptions,
 * which can also be used without showing the dialog's choices again. Options and IntoNewTab read
 * the widgets as they stand, and OKClick writes those values back before accepting. The same five
 * settings are read and written, so a value added to one side needs its counterpart on the other.
 */
#include "CleanUpDialog.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Reads the options from the settings, not from any widget; newTab may be null when the caller
// needs only the options.
CleanUpOptions TCleanUpDialog::StoredOptions(bool* newTab) {
    CleanUpOptions options;
    const SettingsKey* key = Settings();
    options.indent = ReadSetting(key, setting::kTidyIndent);
    options.indentSpaces = ReadSetting(key, setting::kTidyIndentSpaces);
    options.wrap = ReadSetting(key, setting::kTidyWrap);
    options.keepDoctype = ReadSetting(key, setting::kTidyKeepDoctype);
    if (newTab) *newTab = ReadSetting(key, setting::kTidyIntoNewTab);
    return options;
}

TCleanUpDialog::TCleanUpDialog(const QString& encoding, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CleanUpDialog"));
    setWindowTitle(QStringLiteral("Uporządkuj kod"));
    indent_ = new QCheckBox(QStringLiteral("&Wcinaj zawartość elementów"), this);
    indent_->setObjectName(QStringLiteral("Indent"));
    indentSpaces_ = new QSpinBox(this);
    indentSpaces_->setObjectName(QStringLiteral("IndentSpaces"));
    indentSpaces_->setRange(0, 16);
    wrap_ = new QSpinBox(this);
    wrap_->setObjectName(QStringLiteral("Wrap"));
    wrap_->setRange(0, 1000);
    // A spin box shows this text in place of its minimum, so a wrap of 0 reads as no wrapping.
    wrap_->setSpecialValueText(QStringLiteral("bez zawijania"));
    keepDoctype_ = new QCheckBox(QStringLiteral("Zachowaj deklarację &DOCTYPE"), this);
    keepDoctype_->setObjectName(QStringLiteral("KeepDoctype"));
    auto* encodingLabel =
        new QLabel(QStringLiteral("Kodowanie wyniku: %1 (jak dokumentu)").arg(encoding), this);
    encodingLabel->setObjectName(QStringLiteral("Encoding"));
    newTab_ = new QRadioButton(QStringLiteral("Do nowej &karty"), this);
    newTab_->setObjectName(QStringLiteral("NewTab"));
    inPlace_ = new QRadioButton(
        QStringLiteral("W &bieżącym dokumencie (jedna zmiana, którą można cofnąć)"), this);
    inPlace_->setObjectName(QStringLiteral("InPlace"));
    // The width matters only while indenting is on, so its box follows the check box.
    connect(indent_, &QCheckBox::toggled, indentSpaces_, &QSpinBox::setEnabled);

    auto* form = new QFormLayout;
    form->addRow(indent_);
    form->addRow(QStringLiteral("&Szerokość wcięcia:"), indentSpaces_);
    form->addRow(QStringLiteral("&Zawijaj wiersze po znaku:"), wrap_);
    form->addRow(keepDoctype_);
    form->addRow(encodingLabel);
    auto* target = new QGroupBox(QStringLiteral("Wynik"), this);
    auto* targetLayout = new QVBoxLayout(target);
    // The layout moves both radio buttons into the group box; as siblings under one parent they
    // exclude each other.
    targetLayout->addWidget(newTab_);
    targetLayout->addWidget(inPlace_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    // OK goes through OKClick rather than straight to accept(), so the settings are written first;
    // Cancel rejects and writes nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TCleanUpDialog::OKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(target);
    layout->addWidget(buttons);

    bool intoNewTab = true;
    const CleanUpOptions options = StoredOptions(&intoNewTab);
    indent_->setChecked(options.indent);
    // The spin box limits the value to its range: a stored 20 shows as 16, and OK would then store
    // 16.
    indentSpaces_->setValue(options.indentSpaces);
    // Needed besides the connection above: a new check box is unchecked, so setting it to false
    // emits no toggled signal and the width would stay enabled.
    indentSpaces_->setEnabled(options.indent);
    wrap_->setValue(options.wrap);
    keepDoctype_->setChecked(options.keepDoctype);
    (intoNewTab ? newTab_ : inPlace_)->setChecked(true);
}

CleanUpOptions TCleanUpDialog::Options() const {
    CleanUpOptions options;
    options.indent = indent_->isChecked();
    // Read even when the box is disabled, so the chosen width survives while indenting is off.
    options.indentSpaces = indentSpaces_->value();
    options.wrap = wrap_->value();
    options.keepDoctype = keepDoctype_->isChecked();
    return options;
}

bool TCleanUpDialog::IntoNewTab() const {
    return newTab_->isChecked();
}

void TCleanUpDialog::OKClick() {
    const CleanUpOptions options = Options();
    // A setting that cannot be written only means the dialog asks the same next time.
    (void)WriteSetting(setting::kTidyIndent, options.indent);
    (void)WriteSetting(setting::kTidyIndentSpaces, options.indentSpaces);
    (void)WriteSetting(setting::kTidyWrap, options.wrap);
    (void)WriteSetting(setting::kTidyKeepDoctype, options.keepDoctype);
    (void)WriteSetting(setting::kTidyIntoNewTab, IntoNewTab());
    // Reached whether or not the writes succeeded; the widgets still hold the choices for the
    // caller.
    accept();
}
