/*
 * Shows one folder as a tree that is read level by level and passes the user's actions on its
 * files to the editor. Each change of root goes through setRootFolder, which empties the tree and
 * reads the first level; a deeper level is read when its folder is expanded. The items carry their
 * path, whether they are folders and whether their children were read, and the slots work from
 * these data. A change on disk starts a short timer that ends in RefreshClick, which rebuilds the
 * tree and restores what was open, current and scrolled to.
 */
#include "TMenager.h"

#include "EditorLink.h"
#include "FileFilter.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/ManagerColumn.h"
#include "platform/SizeText.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

namespace {

// Made on the first call, when the application object exists already, rather than while the
// library is being loaded.
QFileIconProvider& Icons() {
    static QFileIconProvider provider;
    return provider;
}

void Tell(const QString& text) {
    Messages().ShowMessage(text.toStdString(), MessageKind::Warning);
}

// Expanded folders and the current item, so a refresh can put them back.
void CollectExpanded(QTreeWidgetItem* item, QSet<QString>& expanded) {
    // Descends only into expanded children: a folder left open beneath a collapsed one is not
    // recorded and comes back closed.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->isExpanded()) {
            expanded.insert(child->data(0, TMenager::PathRole).toString());
            CollectExpanded(child, expanded);
        }
    }
}

}  // namespace

TMenager::TMenager(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QLatin1String(kManagerWindowName));
    setWindowTitle(QStringLiteral("Menedżer zasobów"));
    // Closing the window merely hides it, so the tree and its root are still there when it is
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ManagerTools"));
    toolBar->setIconSize(QSize(16, 16));
    // One action serves both the button and the shortcut. The slot is a pointer to a member
    // without parameters, so the "checked" value of triggered is dropped.
    auto addTool = [&](const char* name, const QString& text, QStyle::StandardPixmap icon,
                       QKeySequence key, void (TMenager::*slot)()) {
        QAction* action = toolBar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // Added to the window too, so the keys work wherever the focus is inside it.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        action->setToolTip(key.isEmpty()
                               ? text
                               : text + QStringLiteral(" (") +
                                     key.toString(QKeySequence::PortableText) + QLatin1Char(')'));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction* up = addTool("FolderUp", QStringLiteral("W górę"), QStyle::SP_FileDialogToParent,
                          QKeySequence(Qt::ALT | Qt::Key_Up), &TMenager::FolderUpClick);
    // Backspace as in file managers; the path field keeps its own Backspace.
    up->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Backspace)});
    addTool("DocumentFolder", QStringLiteral("Folder bieżącego dokumentu"), QStyle::SP_FileIcon,
            QKeySequence(Qt::ALT | Qt::Key_D), &TMenager::DocumentFolderClick);
    addTool("HomeFolder", QStringLiteral("Folder domowy"), QStyle::SP_DirHomeIcon,
            QKeySequence(Qt::ALT | Qt::Key_Home), &TMenager::HomeFolderClick);
    addTool("ChooseFolder", QStringLiteral("Wybierz folder..."), QStyle::SP_DirOpenIcon,
            QKeySequence(Qt::CTRL | Qt::Key_L), &TMenager::ChooseFolderClick);
    addTool("Refresh", QStringLiteral("Odśwież"), QStyle::SP_BrowserReload,
            QKeySequence(Qt::CTRL | Qt::Key_R), &TMenager::RefreshClick);

    folderPath_ = new QLineEdit(this);
    folderPath_->setObjectName(QStringLiteral("FolderPath"));
    folderPath_->setToolTip(QStringLiteral("Folder główny drzewa; wpisz ścieżkę i naciśnij Enter"));
    connect(folderPath_, &QLineEdit::returnPressed, this, &TMenager::FolderPathReturnPressed);

    fileKinds_ = new QComboBox(this);
    fileKinds_->setObjectName(QStringLiteral("FileKinds"));
    fileKinds_->setToolTip(QStringLiteral("Rodzaje pokazywanych plików"));
    // Long captions must not keep the tool window wide.
    fileKinds_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fileKinds_->setMinimumContentsLength(12);
    // The data of each entry is the mask that kinds() reads back for the filter, 0 meaning every
    // file; captions and order can change without touching the rest.
    fileKinds_->addItem(QStringLiteral("Pliki witryny (HTML, grafika, multimedia, skrypty)"),
                        int(FileFilter::AllKinds));
    fileKinds_->addItem(QStringLiteral("Dokumenty HTML"), int(FileFilter::Html));
    fileKinds_->addItem(QStringLiteral("Grafika"), int(FileFilter::Graphics));
    fileKinds_->addItem(QStringLiteral("Multimedia"), int(FileFilter::Media));
    fileKinds_->addItem(QStringLiteral("Skrypty serwera"), int(FileFilter::ServerScript));
    fileKinds_->addItem(QStringLiteral("Wszystkie pliki"), 0);
    // Connected after the entries are in: the first one added becomes current at once, and the
    // slot would run before the tree exists.
    connect(fileKinds_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TMenager::FileKindsChanged);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("FileTree"));
    // A narrow tool window: the date goes into each item's tip rather than a column.
    tree_->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Rozmiar")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Fixed widths from the font: measuring every row would be slow in large folders.
    const QFontMetrics metrics(tree_->font());
    tree_->header()->resizeSection(1,
                                   metrics.horizontalAdvance(QStringLiteral("999,9 bajty")) + 12);
    // Otherwise the size column, being last, would take the spare width meant for the names.
    tree_->header()->setStretchLastSection(false);
    // Lets the view measure one row and use its height for the others, which holds as long as
    // every item has one line of text and an icon of the same size.
    tree_->setUniformRowHeights(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* rename = new QAction(QStringLiteral("Zmień nazwę"), tree_);
    rename->setObjectName(QStringLiteral("RenameAction"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 works only while the tree itself has the focus, so it does not start a rename from the
    // path field.
    rename->setShortcutContext(Qt::WidgetShortcut);
    connect(rename, &QAction::triggered, this, &TMenager::RenameClick);
    tree_->addAction(rename);
    tree_->setToolTip(QStringLiteral("Enter lub dwukrotne kliknięcie otwiera plik w edytorze"));
    connect(tree_, &QTreeWidget::itemActivated, this, &TMenager::FileTreeItemActivated);
    connect(tree_, &QTreeWidget::itemExpanded, this, &TMenager::FileTreeItemExpanded);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &TMenager::FileTreeContextMenu);

    watcher_ = new QFileSystemWatcher(this);
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    // Each new change starts the wait again: changes at 0, 100 and 200 ms give one refresh at 500
    // ms, not three.
    refreshTimer_->setInterval(300);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, refreshTimer_,
            qOverload<>(&QTimer::start));
    connect(refreshTimer_, &QTimer::timeout, this, &TMenager::RefreshClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(toolBar);
    // Labels give each field an Alt letter (Alt+D is the document's folder).
    auto labelled = [this](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(field, 1);
        return row;
    };
    layout->addLayout(labelled(QStringLiteral("&Folder:"), folderPath_));
    layout->addLayout(labelled(QStringLiteral("&Pokaż:"), fileKinds_));
    auto* treeLabel = new QLabel(QStringLiteral("P&liki"), this);
    treeLabel->setBuddy(tree_);
    layout->addWidget(treeLabel);
    layout->addWidget(tree_, 1);
    // Giving the focus to the window puts it in the tree, ready for the arrow keys.
    setFocusProxy(tree_);
}

// Reads back the "x,y,width,height" that hideEvent writes: "100,80,300,600" gives a window of 300
// by 600 at 100,80. False leaves the window as it was, so the caller can place it.
bool TMenager::restorePlace() {
    const QStringList parts =
        QString::fromStdString(ReadSetting(setting::kManagerPlace)).split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    // A part that is not a number becomes 0, so a damaged width or height is refused by the size
    // test that follows.
    const QRect place(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    // The centre must lie on a present screen; a place stored on a monitor that has since been
    // unplugged is not used.
    if (place.width() < 150 || place.height() < 150 || !QGuiApplication::screenAt(place.center()))
        return false;
    resize(place.size());
    move(place.topLeft());
    return true;
}

void TMenager::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous event comes from the window system, for example on minimizing; the place is
    // stored only when the program or a close hides the window.
    if (event->spontaneous()) return;
    // x() and y() include the window frame while width() and height() do not, which matches what
    // move() and resize() expect in restorePlace.
    const QString place =
        QStringLiteral("%1,%2,%3,%4").arg(x()).arg(y()).arg(width()).arg(height());
    // A place that cannot be stored is not worth a message.
    (void)WriteSetting(setting::kManagerPlace, place.toStdString());
}

// The order of preference is the current document's folder, the last root stored by setRootFolder
// if it still exists, then the home folder.
QString TMenager::startFolder() {
    const QString document = documentFolder();
    if (!document.isEmpty()) return document;
    // A new document: where the user was last time.
    const QString last = FromUtf8Path(ReadSetting(setting::kManagerFolder));
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return QDir::homePath();
}

QString TMenager::documentFolder() {
    std::string document;
    // An engine that fails here counts as having no document, so the window can still open on
    // another folder.
    try {
        document = Editor().CurrentFileName();
    } catch (const std::exception&) {
        document.clear();
    }
    const QFileInfo info(FromUtf8Path(document));
    // A document that was never saved has no absolute path and gives "". The folder must exist,
    // but the file itself is not checked.
    if (!document.empty() && info.isAbsolute() && info.absoluteDir().exists())
        return info.absolutePath();
    return QString();
}

bool TMenager::setRootFolder(const QString& folder) {
    const QFileInfo info(folder);
    // Tested before anything is changed: when the result is false, the root, the path field and
    // the tree are as they were, and the callers count on that.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable()) return false;
    // Absolute and without "..", doubled or trailing slashes, so that item paths built from it
    // compare equal in itemForPath.
    root_ = QDir::cleanPath(info.absoluteFilePath());
    folderPath_->setText(QDir::toNativeSeparators(root_));
    // A folder that cannot be stored is not worth a message.
    (void)WriteSetting(setting::kManagerFolder, ToUtf8Path(root_));
    // Folders of the former root, expanded ones included, must not go on causing refreshes; fill
    // adds the new ones. The list is tested first because removePaths warns about an empty one.
    if (!watcher_->directories().isEmpty()) (void)watcher_->removePaths(watcher_->directories());
    // Deletes all the items, so no item pointer obtained before this call may be used after it.
    tree_->clear();
    fill(tree_->invisibleRootItem(), root_);
    // The keyboard needs a current item to start from; callers that want another one set it
    // afterwards.
    if (tree_->topLevelItemCount() > 0 && !tree_->currentItem())
        tree_->setCurrentItem(tree_->topLevelItem(0));
    return true;
}

// Finds an item among those already read and reads nothing from disk; null when a folder on the
// way was not filled or the path is empty or outside the tree. For /s/img/a.png it passes through
// /s/img and then compares its children.
QTreeWidgetItem* TMenager::itemForPath(const QString& path) const {
    const QString wanted = QDir::cleanPath(path);
    QTreeWidgetItem* level = tree_->invisibleRootItem();
    while (level) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < level->childCount() && !next; ++i) {
            QTreeWidgetItem* child = level->child(i);
            const QString childPath = child->data(0, PathRole).toString();
            if (childPath == wanted) return child;
            // The added slash keeps /s/img from being taken for a parent of /s/img2/a.png.
            if (wanted.startsWith(childPath + QLatin1Char('/'))) next = child;
        }
        level = next;
    }
    return nullptr;
}

int TMenager::kinds() const {
    return fileKinds_->currentData().toInt();
}

// The item has no parent yet and belongs to the caller, here fill, which hands it to the tree.
QTreeWidgetItem* TMenager::newItem(const QString& path, bool isFolder) {
    const QFileInfo info(path);
    auto* item = new QTreeWidgetItem;
    item->setText(0, info.fileName());
    item->setIcon(0, Icons().icon(info));
    item->setData(0, PathRole, path);
    item->setData(0, IsFolderRole, isFolder);
    item->setData(0, LoadedRole, false);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    item->setToolTip(0, QDir::toNativeSeparators(path) + QStringLiteral("\nZmodyfikowany: ") +
                            polish.toString(info.lastModified(), QLocale::ShortFormat));
    if (isFolder) {
        // The folder's children are not read yet; without a forced arrow it would look empty and
        // the user could not expand it.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } else {
        item->setText(1, FileSizeText(info.size()));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

// Reads one level and appends it to the parent without removing anything, so the parent must be
// empty: setRootFolder clears the tree first and fillItem checks LoadedRole.
void TMenager::fill(QTreeWidgetItem* parent, const QString& folder) {
    const FileFilter filter(kinds());
    const QDir dir(folder);
    // Folders are listed whatever the file filter says, so files of the chosen kind deeper down
    // stay reachable. Hidden entries are not asked for and do not appear.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                          QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    QList<QTreeWidgetItem*> items;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            items.append(newItem(entry.absoluteFilePath(), true));
        else if (filter.Matches(entry.fileName()))
            items.append(newItem(entry.absoluteFilePath(), false));
    }
    // Added in one go, so the view is told once instead of once for each file.
    parent->addChildren(items);
    // A folder that cannot be watched is still shown; Ctrl+R brings it up to date.
    (void)watcher_->addPath(folder);
    // The invisible root has no roles or arrow of its own. For other folders the forced arrow ends
    // here, and one that proved empty loses it.
    if (parent != tree_->invisibleRootItem()) {
        parent->setData(0, LoadedRole, true);
        parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

void TMenager::fillItem(QTreeWidgetItem* item) {
    // A folder collapsed and expanded again is not read twice, which would double its children.
    if (!item->data(0, IsFolderRole).toBool() || item->data(0, LoadedRole).toBool()) return;
    fill(item, item->data(0, PathRole).toString());
}

void TMenager::FileTreeItemExpanded(QTreeWidgetItem* item) {
    fillItem(item);
}

void TMenager::FileTreeItemActivated(QTreeWidgetItem* item) {
    if (!item) return;
    if (item->data(0, IsFolderRole).toBool()) {
        // Expanding emits itemExpanded, and that slot reads the folder if it was not read before.
        item->setExpanded(!item->isExpanded());
        return;
    }
    OpenFile(item->data(0, PathRole).toString());
}

void TMenager::OpenFile(const QString& path) {
    const std::string name = ToUtf8Path(path);
    const QString shown = QDir::toNativeSeparators(path);
    // The tree may be older than the disk: the file can vanish between the listing and the click.
    if (!QFileInfo(path).isFile()) {
        Tell(QStringLiteral("Plik \"%1\" nie istnieje.").arg(shown));
        return;
    }
    bool text = false;
    try {
        // An exception means the file could not be read, which gets a different message from a
        // file that was read and is not text.
        text = IsTextFile(name);
    } catch (const std::exception&) {
        Tell(QStringLiteral("Nie można odczytać pliku \"%1\".").arg(shown));
        return;
    }
    if (!text) {
        Tell(QStringLiteral("Plik \"%1\" nie jest plikiem tekstowym i nie może zostać otwarty w "
                            "edytorze.")
                 .arg(shown));
        return;
    }
    Editor().OpenFile(name);
    // Comes after the opening, so the keyboard goes to the window that shows the new file.
    Editor().Focus();
}

void TMenager::FolderUpClick() {
    // Kept because setRootFolder overwrites root_. Going up from /s/img shows /s with img as the
    // current item, so the user sees where they came from. At the top folder cdUp fails and
    // nothing changes.
    const QString previous = root_;
    QDir dir(root_);
    if (!dir.cdUp() || !setRootFolder(dir.absolutePath())) return;
    if (QTreeWidgetItem* item = itemForPath(previous)) tree_->setCurrentItem(item);
}

void TMenager::DocumentFolderClick() {
    const QString document = documentFolder();
    (void)setRootFolder(document.isEmpty() ? QDir::homePath() : document);
}

void TMenager::HomeFolderClick() {
    (void)setRootFolder(QDir::homePath());
}

void TMenager::ChooseFolderClick() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Wybierz folder"), root_);
    // An empty answer means the user cancelled; the root stays.
    if (!folder.isEmpty()) (void)setRootFolder(folder);
}

void TMenager::RefreshClick() {
    // What the user had open is gathered as paths, not as item pointers, because setRootFolder
    // deletes the items.
    QSet<QString> expanded;
    CollectExpanded(tree_->invisibleRootItem(), expanded);
    const QString current =
        tree_->currentItem() ? tree_->currentItem()->data(0, PathRole).toString() : QString();
    const int scrolled = tree_->verticalScrollBar()->value();
    const QString root = root_;
    if (!setRootFolder(root)) {
        // The folder went away: climb to the nearest one that is still there.
        QDir dir(root);
        while (!dir.exists() && dir.cdUp()) {
        }
        // If the folder reached cannot be shown either, the home folder is the last resort. The
        // saved expansion and position belong to the old root and are dropped.
        if (!setRootFolder(dir.absolutePath())) (void)setRootFolder(QDir::homePath());
        return;
    }
    // Parents come before their children in path order, so each is filled before it is needed.
    QStringList paths(expanded.begin(), expanded.end());
    paths.sort();
    // setExpanded fills the folder before it returns, so after /s/a is opened the next path,
    // /s/a/b, can be found. Folders deleted meanwhile are not found and are skipped.
    for (const QString& path : paths)
        if (QTreeWidgetItem* item = itemForPath(path)) item->setExpanded(true);
    // If the current file is gone, the first item, chosen by setRootFolder, stays current.
    if (QTreeWidgetItem* item = itemForPath(current)) tree_->setCurrentItem(item);
    // Set last, since making an item current can scroll the tree to it.
    tree_->verticalScrollBar()->setValue(scrolled);
}

void TMenager::FolderPathReturnPressed() {
    const QString typed = QDir::fromNativeSeparators(folderPath_->text().trimmed());
    // On success setRootFolder rewrites the field in its tidy form; on failure the field is put
    // back to the root still shown, so the two never disagree. An empty field is refused as well.
    if (!setRootFolder(typed)) {
        Tell(QStringLiteral("Folder \"%1\" nie istnieje lub nie można go odczytać.")
                 .arg(folderPath_->text().trimmed()));
        folderPath_->setText(QDir::toNativeSeparators(root_));
        return;
    }
    tree_->setFocus();
}

void TMenager::FileKindsChanged() {
    // Before the first setRootFolder there is nothing to reread; the new kind is used when the
    // tree is filled.
    if (!root_.isEmpty()) RefreshClick();
}

void TMenager::FileTreeContextMenu(const QPoint& position) {
    QTreeWidgetItem* item = tree_->itemAt(position);
    QMenu menu(this);
    // The folder the search and link commands work on: the one clicked, or the root for a file or
    // an empty spot.
    const QString folder = item && item->data(0, IsFolderRole).toBool()
                               ? item->data(0, PathRole).toString()
                               : root_;
    if (item && item->data(0, IsFolderRole).toBool()) {
        const QString path = item->data(0, PathRole).toString();
        // The path is captured by value because setRootFolder deletes the item, and the refresh
        // timer may do so while the menu is open.
        menu.addAction(QStringLiteral("Pokaż ten folder jako główny"),
                       [this, path] { (void)setRootFolder(path); });
    } else if (item) {
        const QString path = item->data(0, PathRole).toString();
        menu.addAction(QStringLiteral("Otwórz w edytorze"), [this, path] { OpenFile(path); });
    }
    if (item) {
        menu.addAction(QStringLiteral("Zmień &nazwę..."), this, &TMenager::RenameClick);
        menu.addAction(QStringLiteral("&Przenieś do folderu..."), this, &TMenager::MoveClick);
    }
    if (!folder.isEmpty()) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("&Szukaj w plikach..."),
                       [folder] { Editor().SearchInFolder(folder.toStdString(), false); });
        menu.addAction(QStringLiteral("&Zamień w plikach..."),
                       [folder] { Editor().SearchInFolder(folder.toStdString(), true); });
        menu.addAction(QStringLiteral("Sprawdź &odnośniki"),
                       [folder] { Editor().CheckLinks(folder.toStdString()); });
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("W górę"), this, &TMenager::FolderUpClick);
    menu.addAction(QStringLiteral("Odśwież"), this, &TMenager::RefreshClick);
    menu.exec(tree_->viewport()->mapToGlobal(position));
}

void TMenager::RenameClick() {
    // Serves both F2 and the menu by working on the tree's current item.
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    // Copied out before the question appears: a refresh while it is open would delete the item.
    const QFileInfo current(item->data(0, PathRole).toString());
    std::string name = current.fileName().toStdString();
    // The old name goes in as the proposal and the answer comes back in the same string.
    // Cancelled, empty or unchanged answers end here without a message.
    if (!Messages().InputQuery("Zmień nazwę", "Nowa nazwa:", name) || name.empty() ||
        name == current.fileName().toStdString())
        return;
    // A slash would turn the rename into a move to another folder, which is MoveClick's work.
    if (name.find('/') != std::string::npos) {
        Messages().ShowMessage("Nazwa nie może zawierać znaku \"/\".", MessageKind::Warning);
        return;
    }
    // The new name is joined to the folder the item lies in: /s/a.html renamed to b.html becomes
    // /s/b.html.
    MoveItem(current.absoluteFilePath(), current.absolutePath() + QLatin1Char('/') +
                                             QString::fromStdString(name));
}

void TMenager::MoveClick() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    const QFileInfo current(item->data(0, PathRole).toString());
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Przenieś do folderu"), current.absolutePath());
    if (folder.isEmpty()) return;
    // The name is kept and only the folder changes: /s/a.html moved to /s/old becomes
    // /s/old/a.html.
    MoveItem(current.absoluteFilePath(), QDir(folder).filePath(current.fileName()));
}

void TMenager::MoveItem(const QString& from, const QString& to) {
    // Choosing the folder the file is already in gives the same path; the editor is not asked
    // then.
    if (QDir::cleanPath(from) == QDir::cleanPath(to)) return;
    // The tree's root is passed as the site whose links may need mending. After a move the tree is
    // reread at once, without waiting for the watcher; false means nothing moved and the tree
    // still holds.
    if (Editor().MoveWithLinks(from.toStdString(), to.toStdString(), root_.toStdString()))
        RefreshClick();
    tree_->setFocus();
}
