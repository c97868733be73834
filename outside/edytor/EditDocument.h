#pragma once
// One document of the editor window: its file name, its source editor and, once asked for, its
// preview. While the preview shows, changes of the text refresh it after the refresh interval.

#include "common/FileStamp.h"
#include "edytor.h"

#include <QWidget>

#include <string>

class QLabel;
class QStackedWidget;
class QTimer;
class PreviewPane;
class TSourceEditor;

class TEditDocument : public QWidget {
    Q_OBJECT
public:
    explicit TEditDocument(QWidget* parent = nullptr);

    TSourceEditor* Editor() const { return editor_; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    // The name shown on the tab and in the title: the file name without its folder.
    QString DisplayName() const;
    // The folder of the file, "" for a name without one.
    std::string Folder() const;

    // The file as it was read or last saved: its encoding and how it looked on disk.
    const EditFileState& FileState() const { return fileState_; }
    void SetFileState(const EditFileState& state);
    // Changed or Gone once for each new look of the file on disk that differs from the state's:
    // another program changed or removed the file since it was read or saved. A file whose
    // bytes are the ones kept is no change (its new time is taken into the state).
    DiskChange NewDiskChange();

    bool PreviewShown() const;
    void TogglePreview();
    // The preview, nullptr until it was first shown.
    PreviewPane* Preview() const { return preview_; }

signals:
    void nameOrStateChanged();
    // The file state was set (after a read, a save, a change of encoding).
    void fileStateChanged();

private:
    void RefreshPreview();
    void TextChanged();

    std::string fileName_;
    EditFileState fileState_;
    // The look of the file on disk last reported as a change.
    long long reportedNs_ = 0;
    long long reportedSize_ = -1;
    // Says why a document of very long lines shows no highlighting.
    QLabel* longLinesNotice_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    TSourceEditor* editor_ = nullptr;
    PreviewPane* preview_ = nullptr;
    QTimer* refresh_ = nullptr;
    unsigned long refreshedAt_ = 0;  // the editor's change count of the page shown
};
