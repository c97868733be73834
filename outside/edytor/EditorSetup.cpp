/*
 * Shows the editor's options as a dialog and stores them on OK. The constructor builds the widgets
 * without values, so SetOptions has to be called before the dialog is shown; otherwise OK would
 * store the widgets' initial states. OKClick collects the values through Options, has them stored,
 * and closes the dialog only if that worked. Cancel closes it without writing anything.
 */
#include "EditorSetup.h"

#include "NuValidation.h"

#include "common/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TEditorSetup::TEditorSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditorSetup"));
    setWindowTitle(QStringLiteral("Opcje edytora"));

    font_ = new QFontComboBox(this);
    font_->setObjectName(QStringLiteral("FontName"));
    // Limits the list to fonts of fixed pitch, so that columns of the source line up.
    font_->setFontFilters(QFontComboBox::MonospacedFonts);
    fontSize_ = new QSpinBox(this);
    fontSize_->setObjectName(QStringLiteral("FontSize"));
    // The spin boxes hold values within their ranges: a stored size of 100 is shown as 72, and OK
    // then stores 72. The same goes for the tab width, kept within 1 to 16.
    fontSize_->setRange(4, 72);
    tabWidth_ = new QSpinBox(this);
    tabWidth_->setObjectName(QStringLiteral("TabWidth"));
    tabWidth_->setRange(1, 16);
    useSpaces_ = new QCheckBox(QStringLiteral("Wstawiaj &spacje zamiast tabulatorów"), this);
    useSpaces_->setObjectName(QStringLiteral("UseSpaces"));
    wordWrap_ = new QCheckBox(QStringLiteral("&Zawijaj długie wiersze"), this);
    wordWrap_->setObjectName(QStringLiteral("WordWrap"));
    showLineBreaks_ = new QCheckBox(QStringLiteral("Pokazuj znaki &końca wiersza"), this);
    showLineBreaks_->setObjectName(QStringLiteral("ShowLineBreaks"));
    showWhiteSpace_ = new QCheckBox(QStringLiteral("Pokazuj &białe znaki"), this);
    showWhiteSpace_->setObjectName(QStringLiteral("ShowWhiteSpace"));

    completeEndTag_ = new QCheckBox(QStringLiteral("Po „</” &uzupełniaj znacznik zamykający"), this);
    completeEndTag_->setObjectName(QStringLiteral("CompleteEndTag"));
    endTagOnGreater_ =
        new QCheckBox(QStringLiteral("Po „>” znacznika otwierającego wstaw&iaj zamykający"), this);
    endTagOnGreater_->setObjectName(QStringLiteral("EndTagOnGreater"));
    expandOnTab_ = new QCheckBox(QStringLiteral("R&ozwijaj skróty klawiszem Tab"), this);
    expandOnTab_->setObjectName(QStringLiteral("ExpandOnTab"));
    restoreSession_ =
        new QCheckBox(QStringLiteral("Przy starcie otwieraj &dokumenty z poprzedniej sesji"), this);
    restoreSession_->setObjectName(QStringLiteral("RestoreSession"));

    spellCheck_ = new QCheckBox(QStringLiteral("Sprawdzaj &pisownię"), this);
    spellCheck_->setObjectName(QStringLiteral("SpellCheck"));
    validator_ = new QComboBox(this);
    validator_->setObjectName(QStringLiteral("Validator"));
    // The second argument is the value stored, the first only the text shown. The order matters as
    // well: SetOptions selects by index, 0 for tidy and 1 for Nu, and the code below disables item
    // 1.
    validator_->addItem(QStringLiteral("tidy"), QStringLiteral("tidy"));
    validator_->addItem(QStringLiteral("Nu (W3C)"), QStringLiteral("nu"));
    if (!NuCheckerAvailable()) {
        // Offered only where Java and vnu.jar are installed.
        if (auto* model = qobject_cast<QStandardItemModel*>(validator_->model()))
            model->item(1)->setEnabled(false);
        validator_->setItemData(1, QStringLiteral("Wymaga Javy i pliku vnu.jar"), Qt::ToolTipRole);
    }

    auto* fontGroup = new QGroupBox(QStringLiteral("Czcionka"), this);
    auto* fontForm = new QFormLayout(fontGroup);
    // A row added with a label text makes the field the label's buddy, so the letter after "&"
    // moves the focus to that field. Check boxes carry their own text and need no label. The
    // letters should stay distinct across the whole dialog, as the groups share one window.
    fontForm->addRow(QStringLiteral("&Nazwa:"), font_);
    fontForm->addRow(QStringLiteral("&Rozmiar:"), fontSize_);

    auto* textGroup = new QGroupBox(QStringLiteral("Tekst"), this);
    auto* textForm = new QFormLayout(textGroup);
    textForm->addRow(QStringLiteral("Szerokość &tabulatora:"), tabWidth_);
    textForm->addRow(useSpaces_);
    textForm->addRow(wordWrap_);
    textForm->addRow(showLineBreaks_);
    textForm->addRow(showWhiteSpace_);

    auto* typingGroup = new QGroupBox(QStringLiteral("Pisanie"), this);
    auto* typingForm = new QFormLayout(typingGroup);
    typingForm->addRow(completeEndTag_);
    typingForm->addRow(endTagOnGreater_);
    typingForm->addRow(expandOnTab_);
    typingForm->addRow(restoreSession_);

    auto* checkGroup = new QGroupBox(QStringLiteral("Sprawdzanie"), this);
    auto* checkForm = new QFormLayout(checkGroup);
    checkForm->addRow(spellCheck_);
    checkForm->addRow(QStringLiteral("&Walidator:"), validator_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    // OK leads to OKClick and not straight to accept, so that a failed write can keep the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TEditorSetup::OKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontGroup);
    layout->addWidget(textGroup);
    layout->addWidget(typingGroup);
    layout->addWidget(checkGroup);
    layout->addWidget(buttons);
}

void TEditorSetup::SetOptions(const EditorOptions& options) {
    // An empty name stands for the system's fixed-pitch font, which is then shown by its real
    // name. Options reads that name back, so after OK a concrete font is stored instead of the
    // empty name.
    const QFont font = options.fontName.empty()
                           ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                           : QFont(QString::fromStdString(options.fontName));
    font_->setCurrentFont(font);
    fontSize_->setValue(options.fontSize);
    tabWidth_->setValue(options.tabWidth);
    // The check box says the opposite of the field: useTabs false means checked. Options turns it
    // round again, and the two must stay in step.
    useSpaces_->setChecked(!options.useTabs);
    wordWrap_->setChecked(options.wordWrap);
    showLineBreaks_->setChecked(options.showLineBreaks);
    showWhiteSpace_->setChecked(options.showWhiteSpace);
    spellCheck_->setChecked(options.spellCheck);
    completeEndTag_->setChecked(options.completeEndTag);
    endTagOnGreater_->setChecked(options.endTagOnGreater);
    expandOnTab_->setChecked(options.expandOnTab);
    restoreSession_->setChecked(options.restoreSession);
    // Anything but "nu" selects tidy, the same rule as in EditorOptions::Load.
    validator_->setCurrentIndex(options.validator == "nu" ? 1 : 0);
}

// Starts from the defaults and overwrites each field from its widget. A field added to the struct
// needs a line here and in SetOptions; without them OK would write the default over the user's
// stored value.
EditorOptions TEditorSetup::Options() const {
    EditorOptions options;
    options.fontName = font_->currentFont().family().toStdString();
    options.fontSize = fontSize_->value();
    options.tabWidth = tabWidth_->value();
    options.useTabs = !useSpaces_->isChecked();
    options.wordWrap = wordWrap_->isChecked();
    options.showLineBreaks = showLineBreaks_->isChecked();
    options.showWhiteSpace = showWhiteSpace_->isChecked();
    options.spellCheck = spellCheck_->isChecked();
    options.completeEndTag = completeEndTag_->isChecked();
    options.endTagOnGreater = endTagOnGreater_->isChecked();
    options.expandOnTab = expandOnTab_->isChecked();
    options.restoreSession = restoreSession_->isChecked();
    // Takes the item's data, "tidy" or "nu", and not the visible text, which reads "Nu (W3C)" for
    // the second.
    options.validator = validator_->currentData().toString().toStdString();
    return options;
}

void TEditorSetup::OKClick() {
    // On failure the user is told and the dialog stays open with the entries intact, so OK can be
    // tried again or the dialog cancelled.
    if (!Options().Store()) {
        Messages().ShowMessage("Nie udało się zapisać opcji edytora.", MessageKind::Error);
        return;
    }
    accept();
}
