/*
 * Wraps one DescribedFields in a tag window, so the same descriptor serves both directions. A tag
 * passed to FillFrom is read into values by that descriptor and shown through Fill. On the way
 * out, startTag takes the widgets' current values and adds the ending from the attribute pages.
 */
#include "tagdialogs/DescribedTagWindow.h"

#include <QFormLayout>

DescribedTagWindow::DescribedTagWindow(const QString& caption, const TagDescriptor& descriptor,
                                       const std::string& fileName, DescribedFields::Browse browse,
                                       QWidget* parent, const AttributePages::Files& files)
    : TagDialogWindow(caption, descriptor.tag, fileName, parent, files) {
    auto* form = new QFormLayout(definitionPage());
    // fields_ is null until this line, so Fill, Fields or updateForDocument must not be reached
    // earlier in construction.
    fields_ =
        std::make_unique<DescribedFields>(definitionPage(), form, descriptor, std::move(browse));
    finishLayout();
    // The pointer is used unchecked, so the descriptor has to yield at least one field.
    fields_->FirstField()->setFocus();
}

// The field argument is dropped: whichever File field asks, the same browse runs, and an empty
// function counts as nothing chosen.
DescribedTagWindow::DescribedTagWindow(const QString& caption, const TagDescriptor& descriptor,
                                       const std::string& fileName,
                                       const std::function<std::string()>& browse, QWidget* parent,
                                       const AttributePages::Files& files)
    : DescribedTagWindow(
          caption, descriptor, fileName,
          [browse](const TagField&) { return browse ? browse() : std::string(); }, parent, files) {}

DescribedTagWindow::~DescribedTagWindow() = default;

void DescribedTagWindow::Fill(const TagFieldValues& values) {
    fields_->Fill(values);
}

void DescribedTagWindow::FillFrom(const std::string& tag) {
    Fill(ReadTagFields(readForDocument(tag), fields_->Descriptor()));
}

TagFieldValues DescribedTagWindow::Fields() const {
    return fields_->Values();
}

std::string DescribedTagWindow::startTag() const {
    return WrittenStartTag(fields_->Descriptor(), Fields(), attributePages().TagEnding());
}

void DescribedTagWindow::updateForDocument() {
    fields_->ShowForDocument(documentKind());
}
