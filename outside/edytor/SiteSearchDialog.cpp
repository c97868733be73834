/*
 * Asks for the terms of a search or replacement in files and remembers them for next time. The
 * constructor fills the fields from the settings, Request turns them into a SiteSearchRequest, and
 * accept checks that request before it lets the dialog close. The settings are written on a
 * successful accept, so a refused or cancelled attempt leaves them as they were.
 */
#include "SiteSearchDialog.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The entries are stored in one setting, separated by line feeds. Skipping empty parts makes an
// unset history an empty list instead of a list with one blank entry.
QStringList History(const char* name) {
    return QString::fromStdString(ReadFamilyText(Settings(), setting::kSiteSearchHistory, name))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Puts the text first and keeps at most 20 entries. Removing it before prepending avoids
// duplicates: "b" used again in a, b, c gives b, a, c. An empty text is not recorded.
void KeepHistory(const char* name, const QString& text, QStringList history) {
    if (text.isEmpty()) return;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > 20) history.removeLast();
    (void)WriteFamilyText(Settings(), setting::kSiteSearchHistory, name,
                          history.join(QLatin1Char('\n')).toStdString());
}

QComboBox* HistoryBox(const char* objectName, const QStringList& history, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    // The box must not add typed text by itself; Remember keeps the history once the dialog is
    // accepted.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(history);
    box->setMinimumWidth(360);
    return box;
}

}  // namespace

TSiteSearchDialog::TSiteSearchDialog(bool replace, const QString& folder, const QString& text,
                                     QWidget* parent)
    : QDialog(parent), replace_(replace) {
    setObjectName(QStringLiteral("SiteSearchDialog"));
    setWindowTitle(replace ? QStringLiteral("Zamień w plikach") : QStringLiteral("Szukaj w plikach"));
    findText_ = HistoryBox("SiteFindText", History("Texts"), this);
    // Has to follow the filling of the box: adding items to an empty combo box selects the first
    // one, which would otherwise put the latest history entry in the field.
    findText_->setEditText(text);
    replaceText_ = HistoryBox("SiteReplaceText", History("Replacements"), this);
    // The replacement starts empty even when there is a history, so an old replacement is not
    // applied unless it is picked.
    replaceText_->setEditText(QString());
    folder_ = new QLineEdit(folder, this);
    folder_->setObjectName(QStringLiteral("SiteFolder"));
    auto* choose = new QToolButton(this);
    choose->setObjectName(QStringLiteral("SiteFolderChoose"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(QStringLiteral("Wybierz folder"));
    connect(choose, &QToolButton::clicked, this, &TSiteSearchDialog::ChooseFolderClick);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(choose);
    patterns_ = new QLineEdit(QString::fromStdString(ReadSetting(setting::kSiteSearchPatterns)), this);
    patterns_->setObjectName(QStringLiteral("SitePatterns"));

    matchCase_ = new QCheckBox(QStringLiteral("Uwzględniaj wielkość &liter"), this);
    matchCase_->setObjectName(QStringLiteral("SiteMatchCase"));
    wholeWords_ = new QCheckBox(QStringLiteral("Tylko &całe wyrazy"), this);
    wholeWords_->setObjectName(QStringLiteral("SiteWholeWords"));
    regularExpression_ = new QCheckBox(QStringLiteral("&Wyrażenia regularne"), this);
    regularExpression_->setObjectName(QStringLiteral("SiteRegularExpression"));
    matchCase_->setChecked(ReadSetting(setting::kSiteSearchMatchCase));
    wholeWords_->setChecked(ReadSetting(setting::kSiteSearchWholeWords));
    regularExpression_->setChecked(ReadSetting(setting::kSiteSearchRegularExpression));
    sizeLimit_ = new QSpinBox(this);
    sizeLimit_->setObjectName(QStringLiteral("SiteSizeLimit"));
    // The range is set before the value because QSpinBox forces a value into the current range,
    // and its default maximum is 99.
    sizeLimit_->setRange(setting::kSiteSearchSizeLimitMB.minimum,
                         setting::kSiteSearchSizeLimitMB.maximum);
    sizeLimit_->setSuffix(QStringLiteral(" MB"));
    sizeLimit_->setValue(ReadSetting(setting::kSiteSearchSizeLimitMB));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Szukaj:"), findText_);
    // The replacement field exists in both modes, so Replacement can read it without a check. In a
    // plain search it gets no row in the form and is hidden, as it would otherwise show as a loose
    // child of the dialog.
    if (replace_) form->addRow(QStringLiteral("Za&mień na:"), replaceText_);
    else replaceText_->hide();
    // A row of two widgets has no buddy of its own: the label names the folder's field.
    auto* folderLabel = new QLabel(QStringLiteral("&Folder:"), this);
    folderLabel->setBuddy(folder_);
    form->addRow(folderLabel, folderRow);
    form->addRow(QStringLiteral("&Pliki:"), patterns_);
    form->addRow(QString(), matchCase_);
    form->addRow(QString(), wholeWords_);
    form->addRow(QString(), regularExpression_);
    form->addRow(QStringLiteral("Pomiń pliki wię&ksze niż:"), sizeLimit_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = buttons->addButton(replace_ ? QStringLiteral("&Dalej...")
                                                  : QStringLiteral("Sz&ukaj"),
                                         QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("SiteSearchOK"));
    go->setDefault(true);
    buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("SiteSearchCancel"));
    // accept is virtual and overridden here, so both the button and Enter go through the checks
    // before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TSiteSearchDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSiteSearchDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    findText_->setFocus(Qt::OtherFocusReason);
    // With the text selected, typing replaces it at once.
    findText_->lineEdit()->selectAll();
}

// Builds the request from the fields as they stand, without checking them; accept does that. It
// may be called both before and after the dialog closes.
SiteSearchRequest TSiteSearchDialog::Request() const {
    SiteSearchRequest request;
    // Makes the folder absolute and free of "..", double slashes and a slash at the end:
    // "/srv/www/../site/" becomes "/srv/site". The paths shown in the results are shortened by
    // comparing with this text.
    request.folder = QDir::cleanPath(QFileInfo(folder_->text().trimmed()).absoluteFilePath())
                         .toStdString();
    request.patterns = patterns_->text().toStdString();
    request.rules.text = findText_->currentText().toStdString();
    request.rules.matchCase = matchCase_->isChecked();
    request.rules.wholeWords = wholeWords_->isChecked();
    request.rules.regularExpression = regularExpression_->isChecked();
    // The conversion to 64 bits comes before the multiplication, since 2048 MB is 2147483648
    // bytes, one more than a 32-bit int holds.
    request.sizeLimit = static_cast<std::uint64_t>(sizeLimit_->value()) * 1024 * 1024;
    return request;
}

QString TSiteSearchDialog::Replacement() const {
    return replaceText_->currentText();
}

void TSiteSearchDialog::ChooseFolderClick() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Folder przeszukiwania"), folder_->text());
    // A cancelled choice returns an empty string and must not wipe the folder already typed.
    if (!chosen.isEmpty()) folder_->setText(chosen);
}

// Checks the text, then the folder, then the expression, and stops at the first problem. The
// dialog stays open on a refusal because QDialog::accept is not reached.
void TSiteSearchDialog::accept() {
    const SiteSearchRequest request = Request();
    // Shows the reason and puts the focus in the field to be corrected.
    auto refuse = [this](const std::string& text, QWidget* field) {
        Messages().ShowMessage(text, MessageKind::Warning);
        field->setFocus(Qt::OtherFocusReason);
    };
    if (request.rules.text.empty()) return refuse("Wpisz tekst do wyszukania.", findText_);
    if (!QFileInfo(QString::fromStdString(request.folder)).isDir())
        return refuse("Folder \"" + request.folder + "\" nie istnieje.", folder_);
    // This matcher serves just to compile the expression, so that a mistake in it is reported here
    // and not after the search has begun.
    const TextMatcher matcher(request.rules);
    if (!matcher.Valid()) return refuse(matcher.Error(), findText_);
    Remember();
    QDialog::accept();
}

// Reads each history again before changing it, so the order in the settings is the starting point,
// not the list in the box. Failed writes are ignored: the search can run without them.
void TSiteSearchDialog::Remember() const {
    KeepHistory("Texts", findText_->currentText(), History("Texts"));
    // A plain search never shows the replacement field, so it leaves that history alone.
    if (replace_) KeepHistory("Replacements", replaceText_->currentText(), History("Replacements"));
    (void)WriteSetting(setting::kSiteSearchPatterns, patterns_->text().toStdString());
    (void)WriteSetting(setting::kSiteSearchMatchCase, matchCase_->isChecked());
    (void)WriteSetting(setting::kSiteSearchWholeWords, wholeWords_->isChecked());
    (void)WriteSetting(setting::kSiteSearchRegularExpression, regularExpression_->isChecked());
    (void)WriteSetting(setting::kSiteSearchSizeLimitMB, sizeLimit_->value());
}
