#pragma once
// At start, the documents a copy of the program left unsaved when it ended without closing
// them: one row each (name, time of the last change, size of the change, a note when the file
// changed on disk since). "Przywróć" (the default: Enter) opens the checked ones again as
// modified, unsaved documents; "Pokaż różnice" shows the current row against its file;
// "Odrzuć" drops the checked ones. What is neither restored nor dropped is offered again at the
// next start.

#include <QDialog>

#include <string>
#include <vector>

#include "EditorRecovery.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TRecovery : public QDialog {
    Q_OBJECT
public:
    TRecovery(RecoveryScan scan, QWidget* parent = nullptr);

    // Finds what is left, asks, restores; the number of documents restored. Nothing shows when
    // nothing is left.
    static int Offer(QWidget* parent);

    int Restored() const { return restored_; }
    QTreeWidget* List() const { return list_; }
    // The file's text as the document was read from it, UTF-8; "" for a document never saved
    // or a file that is gone.
    static std::string DiskText(const RecoveredDocument& document);

public slots:
    void RestoreClick();
    void DiffClick();
    void DiscardClick();

private:
    std::vector<int> Checked() const;

    std::vector<RecoveredDocument> documents_;
    QTreeWidget* list_ = nullptr;
    QPushButton* restore_ = nullptr;
    int restored_ = 0;
};
