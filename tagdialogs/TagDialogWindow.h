#pragma once
// The window of a tag dialog: the pages "Definicja" (the tag's own fields, filled by the
// dialog), "Style" and "JavaScript" (the attribute panels for the tag), and the OK / "Anuluj"
// row. Enter is OK, Esc is "Anuluj"; the window is modal to its parent and sized to its content.
// On an HTML5 page the tag is written in its HTML5 form (common/CssForm.h) and the fields HTML5
// has no form for are disabled with a hint.

#include "common/DocumentKind.h"
#include "platform/AttributePages.h"
#include "tagdialogs/DialogDocument.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTabWidget;

class TagDialogWindow : public QDialog {
    Q_OBJECT

public:
    // caption: the window title; tagName: the tag whose script parameters the "JavaScript" page
    // lists; documentFile: the document's file name (chosen files link relative to its folder).
    TagDialogWindow(const QString& caption, const std::string& tagName,
                    const std::string& documentFile, QWidget* parent = nullptr,
                    const AttributePages::Files& files = {});
    ~TagDialogWindow() override;

    // The "Definicja" page, for the dialog's own fields.
    QWidget* definitionPage() const { return definition_; }
    QTabWidget* pages() const { return pages_; }
    const AttributePages& attributePages() const { return *attributes_; }
    QPushButton* okButton() const { return ok_; }

    // The kind of the page the tag goes into.
    void setDocument(const DialogDocument& document);
    void setDocumentKind(DocumentKind kind);
    DocumentKind documentKind() const { return kind_; }
    // The markup the dialog built in the HTML 4.01 form, as this page takes it.
    std::string writtenForDocument(const std::string& markup) const;
    // A tag of this page as the dialog's fields read it (the CSS of the HTML5 form back into
    // attributes); other pages' tags as they are.
    std::string readForDocument(const std::string& tag) const;

protected:
    // Call at the end of the dialog's constructor, after the fields are laid out.
    void finishLayout();
    // The field of an attribute of tagName: disabled on HTML5 pages when HTML5 has no form of it,
    // the hint saying why in its tool tip. Call from the dialog's updateForDocument.
    void disableWithoutHtml5Form(QWidget* field, const std::string& tagName,
                                 const std::string& attribute, const QString& hint = {});
    // Called when the kind changes: the dialog enables and disables its fields.
    virtual void updateForDocument() {}
    // A line above the pages ("Html5Notice"), hidden while the text is empty.
    void setNotice(const QString& text);

private:
    QTabWidget* pages_ = nullptr;
    QWidget* definition_ = nullptr;
    std::unique_ptr<AttributePages> attributes_;
    QPushButton* ok_ = nullptr;
    QLabel* notice_ = nullptr;
    DocumentKind kind_ = DocumentKind::Unknown;
};
