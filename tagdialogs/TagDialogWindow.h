#pragma once
// The window of a tag dialog: the pages "Definicja" (the tag's own fields, filled by the
// dialog), "Style" and "JavaScript" (the attribute panels for the tag), and the OK / "Anuluj"
// row. Enter is OK, Esc is "Anuluj"; the window is modal to its parent and sized to its content.

#include "platform/AttributePages.h"

#include <QDialog>

#include <memory>
#include <string>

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

protected:
    // Call at the end of the dialog's constructor, after the fields are laid out.
    void finishLayout();

private:
    QTabWidget* pages_ = nullptr;
    QWidget* definition_ = nullptr;
    std::unique_ptr<AttributePages> attributes_;
    QPushButton* ok_ = nullptr;
};
