#pragma once
// "Edytor <BODY>": the background picture and the colours of the document's body start tag,
// with a preview of the text and link colours on the background. OK gives the new body start
// tag: the document's own tag with only the changed attributes rewritten. On an HTML5 page the
// colours and the background are declarations of its style attribute; the link colours, which
// have no such form, are disabled.

#include "common/DocumentKind.h"
#include "tagdialogs/BodyTagText.h"

#include <QDialog>

#include <string>

class ColorList;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TEdytorBody : public QDialog {
    Q_OBJECT

public:
    // documentFileName: UTF-8 path ("" for a document never saved); document: the whole text
    // (Windows-1250), whose body start tag fills the fields.
    TEdytorBody(const std::string& documentFileName, const std::string& document,
                QWidget* parent = nullptr);

    // Puts the values into the fields, as a user would.
    void Fill(const BodyFields& fields);
    BodyFields Fields() const;
    // The new body start tag.
    std::string Result() const;
    // The kind of the page (the constructor takes it from the document); HTML5 reads the tag's
    // style into the fields again.
    void setDocumentKind(DocumentKind kind);

public slots:
    void BackgroundBrowseClick();

private:
    void ColorChange(int which, int colour);

    std::string documentFileName_;
    std::string original_;  // the document's body start tag, "" when it has none
    BodyFields initial_;
    DocumentKind kind_ = DocumentKind::Unknown;
    bool backgroundChosen_ = false;

    QLineEdit* background_;
    QToolButton* backgroundBrowse_;
    QCheckBox* fixed_;
    QLabel* samples_[kBodyColorCount];
    ColorList* colors_[kBodyColorCount];
    QFrame* preview_;
    QLabel* previewLabels_[kBodyColorCount];  // [0] unused: the background is the panel
    QPushButton* ok_;
    QPushButton* cancel_;
};
