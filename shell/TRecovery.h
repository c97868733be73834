#pragma once
// At start, the documents a copy of the program left unsaved when it ended without closing
// them: one row each (full path, time of the last change, size of the change, a note when the
// file changed on disk since), and apart from them, none checked, the journals not known to be
// ours ("obce lub niebezpieczne", with their owner and why), each restored only after a second
// question. "Przywróć" (the default: Enter) opens the checked ones again as
// modified, unsaved documents; "Pokaż różnice" shows the current row against its file;
// "Odrzuć" drops the checked ones. What is neither restored nor dropped is offered again at the
// next start.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "EditorRecovery.h"

class QLabel;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class TRecovery : public QDialog {
    Q_OBJECT
public:
    TRecovery(RecoveryScan scan, QWidget* parent = nullptr);
    // Waits for the comparisons still running.
    ~TRecovery() override;

    // Finds what is left, asks, restores; the number of documents restored. Nothing shows when
    // nothing is left.
    static int Offer(QWidget* parent);

    int Restored() const { return restored_; }
    QTreeWidget* List() const { return list_; }
    // The journals "obce lub niebezpieczne"; nullptr when there are none.
    QTreeWidget* ForeignList() const { return foreignList_; }
    // The file's text as the document was read from it, UTF-8, whatever its size (no question:
    // the user opened it before); "" for a document never saved or a file that is gone.
    static std::string DiskText(const RecoveredDocument& document);
    // Files up to this size are compared before the dialog shows; larger ones beside it.
    static constexpr qint64 kCompareAtOnceBytes = 4 * 1024 * 1024;

public slots:
    void RestoreClick();
    void DiffClick();
    void DiscardClick();

private:
    // What a comparison beside the dialog found.
    struct DiskComparison {
        std::string diskText;
        QString change;
    };
    std::vector<int> Checked() const;
    std::vector<int> CheckedForeign() const;
    // The journals not known to be ours, apart, none chosen.
    void AddForeignList(QVBoxLayout* layout);
    // Fills the row's "Zmiana": at once, or from a worker for a large file.
    void CompareWithDisk(std::size_t row, QTreeWidgetItem* item);
    // The row's file text for the differences, waiting for its worker when one reads it.
    std::string DiskTextOfRow(std::size_t row);

    std::vector<RecoveredDocument> documents_;
    std::vector<RecoveredDocument> foreign_;
    QTreeWidget* list_ = nullptr;
    QTreeWidget* foreignList_ = nullptr;
    QPushButton* restore_ = nullptr;
    int restored_ = 0;
    std::vector<QThread*> workers_;  // per row; nullptr when compared at once
    std::vector<std::shared_ptr<DiskComparison>> comparisons_;
};
