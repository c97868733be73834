/*
 * Builds the find and replace form in code and runs its searches on whichever document is current
 * at the click. A button handler first calls Remember, which stores the form's state in the
 * engine's lastSearch and moves the texts to the top of their drop-down lists, then passes
 * Options() to the document's editor and turns a failure into a message. Prepare goes the other
 * way and fills the form from lastSearch. SearchCurrentDocument takes its options as an argument
 * and touches no dialog, so it also works without the form.
 */
#include "FindDialog.h"

#include "EditDocument.h"
#include "EngineState.h"
#include "SourceEditor.h"

#include "common/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void Tell(const QString& text) {
    Messages().ShowMessage(text.toStdString(), MessageKind::Information);
}

// The editor reports a bad expression apart from a plain miss, so the same failed result leads to
// one of two messages.
void TellNotFound(const SearchOptions& options, bool invalid) {
    if (invalid)
        Tell(QStringLiteral("Nieprawidłowe wyrażenie regularne: \"%1\".").arg(options.text));
    else
        Tell(QStringLiteral("Nie znaleziono tekstu \"%1\".").arg(options.text));
}

// Keeps the list in order of last use, at most 20 entries and none twice. The lookup is exact and
// case-sensitive by default, so "Abc" and "abc" stay separate entries. Empty text leaves the list
// alone.
void AddToHistory(QComboBox* box, const QString& text) {
    if (text.isEmpty()) return;
    const int at = box->findText(text);
    // Removing the entry that is current changes the text in the edit field; selecting the new
    // first entry below puts it back. The callers pass a copy of the text, so it does not change
    // under this function.
    if (at >= 0) box->removeItem(at);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
    while (box->count() > 20) box->removeItem(box->count() - 1);
}

}  // namespace

// Picks the Polish noun form. 1 has its own form, and endings 2 to 4 take the second form unless
// the number ends in 12 to 14. So 22 gives "wystąpienia", while 12 and 112 give "wystąpień"; 21
// also gives "wystąpień", because the first test looks at the whole count and not at its last
// digit.
QString ReplacedCountText(int count) {
    // The last two digits, not the tens digit: 112 gives 12.
    const int tens = count % 100;
    const int ones = count % 10;
    QString noun;
    if (count == 1)
        noun = QStringLiteral("wystąpienie");
    else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        noun = QStringLiteral("wystąpienia");
    else
        noun = QStringLiteral("wystąpień");
    return QStringLiteral("Zamieniono %1 %2.").arg(count).arg(noun);
}

bool SearchCurrentDocument(const SearchOptions& options) {
    TEditDocument* document = CurrentDocument();
    // No document or no text returns false without a message; a message appears only after a
    // search has really run.
    if (!document || options.text.isEmpty()) return false;
    bool invalid = false;
    const bool found = document->Editor()->FindNext(options, &invalid);
    if (!found) TellNotFound(options, invalid);
    return found;
}

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog"));
    auto* fields = new QGridLayout;
    auto* findLabel = new QLabel(QStringLiteral("&Znajdź:"), this);
    findText_ = new QComboBox(this);
    findText_->setObjectName(QStringLiteral("FindText"));
    findText_->setEditable(true);
    // The box must not add entries by itself on Enter: AddToHistory alone keeps the order, the
    // limit and the uniqueness of the list.
    findText_->setInsertPolicy(QComboBox::NoInsert);
    findText_->setMinimumWidth(280);
    findLabel->setBuddy(findText_);
    replaceLabel_ = new QLabel(QStringLiteral("Za&mień na:"), this);
    replaceText_ = new QComboBox(this);
    replaceText_->setObjectName(QStringLiteral("ReplaceText"));
    replaceText_->setEditable(true);
    replaceText_->setInsertPolicy(QComboBox::NoInsert);
    replaceLabel_->setBuddy(replaceText_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findText_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replaceText_, 1, 1);

    matchCase_ = new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    wholeWords_ = new QCheckBox(QStringLiteral("Tylko &całe wyrazy"), this);
    wholeWords_->setObjectName(QStringLiteral("WholeWords"));
    regularExpression_ = new QCheckBox(QStringLiteral("&Wyrażenia regularne"), this);
    regularExpression_->setObjectName(QStringLiteral("RegularExpression"));
    backwards_ = new QCheckBox(QStringLiteral("Szukaj w&stecz"), this);
    backwards_->setObjectName(QStringLiteral("Backwards"));
    auto* options = new QVBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeWords_);
    options->addWidget(regularExpression_);
    options->addWidget(backwards_);

    auto* findNext = new QPushButton(QStringLiteral("Znajdź &następny"), this);
    findNext->setObjectName(QStringLiteral("FindNextButton"));
    // Enter in one of the text fields starts the search.
    findNext->setDefault(true);
    replace_ = new QPushButton(QStringLiteral("Zamie&ń"), this);
    replace_->setObjectName(QStringLiteral("ReplaceButton"));
    replaceAll_ = new QPushButton(QStringLiteral("Zamień wsz&ystkie"), this);
    replaceAll_->setObjectName(QStringLiteral("ReplaceAllButton"));
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext);
    buttons->addWidget(replace_);
    buttons->addWidget(replaceAll_);
    buttons->addWidget(close);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();
    // Created with the dialog as parent, so it becomes the dialog's layout; the inner layouts get
    // their owner when they are added to it. The stretch of 1 gives extra width to the fields, not
    // to the buttons.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(findNext, &QPushButton::clicked, this, &TFindDialog::FindNextClick);
    connect(replace_, &QPushButton::clicked, this, &TFindDialog::ReplaceClick);
    connect(replaceAll_, &QPushButton::clicked, this, &TFindDialog::ReplaceAllClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Has to follow the creation of the replace widgets, since it uses their pointers.
    SetReplaceMode(false);
}

void TFindDialog::SetReplaceMode(bool replace) {
    replaceMode_ = replace;
    setWindowTitle(replace ? QStringLiteral("Zamień") : QStringLiteral("Znajdź"));
    replaceLabel_->setVisible(replace);
    replaceText_->setVisible(replace);
    replace_->setVisible(replace);
    replaceAll_->setVisible(replace);
    // Hidden widgets take no room in the layout, so the window is fitted again to what is left.
    adjustSize();
}

// The search text comes from the argument first, then from what the field already holds, then from
// the last search. The check boxes are different: they are overwritten from the last search every
// time, even when the texts stay.
void TFindDialog::Prepare(const QString& text) {
    const SearchOptions& last = Engine().lastSearch;
    matchCase_->setChecked(last.matchCase);
    wholeWords_->setChecked(last.wholeWords);
    regularExpression_->setChecked(last.regularExpression);
    backwards_->setChecked(last.backwards);
    if (!text.isEmpty())
        findText_->setCurrentText(text);
    else if (findText_->currentText().isEmpty())
        findText_->setCurrentText(last.text);
    if (replaceText_->currentText().isEmpty()) replaceText_->setCurrentText(last.replacement);
    // With the whole text selected, typing replaces it at once.
    findText_->lineEdit()->selectAll();
    findText_->setFocus();
}

// Reads the replace field even while it is hidden, so a plain search carries the replacement along
// and does not blank it in lastSearch.
SearchOptions TFindDialog::Options() const {
    SearchOptions options;
    options.text = findText_->currentText();
    options.replacement = replaceText_->currentText();
    options.matchCase = matchCase_->isChecked();
    options.wholeWords = wholeWords_->isChecked();
    options.regularExpression = regularExpression_->isChecked();
    options.backwards = backwards_->isChecked();
    return options;
}

void TFindDialog::Remember() {
    const SearchOptions options = Options();
    Engine().lastSearch = options;
    // Empty text still overwrites lastSearch, but then marks it as no search to repeat.
    Engine().hasSearch = !options.text.isEmpty();
    AddToHistory(findText_, options.text);
    // In find mode the user cannot see the replace field, so its text does not enter the history.
    if (replaceMode_) AddToHistory(replaceText_, options.replacement);
}

void TFindDialog::FindNextClick() {
    Remember();
    // Remember leaves the same text in the field, so reading the options again gives what was just
    // stored.
    SearchCurrentDocument(Options());
}

void TFindDialog::ReplaceClick() {
    Remember();
    TEditDocument* document = CurrentDocument();
    const SearchOptions options = Options();
    if (!document || options.text.isEmpty()) return;
    bool invalid = false;
    // A successful replacement gives no message; only the failure is told.
    if (!document->Editor()->ReplaceNext(options, &invalid)) TellNotFound(options, invalid);
}

void TFindDialog::ReplaceAllClick() {
    Remember();
    TEditDocument* document = CurrentDocument();
    const SearchOptions options = Options();
    if (!document || options.text.isEmpty()) return;
    bool invalid = false;
    // A count of 0 stands for both no match and a bad expression; the flag tells them apart.
    const int count = document->Editor()->ReplaceAll(options, &invalid);
    if (count == 0)
        TellNotFound(options, invalid);
    else
        Tell(ReplacedCountText(count));
}
