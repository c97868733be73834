/*
 * Passes the window's set-up to DescribedTagWindow and builds the finished tag pair from its
 * fields and attribute pages.
 */
#include "tabledialogs/TableTagWindow.h"

#include "tabledialogs/TableTags.h"

TableTagWindow::TableTagWindow(const QString& caption, const TagDescriptor& descriptor,
                               const std::string& fileName, Browse browse, QWidget* parent,
                               const AttributePages::Files& files)
    : DescribedTagWindow(caption, descriptor, fileName, browse, parent, files) {}

THtmlTagData TableTagWindow::Result() const {
    THtmlTagData tag = TableDialogTag(descriptor(), Fields(), attributePages().TagEnding());
    // The start tag alone is converted for the document; the end tag stays as TableDialogTag built
    // it.
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}
