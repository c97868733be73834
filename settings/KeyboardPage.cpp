/*
 * Shows the tools of a catalogue beside their key combinations and lets the user bind a new
 * combination made of modifier boxes and one key. FillList turns the catalogue into rows that
 * carry the tool's command as hidden data. Choosing a row by mouse or keyboard looks that command
 * up and copies its combination into the boxes; the add button goes the opposite way, checks the
 * combination and stores it. Rows keep just the text of a combination, so after a store the list
 * has to be brought in line with the files.
 */
#include "settings/KeyboardPage.h"

#include "common/MessageBoxes.h"
#include "platform/Encoding.h"
#include "toolbars/ToolBarsIO.h"

#include "settings/RestoreDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { CommandColumn, ShortCutColumn };
constexpr int kCommandRole = Qt::UserRole;  // the row's command identifier

// The command is kept as bytes in the item's data and not as display text, so it comes back
// exactly as the catalogue gave it, with no change of encoding on the way to the lookup.
std::string RowCommand(const QTreeWidgetItem* item) {
    return item->data(CommandColumn, kCommandRole).toByteArray().toStdString();
}

// A key that is still 0 after the lookup means the command has no combination. The empty string
// returned then is also a signal: Klawiszologia_addClick tests for it to find rows that lost their
// binding.
QString DisplayedShortCut(const std::string& command, const KeyboardFiles& files) {
    unsigned char mode = 0;
    char key = 0;
    FindShortCut(command, mode, key, files);
    return key == 0 ? QString() : FromWin1250(ShortCutText(mode, key));
}

}  // namespace

KeyboardPage::KeyboardPage(const std::string& toolbarFolder, const KeyboardFiles& files,
                           QWidget* parent)
    : QWidget(parent), catalogue_(toolbarFolder + "/" + kToolCatalogueName), files_(files) {
    setObjectName(QStringLiteral("Klawiszologia"));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("Klawiszologia_Lista"));
    list_->setHeaderLabels({QStringLiteral("Polecenie"), QStringLiteral("Klawisz skrótu")});
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAllColumnsShowFocus(true);
    list_->setColumnWidth(CommandColumn, 190);
    list_->setColumnWidth(ShortCutColumn, 120);
    // itemClicked reports the mouse alone; the filter is what lets movement by arrow keys update
    // the boxes below.
    list_->installEventFilter(this);

    ctrl_ = new QCheckBox(QStringLiteral("&CTRL"), this);
    ctrl_->setObjectName(QStringLiteral("Klawiszologia_CTRL"));
    shift_ = new QCheckBox(QStringLiteral("&SHIFT"), this);
    shift_->setObjectName(QStringLiteral("Klawiszologia_SHIFT"));
    alt_ = new QCheckBox(QStringLiteral("AL&T"), this);
    alt_->setObjectName(QStringLiteral("Klawiszologia_ALT"));
    keys_ = new QComboBox(this);
    keys_->setObjectName(QStringLiteral("Klawiszologia_KEYS"));
    keys_->setAccessibleName(QStringLiteral("Klawisz"));
    // The entries are single characters, 36 in all: 'C' sits at index 2 and '0' at index 26.
    // ShowChosenShortCut finds a key by this text, and Klawiszologia_addClick takes its first
    // character as the key.
    for (char c = 'A'; c <= 'Z'; ++c) keys_->addItem(QString(QChar(c)));
    for (char c = '0'; c <= '9'; ++c) keys_->addItem(QString(QChar(c)));
    // Index -1 stands for no key chosen; Klawiszologia_addClick stores nothing in that state.
    keys_->setCurrentIndex(-1);
    keys_->setMinimumContentsLength(3);
    auto* add = new QPushButton(QStringLiteral("&Dodaj"), this);
    add->setObjectName(QStringLiteral("Klawiszologia_add"));
    add->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(ctrl_);
    row->addWidget(shift_);
    row->addWidget(alt_);
    auto* keyLabel = new QLabel(QStringLiteral("+ &klawisz"), this);
    keyLabel->setBuddy(keys_);
    row->addWidget(keyLabel);
    row->addWidget(keys_);
    row->addStretch();
    row->addWidget(add);
    auto* restore = NewRestoreDefaultsButton(files_.shortcuts,
                                             QStringLiteral("domyślne skróty klawiszowe"),
                                             [this] {
                                                 // The rows must go first, because FillList returns
                                                 // at once while the list holds any.
                                                 list_->clear();
                                                 FillList();
                                             },
                                             this);
    row->addWidget(restore);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* listLabel = new QLabel(QStringLiteral("&Polecenia i ich klawisze skrótu"), this);
    listLabel->setBuddy(list_);
    layout->addWidget(listLabel);
    layout->addWidget(list_, 1);
    layout->addLayout(row);

    setTabOrder(list_, ctrl_);
    setTabOrder(ctrl_, shift_);
    setTabOrder(shift_, alt_);
    setTabOrder(alt_, keys_);
    setTabOrder(keys_, add);
    setTabOrder(add, restore);

    connect(list_, &QTreeWidget::itemClicked, this, &KeyboardPage::Klawiszologia_ListaClick);
    connect(add, &QPushButton::clicked, this, &KeyboardPage::Klawiszologia_addClick);
}

bool KeyboardPage::eventFilter(QObject* watched, QEvent* event) {
    // The release is used and not the press: by then the list has already moved its current row.
    // The event is still passed on, so the list handles the key as usual.
    if (watched == list_ && event->type() == QEvent::KeyRelease) Klawiszologia_ListaKeyUp();
    return QWidget::eventFilter(watched, event);
}

void KeyboardPage::FillList() {
    // TSetup calls this each time the page is chosen, so the check saves reading the catalogue
    // again. A catalogue without tools leaves the list empty, and the next call reads it once
    // more.
    if (list_->topLevelItemCount() > 0) return;
    for (const ToolRecord& record : ReadToolList(catalogue_)) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(CommandColumn, FromWin1250(record.Caption()));
        item->setText(ShortCutColumn, DisplayedShortCut(record.Command(), files_));
        item->setData(CommandColumn, kCommandRole, QByteArray::fromStdString(record.Command()));
    }
}

void KeyboardPage::Klawiszologia_ListaClick() {
    ShowChosenShortCut();
}

void KeyboardPage::Klawiszologia_ListaKeyUp() {
    ShowChosenShortCut();
}

void KeyboardPage::ShowChosenShortCut() {
    const QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr) return;
    // Both start at zero so that a command without a binding clears the three boxes and the key.
    unsigned char mode = 0;
    char key = 0;
    FindShortCut(RowCommand(item), mode, key, files_);
    ctrl_->setChecked(mode & kModeCtrl);
    shift_->setChecked(mode & kModeShift);
    alt_->setChecked(mode & kModeAlt);
    // findText gives -1 for a character the list does not offer, so such a key shows as blank,
    // just like a missing one.
    keys_->setCurrentIndex(key == 0 ? -1 : keys_->findText(QString(QChar(key))));
}

void KeyboardPage::Klawiszologia_addClick() {
    QTreeWidgetItem* chosen = list_->currentItem();
    // A row can stay current after it has been deselected, so being current is not enough to count
    // as chosen.
    if (chosen == nullptr || !chosen->isSelected()) return;
    // The three boxes are packed into one bit mask, the form that CanBindMode and ShortCutText
    // take.
    const unsigned char mode = (ctrl_->isChecked() ? kModeCtrl : 0) |
                               (shift_->isChecked() ? kModeShift : 0) |
                               (alt_->isChecked() ? kModeAlt : 0);
    // The modifiers are judged before the key, so the warning comes even when no key has been
    // picked yet.
    if (!CanBindMode(mode)) {
        Messages().ShowMessage(kShortCutNotAllowedMessage, MessageKind::Warning);
        return;
    }
    // This also guards the next line: without a chosen entry the text is empty and has no first
    // character.
    if (keys_->currentIndex() < 0) return;
    const char key = keys_->currentText().at(0).toLatin1();
    if (IsShortCutLocked(ctrl_->isChecked(), shift_->isChecked(), alt_->isChecked(), key, files_)) {
        Messages().ShowMessage(kShortCutLockedMessage, MessageKind::Warning);
        return;
    }
    if (!StoreShortCut(ctrl_->isChecked(), shift_->isChecked(), alt_->isChecked(),
                       RowCommand(chosen), key, files_)) {
        // The real cause: the file, not the combination.
        Messages().ShowMessage(ShortCutWriteErrorMessage(files_), MessageKind::Error);
        return;
    }
    // The combination may have moved away from another command.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        // If a combination moves from row A to row B, the lookup for A now gives an empty text and
        // A is blanked. Rows that still have a binding keep their text, and B is written after the
        // loop.
        if (DisplayedShortCut(RowCommand(item), files_).isEmpty())
            item->setText(ShortCutColumn, QString());
    }
    chosen->setText(ShortCutColumn, FromWin1250(ShortCutText(mode, key)));
}
