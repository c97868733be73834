#pragma once
// "Formularz": the FORM element. Its action (typed, or a document chosen with the browse button,
// written relative to the document's folder), method GET or POST, encoding, target (the frame
// names of the document offered beside the four reserved ones) and name. OK gives the start tag
// with every filled attribute and the end tag.

#include "tagdialogs/DialogDocument.h"
#include "tagdialogs/TagDialogRecords.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFORM : public QDialog {
    Q_OBJECT

public:
    // documentFileName: UTF-8 path; document: the page, whose frame names the target list
    // offers (only its FRAME and IFRAME tags are read).
    TFORM(const std::string& documentFileName, const DialogDocument& document,
          QWidget* parent = nullptr);
    // The same for a document given as its whole text.
    TFORM(const std::string& documentFileName, const std::string& document,
          QWidget* parent = nullptr);

    // The fields from an existing start tag (its values as written), to edit it.
    void Fill(const std::string& tag);
    // The element as the fields describe it now.
    THtmlTagData Result() const;

public slots:
    void ActionBrowseClick();

private:
    std::string documentFileName_;

    QLineEdit* action_;
    QToolButton* actionBrowse_;
    QComboBox* method_;
    QComboBox* enctype_;
    QComboBox* target_;
    QLineEdit* name_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The values of NAME of the FRAME and IFRAME tags of a document, in document order, each once.
[[nodiscard]] std::vector<std::string> FrameNames(const DialogDocument& document);
