/*
 * Leads the user through two steps that turn clipboard text into a list, a table or other markup.
 * Fill stores the text in text_, NextClick first opens the settings for the chosen way and then
 * calls Finish, which converts text_, and Result returns it. Measuring and converting read text_,
 * never the field, which shows a copy with other line breaks. List rows, radio button ids and page
 * positions serve directly as enum values, so the order in which the constructor adds them must
 * match the enums.
 */
#include "TInsertTextBlock.h"

#include "platform/Encoding.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Limits the row count shown to the user and nothing else. A text of 250 rows shows 100, yet
// Finish converts the whole text.
constexpr int kMaxShownRows = 100;

// The settings pages, in the order they are stacked.
enum SettingsPage { kNoSettingsPage, kNumberingPage, kTablePage, kNothingChosenPage };

// Maps a row of the list of ways to its settings page: the table way has a page of its own, while
// three ways share the one saying that no settings are needed. A list without a current row gives
// -1, which lands in the default case.
int PageOf(int conversion) {
    switch (conversion) {
        case TInsertTextBlock::Numbered: return kNumberingPage;
        case TInsertTextBlock::Table: return kTablePage;
        case TInsertTextBlock::Unformatted:
        case TInsertTextBlock::Bulleted:
        case TInsertTextBlock::HtmlText: return kNoSettingsPage;
        default: return kNothingChosenPage;
    }
}

// Fills the box with radio buttons whose id is their place in captions, so the third button made
// for "Numbering" is called "Numbering2" and has id 2. checkedId() can then be used as an enum
// value. captions must not be empty, since button(0) is used unchecked.
QButtonGroup* Choices(QGroupBox* box, const char* name, const QStringList& captions) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        button->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // A button group is exclusive by default, so with one button checked at the start the user can
    // change the choice but not clear it.
    group->button(0)->setChecked(true);
    return group;
}

// A settings page: its boxes at the top, the rest of the height left empty.
QWidget* TopAligned(QWidget* content, QWidget* parent) {
    // The content gets the new page as its parent, and the stretch below it takes up the spare
    // height.
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(page);
    layout->addWidget(content);
    layout->addStretch(1);
    return page;
}

QLineEdit* CountField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setMaximumWidth(60);
    return field;
}

}  // namespace

TInsertTextBlock::TInsertTextBlock(QWidget* parent)
    : QDialog(parent),
      steps_(new QStackedWidget(this)),
      pasteAs_(new QListWidget(this)),
      working_(new QPlainTextEdit(this)),
      settings_(new QStackedWidget(this)),
      numbering_(nullptr),
      separator_(nullptr),
      otherSeparator_(nullptr),
      columnCount_(nullptr),
      rowCount_(nullptr),
      next_(new QPushButton(QStringLiteral("&Dalej"), this)),
      cancel_(new QPushButton(QStringLiteral("&Anuluj"), this)) {
    setObjectName(QStringLiteral("InsertTextBlock"));
    setWindowTitle(QStringLiteral("Wklej tekst"));

    // Step 1: the way and the text.
    auto* choose = new QWidget(steps_);
    pasteAs_->setObjectName(QStringLiteral("PasteAs"));
    pasteAs_->setIconSize(QSize(16, 16));
    pasteAs_->setSpacing(2);
    QStyle* look = style();
    // The order must be that of the conversion values, because currentRow() is later used as one
    // in PageOf and Finish.
    const struct {
        const char* caption;
        QStyle::StandardPixmap icon;
    } kWays[] = {{"Bez formatowania", QStyle::SP_FileIcon},
                 {"Lista numerowana", QStyle::SP_FileDialogDetailedView},
                 {"Lista nienumerowana", QStyle::SP_FileDialogListView},
                 {"Tabela", QStyle::SP_FileDialogContentsView},
                 {"Składnia HTML", QStyle::SP_FileDialogInfoView}};
    for (const auto& way : kWays)
        pasteAs_->addItem(new QListWidgetItem(look->standardIcon(way.icon),
                                              QString::fromUtf8(way.caption)));
    pasteAs_->setFixedWidth(180);
    pasteAs_->setCurrentRow(Unformatted);
    working_->setObjectName(QStringLiteral("ClipboardText"));
    working_->setReadOnly(true);
    working_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* pasteAsLabel = new QLabel(QStringLiteral("&Wklej jako:"), choose);
    pasteAsLabel->setBuddy(pasteAs_);
    auto* workingLabel = new QLabel(QStringLiteral("&Zawartość schowka:"), choose);
    workingLabel->setBuddy(working_);
    auto* chooseLayout = new QGridLayout(choose);
    chooseLayout->setContentsMargins(0, 0, 0, 0);
    chooseLayout->addWidget(pasteAsLabel, 0, 0);
    chooseLayout->addWidget(workingLabel, 0, 1);
    chooseLayout->addWidget(pasteAs_, 1, 0);
    chooseLayout->addWidget(working_, 1, 1);
    chooseLayout->setColumnStretch(1, 1);
    steps_->addWidget(choose);

    // Step 2: the settings of the chosen way.
    auto* noSettings =
        new QLabel(QStringLiteral("Ta metoda nie wymaga dodatkowych ustawień...."), settings_);
    noSettings->setObjectName(QStringLiteral("NoSettings"));
    noSettings->setAlignment(Qt::AlignCenter);
    // This page takes index 0, kNoSettingsPage. Those added below follow as 1, 2 and 3, so a new
    // page needs its place in SettingsPage as well.
    settings_->addWidget(noSettings);

    auto* numberingBox = new QGroupBox(QStringLiteral("Numeruj używając"), settings_);
    numberingBox->setObjectName(QStringLiteral("NumberingPage"));
    // The captions stand in the order of ListNumbering, since Finish casts the checked id to that
    // type.
    numbering_ = Choices(numberingBox, "Numbering",
                         {QStringLiteral("Cyfr a&rabskich (1, 2, 3...)"),
                          QStringLiteral("Cyfr rzymskich - &małych (i, ii, iii...)"),
                          QStringLiteral("Cyfr rzymskich - d&użych (I, II, III...)"),
                          QStringLiteral("Małych &liter (a, b, c...)"),
                          QStringLiteral("Dużych li&ter (A, B, C...)")});
    settings_->addWidget(TopAligned(numberingBox, settings_));

    auto* table = new QWidget(settings_);
    table->setObjectName(QStringLiteral("TablePage"));
    auto* separatorBox = new QGroupBox(QStringLiteral("Znak podziału kolumn"), table);
    separator_ = Choices(separatorBox, "Separator",
                         {QStringLiteral("Ś&rednik"), QStringLiteral("&Tabulator"),
                          QStringLiteral("&Spacja"),
                          QStringLiteral("&Wykrzyknik"), QStringLiteral("&Inny")});
    otherSeparator_ = new QLineEdit(QStringLiteral("-"), separatorBox);
    otherSeparator_->setObjectName(QStringLiteral("OtherSeparator"));
    otherSeparator_->setMaxLength(1);
    otherSeparator_->setMaximumWidth(40);
    // Matches the starting state, in which the first separator is checked and not the free one.
    otherSeparator_->setEnabled(false);
    auto* otherRow = new QHBoxLayout;
    // Choices has already put this button into the box's column. Adding it to another layout makes
    // Qt take it out there, so it moves into a row beside its text field.
    otherRow->addWidget(separator_->button(Other));
    otherRow->addWidget(otherSeparator_);
    otherRow->addStretch(1);
    // The cast holds because Choices gives the box a QVBoxLayout.
    static_cast<QVBoxLayout*>(separatorBox->layout())->addLayout(otherRow);
    columnCount_ = CountField(table, "ColumnCount");
    rowCount_ = CountField(table, "RowCount");
    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Ilość kolumn:"), columnCount_);
    counts->addRow(QStringLiteral("Ilość wierszy:"), rowCount_);
    auto* tableLayout = new QHBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(separatorBox);
    tableLayout->addLayout(counts);
    tableLayout->setAlignment(counts, Qt::AlignTop);
    settings_->addWidget(TopAligned(table, settings_));
    settings_->addWidget(new QWidget(settings_));  // nothing chosen: no settings
    // Becomes step 1 behind the choice page at 0; ShowSettings switches to it by that number.
    steps_->addWidget(settings_);

    next_->setObjectName(QStringLiteral("Next"));
    next_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(next_, QDialogButtonBox::ActionRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps_, 1);
    layout->addWidget(buttons);
    resize(560, 340);

    connect(next_, &QPushButton::clicked, this, &TInsertTextBlock::NextClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a way works like the button in the first step. The check keeps it from
    // finishing the dialog once the settings are open.
    connect(pasteAs_, &QListWidget::itemDoubleClicked, this, [this] {
        if (!onSettings_) NextClick();
    });
    // Switching between two buttons sends the signal twice, with false for the old one and true
    // for the new. The text field follows both, but the table is measured once, for the new
    // choice.
    connect(separator_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (id == Other) otherSeparator_->setEnabled(on);
        if (on) UpdateTableSize();
    });
    // Waits until the entry is finished. Measuring at each keystroke would catch the field empty
    // while the user replaces the character, and UsedSeparator would then write a semicolon into
    // it.
    connect(otherSeparator_, &QLineEdit::editingFinished, this, &TInsertTextBlock::UpdateTableSize);
}

void TInsertTextBlock::Fill(const QString& text) {
    // The text must be stored before the separator changes, because checking the Tab button
    // triggers UpdateTableSize, which reads text_.
    SetWorkingText(NormalizeLineBreaks(text.toStdU32String()));
    // Cells copied from a spreadsheet are separated by tabs.
    if (text.contains(QLatin1Char('\t'))) separator_->button(Tab)->setChecked(true);
}

// Keeps the text as given in text_ and shows a copy. "a", CR, LF, "b" appears as two lines in the
// field, while text_ keeps both characters for Result.
void TInsertTextBlock::SetWorkingText(const std::u32string& text) {
    text_ = text;
    // The field shows lines; its own line breaks are LF alone.
    QString shown = QString::fromStdU32String(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    working_->setPlainText(shown);
}

// Gives the converted text once Finish has run; before that it is the text stored by Fill.
std::string TInsertTextBlock::Result() const {
    return ToWin1250(QString::fromStdU32String(text_));
}

// Returns the character that separates the columns. It is not const because it may fill in an
// empty field; id 0, the semicolon, is covered by the default case.
char32_t TInsertTextBlock::UsedSeparator() {
    switch (separator_->checkedId()) {
        case Tab: return U'\t';
        case Space: return U' ';
        case Exclamation: return U'!';
        case Other: {
            // front() needs at least one character. The fallback is written into the field, so the
            // user sees which separator is in use.
            if (otherSeparator_->text().isEmpty()) otherSeparator_->setText(QStringLiteral(";"));
            return otherSeparator_->text().toStdU32String().front();
        }
        default: return U';';
    }
}

// ShowSettings sets onSettings_ and no method here clears it, so the same button advances first
// and finishes on the next press.
void TInsertTextBlock::NextClick() {
    if (onSettings_)
        Finish();
    else
        ShowSettings();
}

void TInsertTextBlock::ShowSettings() {
    onSettings_ = true;
    settings_->setCurrentIndex(PageOf(pasteAs_->currentRow()));
    steps_->setCurrentIndex(1);
    next_->setText(QStringLiteral("&Zakończ"));
    // The way may have been chosen without touching a separator, so the counts have to be worked
    // out when the page opens.
    if (settings_->currentIndex() == kTablePage) UpdateTableSize();
}

// Measures the text with the separator chosen now. The number of columns is shown in full, that of
// rows up to the limit.
void TInsertTextBlock::UpdateTableSize() {
    const TableSize size = MeasureTable(text_, UsedSeparator());
    columnCount_->setText(QString::number(size.columns));
    rowCount_->setText(QString::number(std::min(size.rows, kMaxShownRows)));
}

void TInsertTextBlock::Finish() {
    const int conversion = pasteAs_->currentRow();
    // With no way chosen nothing is converted, and the dialog stays open.
    if (PageOf(conversion) == kNothingChosenPage) return;
    setWindowTitle(QStringLiteral("Wklej tekst (konwertuję...proszę czekać)"));
    // Draws at once. The conversion runs in the same thread as the event loop, so a queued update
    // would wait until it is over.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::u32string& text = text_;
    // Starts as a copy, so the way without formatting, which has no case below, keeps the text
    // unchanged.
    std::u32string converted = text;
    switch (conversion) {
        case Numbered:
            converted = NumberedList(text, static_cast<ListNumbering>(numbering_->checkedId()));
            break;
        case Bulleted: converted = BulletedList(text); break;
        case Table: converted = TextTable(text, UsedSeparator()); break;
        case HtmlText: converted = HtmlSyntax(text); break;
        default: break;
    }
    // text refers to text_ itself, so text_ may be replaced only when the conversion has finished
    // reading it. It must happen before accept(), as the caller then takes Result from it.
    SetWorkingText(converted);
    // Qt stacks override cursors, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    accept();
}
