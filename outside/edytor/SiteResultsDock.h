#pragma once
// The dockable list of a search in files or a link check: one group per file (or per kind),
// one line per place with its line, column and text, the match highlighted. A place is opened
// with Enter or a double click; a running job shows its progress and can be stopped.

#include <QDockWidget>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// One place in a file: byte offsets in its decoded text (and line and column to fall back on
// when the text changed meanwhile), the bytes expected there, and what the list shows.
struct SitePlace {
    std::string path;
    long long start = 0;
    long long length = 0;
    long long line = 0;
    long long column = 0;
    std::string expected;  // UTF-8
    QString shown;         // the line's text
    int shownStart = 0;    // the highlighted part of shown (UTF-16 units)
    int shownLength = 0;
};

class TSiteResultsDock : public QDockWidget {
    Q_OBJECT
public:
    TSiteResultsDock(const QString& title, const QString& name, QWidget* parent);

    void Clear();
    // A group (a file, or "Odnośniki zewnętrzne") with its places.
    QTreeWidgetItem* AddGroup(const QString& caption);
    void AddPlace(QTreeWidgetItem* group, const SitePlace& place);
    void SetGroupCaption(QTreeWidgetItem* group, const QString& caption);

    void SetRunning(bool running);
    void SetStatus(const QString& text);
    // Shows the dock and gives the keyboard to the list, its first place selected.
    void FocusFirstPlace();

    QTreeWidget* List() const { return list_; }
    QPushButton* StopButton() const { return stop_; }
    // The place an item stands for; false for a group.
    static bool PlaceOf(const QTreeWidgetItem* item, SitePlace& place);

signals:
    void placeActivated(const SitePlace& place);
    void stopRequested();

private:
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stop_ = nullptr;
};

Q_DECLARE_METATYPE(SitePlace)
