#pragma once
// "Wklej rysunek": where the clipboard's picture is saved as a PNG file. The folder starts as the
// document's (empty for a document never saved, which must be chosen first) and the name as the
// first free "obrazekN.png" in it; OK saves the file and closes, and Result() gives the tag.

#include "tagdialogs/TagDialogRecords.h"

#include <QDialog>
#include <QImage>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TImgPaste : public QDialog {
    Q_OBJECT

public:
    // documentFileName: the document's UTF-8 path.
    TImgPaste(const QImage& picture, const std::string& documentFileName,
              QWidget* parent = nullptr);

    // After OK: the IMG tag in StartTag; empty before.
    THtmlTagData Result() const;
    // The saved file (UTF-8 path); empty before OK.
    const std::string& SavedFile() const { return savedFile_; }

public slots:
    void FolderBrowseClick();
    void OKClick();

private slots:
    void FolderChanged();
    void FileNameEdited();

private:
    void ProposeName();

    QImage picture_;
    std::string documentFileName_;
    std::string savedFile_;
    bool nameProposed_ = true;  // the name is still the one proposed, not typed by the user

    QLabel* preview_;
    QLabel* size_;
    QLineEdit* folder_;
    QToolButton* folderBrowse_;
    QLineEdit* fileName_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
