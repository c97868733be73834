#pragma once
// The resource manager window: the folder tree below a chosen folder, showing the subfolders
// and the files that pass the chosen filter. Enter or a double click on a text file opens it in
// the editor; folders are read when they are first expanded, and the tree follows changes on
// disk in the folders it shows.

#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QFileSystemWatcher;
class QLineEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TMenager : public QWidget {
    Q_OBJECT

public:
    // Data roles of the tree items.
    enum Role { PathRole = Qt::UserRole, IsFolderRole, LoadedRole };

    explicit TMenager(QWidget* parent = nullptr);

    // The folder at the top of the tree.
    QString rootFolder() const { return root_; }
    // Shows the tree of that folder; false (and nothing changes) when it is not a readable folder.
    bool setRootFolder(const QString& folder);
    // The item of a path below the root that is already in the tree, or nullptr.
    QTreeWidgetItem* itemForPath(const QString& path) const;

    // Puts the window where the user left it last time, when that is still on a screen; false
    // when there is no such place. The place is remembered whenever the window is hidden.
    bool restorePlace();

    // The folder the manager starts in: that of the current document when it has one on disk,
    // else the folder it showed last (kept in the settings), else the home folder.
    static QString startFolder();
    // The current document's folder; "" for a document without one.
    static QString documentFolder();

public slots:
    void FolderUpClick();
    void DocumentFolderClick();
    void HomeFolderClick();
    void ChooseFolderClick();
    void RefreshClick();
    // Opens a text file in the editor; a file of another kind is refused with a message.
    void OpenFile(const QString& path);

private slots:
    void FileTreeItemActivated(QTreeWidgetItem* item);
    void FileTreeItemExpanded(QTreeWidgetItem* item);
    void FolderPathReturnPressed();
    void FileKindsChanged();
    void FileTreeContextMenu(const QPoint& position);
    // Rename or move the current item; the editor offers to mend the site's links to it.
    void RenameClick();
    void MoveClick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void fill(QTreeWidgetItem* parent, const QString& folder);
    void fillItem(QTreeWidgetItem* item);
    QTreeWidgetItem* newItem(const QString& path, bool isFolder);
    int kinds() const;
    void MoveItem(const QString& from, const QString& to);

    QString root_;
    QLineEdit* folderPath_ = nullptr;
    QComboBox* fileKinds_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* refreshTimer_ = nullptr;  // gathers a burst of changes into one refresh
};
