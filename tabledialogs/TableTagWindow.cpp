#include "tabledialogs/TableTagWindow.h"

#include "tabledialogs/TableTags.h"

TableTagWindow::TableTagWindow(const QString& caption, const TagDescriptor& descriptor,
                               const std::string& fileName, Browse browse, QWidget* parent,
                               const AttributePages::Files& files)
    : DescribedTagWindow(
          caption, descriptor, fileName,
          [browse](const TagField&) { return browse ? browse() : std::string(); }, parent, files),
      descriptor_(descriptor) {}

THtmlTagData TableTagWindow::Result() const {
    THtmlTagData tag = TableDialogTag(descriptor_, Fields(), attributePages().TagEnding());
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}
