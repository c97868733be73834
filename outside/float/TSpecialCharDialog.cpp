/*
 * Offers a filtered grid of characters and puts the chosen one's text at the caret of the editor.
 * The constructor builds the widgets and then calls fillGrid, which turns the chosen set and the
 * search text into shown_ and lays that out sixteen to a row. The grid and shown_ must stay in
 * step, because characterAt finds a cell's character by index alone. Clicks and the keys caught by
 * eventFilter both end in CharactersCellClicked, while moving the current cell or the mouse only
 * reaches describe, which previews the insertion.
 */
#include "TSpecialCharDialog.h"

#include "EditorLink.h"
#include "SpecialChars.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "platform/Encoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lies outside the values of SpecialChar::Group, which start at 0, so it cannot be taken for one
// of the sets.
constexpr int kAllGroups = -1;
constexpr int kCellSize = 30;

// Spaces and format characters have nothing to see: their cells show the entity name.
bool IsInvisible(char32_t code) {
    return code == 0xA0 || code == 0xAD || (code >= 0x2000 && code <= 0x200F);
}

// Pads to at least four hex digits: 0xF3 gives "U+00f3", which toUpper turns into "U+00F3".
QString CodePointText(char32_t code) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

TSpecialCharDialog::TSpecialCharDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("SpecialCharDialog"));
    setWindowTitle(QStringLiteral("Znaki specjalne"));
    setModal(false);

    sets_ = new QComboBox(this);
    sets_->setObjectName(QStringLiteral("CharacterSets"));
    sets_->addItem(QStringLiteral("Wszystkie znaki"), kAllGroups);
    sets_->addItem(QStringLiteral("Polskie litery"), int(SpecialChar::Polish));
    sets_->addItem(QStringLiteral("Litery i znaki zachodnioeuropejskie (Latin-1)"),
                   int(SpecialChar::Latin1));
    sets_->addItem(QStringLiteral("Znaki specjalne i typograficzne"), int(SpecialChar::Special));
    sets_->addItem(QStringLiteral("Symbole, matematyka i litery greckie"),
                   int(SpecialChar::Symbol));
    // Connected only once the items are in: the first addItem already changes the current index,
    // and fillGrid would then use search_ and grid_ while they are still null.
    connect(sets_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TSpecialCharDialog::CharacterSetsChanged);
    auto* setsLabel = new QLabel(QStringLiteral("&Zestaw:"), this);
    setsLabel->setBuddy(sets_);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Search"));
    search_->setPlaceholderText(QStringLiteral("np. euro"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, &TSpecialCharDialog::CharacterSetsChanged);
    connect(search_, &QLineEdit::returnPressed, this, [this] { grid_->setFocus(); });
    auto* searchLabel = new QLabel(QStringLiteral("Sz&ukaj:"), this);
    searchLabel->setBuddy(search_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Characters"));
    grid_->setColumnCount(kColumns);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(kCellSize);
    grid_->horizontalHeader()->setMinimumSectionSize(kCellSize);
    grid_->verticalHeader()->setDefaultSectionSize(kCellSize);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Wider than sixteen cells: the cells share the room rather than leave a gap.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    // Without tracking, cellEntered would come only while a mouse button is held, and info_ would
    // not follow the pointer.
    grid_->setMouseTracking(true);
    QFont font = grid_->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    grid_->setFont(font);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * grid_->frameWidth();
    // Sixteen cells of 30 make 480 pixels; the frame and the vertical scroll bar are added so that
    // they take no room from the cells.
    grid_->setMinimumWidth(kColumns * kCellSize + frame +
                           grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    grid_->setMinimumHeight(10 * kCellSize + frame);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellClicked, this, &TSpecialCharDialog::CharactersCellClicked);
    connect(grid_, &QTableWidget::currentCellChanged, this,
            &TSpecialCharDialog::CharactersCurrentCellChanged);
    connect(grid_, &QTableWidget::cellEntered, this, &TSpecialCharDialog::CharactersCellEntered);

    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("Info"));
    info_->setTextFormat(Qt::PlainText);  // entities are shown as written
    info_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    insertCharacter_ = new QCheckBox(
        QStringLiteral("Wstawiaj sam znak zamiast &encji, gdy jest w kodzie Windows-1250"), this);
    insertCharacter_->setObjectName(QStringLiteral("InsertCharacter"));
    insertCharacter_->setToolTip(QStringLiteral(
        "Znaki &, <, >, \", twarda spacja i miękki dywiz są zawsze wstawiane jako encje."));
    // A Polish page is written with its letters, not references, unless the user asks otherwise.
    insertCharacter_->setChecked(true);
    // Set before toggled is connected, so restoring the option does not write it back to the
    // store.
    insertCharacter_->setChecked(ReadSetting(setting::kInsertSpecialCharacter));
    connect(insertCharacter_, &QCheckBox::toggled, this,
            &TSpecialCharDialog::InsertCharacterToggled);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    // As an auto-default button it would take an Enter pressed in the search field and hide the
    // dialog.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto* top = new QHBoxLayout;
    top->addWidget(setsLabel);
    top->addWidget(sets_, 1);
    top->addWidget(searchLabel);
    top->addWidget(search_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto* gridLabel = new QLabel(QStringLiteral("Zna&ki:"), this);
    gridLabel->setBuddy(grid_);
    layout->addWidget(gridLabel);
    layout->addWidget(grid_, 1);
    layout->addWidget(info_);
    layout->addWidget(insertCharacter_);
    layout->addWidget(buttons);

    // Comes last because fillGrid ends in describe, which needs info_ and insertCharacter_.
    fillGrid();
    grid_->setFocus();
}

// Row 1, column 2 is index 18. The column is checked on its own, since column 16 of row 0 would
// otherwise pass for the first cell of row 1. The index check covers the blank cells of the last
// row, and a negative row is what the table reports when it has no current cell.
const SpecialChar* TSpecialCharDialog::characterAt(int row, int column) const {
    const int index = row * kColumns + column;
    if (row < 0 || column < 0 || column >= kColumns || index >= static_cast<int>(shown_.size()))
        return nullptr;
    return shown_[static_cast<std::size_t>(index)];
}

// The pointers in shown_ lead into the list that SpecialCharList returns by reference, so they
// hold only while that list stays unchanged. shown_ is complete before the table is touched,
// because changing the rows can emit currentCellChanged, whose handler already looks characters up
// in it.
void TSpecialCharDialog::fillGrid() {
    const int group = sets_->currentData().toInt();
    const QString wanted = search_->text().trimmed();
    shown_.clear();
    for (const SpecialChar& character : SpecialCharList()) {
        if (group != kAllGroups && character.Kind != group) continue;
        // Part of the entity name ("acute", "euro") in any case, or the character itself.
        if (!wanted.isEmpty() &&
            !QString::fromStdString(character.Name).contains(wanted, Qt::CaseInsensitive) &&
            wanted != QString::fromUcs4(&character.Code, 1))
            continue;
        shown_.push_back(&character);
    }

    grid_->clearContents();
    const int count = static_cast<int>(shown_.size());
    // Rounded up: 18 characters give (18 + 15) / 16 = 2 rows, and the last loop blanks the other
    // 14 cells. No match gives 0 rows.
    grid_->setRowCount((count + kColumns - 1) / kColumns);
    for (int i = 0; i < count; ++i) {
        const SpecialChar& character = *shown_[static_cast<std::size_t>(i)];
        auto* item = new QTableWidgetItem(QString::fromUcs4(&character.Code, 1));
        item->setTextAlignment(Qt::AlignCenter);
        if (IsInvisible(character.Code)) {
            item->setText(QString::fromStdString(character.Name));
            QFont small = grid_->font();
            small.setPointSizeF(small.pointSizeF() * 0.45);
            item->setFont(small);
            item->setForeground(grid_->palette().color(QPalette::PlaceholderText));
        }
        // Shows the entity form whatever the checkbox says, so toggling it needs no new tooltips.
        item->setToolTip(FromWin1250(SpecialCharText(character, false)) + QStringLiteral("  ") +
                         CodePointText(character.Code));
        grid_->setItem(i / kColumns, i % kColumns, item);
    }
    // The cells after the last character take no part.
    for (int i = count; i < grid_->rowCount() * kColumns; ++i) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::NoItemFlags);
        grid_->setItem(i / kColumns, i % kColumns, item);
    }
    grid_->setCurrentCell(0, 0);
    // Called directly because no signal comes when cell 0, 0 was current already, though its
    // character may be another now. With no match this clears info_.
    describe(characterAt(0, 0));
}

void TSpecialCharDialog::describe(const SpecialChar* character) {
    if (!character) {
        info_->clear();
        return;
    }
    const QString entity = FromWin1250(SpecialCharText(*character, false));
    const QString inserted =
        FromWin1250(SpecialCharText(*character, insertCharacter_->isChecked()));
    // For ó with the box checked this reads "ó   &oacute;   U+00F3   wstawia: ó"; unchecked, the
    // last part is the entity again.
    info_->setText(QStringLiteral("%1   %2   %3   wstawia: %4")
                       .arg(QString::fromUcs4(&character->Code, 1), entity,
                            CodePointText(character->Code), inserted));
}

// Also called for the keyboard. The end tag is empty because a character encloses nothing, and a
// cell without a character leaves the editor alone.
void TSpecialCharDialog::CharactersCellClicked(int row, int column) {
    const SpecialChar* character = characterAt(row, column);
    if (!character) return;
    Editor().InsertTag(SpecialCharText(*character, insertCharacter_->isChecked()), std::string());
    Editor().Focus();
}

void TSpecialCharDialog::CharacterSetsChanged() {
    fillGrid();
}

void TSpecialCharDialog::CharactersCurrentCellChanged(int row, int column) {
    describe(characterAt(row, column));
}

void TSpecialCharDialog::CharactersCellEntered(int row, int column) {
    describe(characterAt(row, column));
}

void TSpecialCharDialog::InsertCharacterToggled(bool on) {
    // The option is remembered as a convenience; a store that cannot be written changes nothing.
    (void)WriteSetting(setting::kInsertSpecialCharacter, on);
    // The current cell is described again because the text after "wstawia:" depends on the
    // checkbox.
    describe(characterAt(grid_->currentRow(), grid_->currentColumn()));
}

bool TSpecialCharDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // With no current cell the row is -1, so nothing is inserted, but the key is still
            // consumed and does not reach the table.
            CharactersCellClicked(grid_->currentRow(), grid_->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
