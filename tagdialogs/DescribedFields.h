#pragma once
// The fields of a tag dialog made from its table (common/TagFields.h): a check box, a list, a
// number, a colour or a line (with a browse button for a file) for each attribute, named and
// hinted after it, laid out in the table's form order in rows of a form (fields of one group in
// a framed group); their values in and out as the table's writer and reader take them, and on an
// HTML5 page the fields whose attribute HTML5 has no form for disabled with a hint.

#include "common/DocumentKind.h"
#include "common/TagFields.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QFormLayout;
class QWidget;

class DescribedFields {
public:
    // browse: gives the file chosen for a File field ("" when none), linked for the document.
    using Browse = std::function<std::string(const TagField&)>;

    DescribedFields(QWidget* page, QFormLayout* form, TagDescriptor descriptor, Browse browse);
    // A table of its own, without a tag: widgets named as the attributes are written.
    DescribedFields(QWidget* page, QFormLayout* form, std::vector<TagField> fields, Browse browse);

    void Fill(const TagFieldValues& values);
    [[nodiscard]] TagFieldValues Values() const;
    [[nodiscard]] const std::vector<TagField>& Table() const { return descriptor_.fields; }
    [[nodiscard]] const TagDescriptor& Descriptor() const { return descriptor_; }
    [[nodiscard]] QWidget* Field(const std::string& attribute) const;
    // The first field of the form, which takes the focus when the window opens.
    [[nodiscard]] QWidget* FirstField() const;
    // Enables or disables the fields without an HTML5 form for a page of this kind.
    void ShowForDocument(DocumentKind kind);

private:
    QWidget* MakeWidget(QWidget* page, const TagField& field, QWidget*& row, QWidget*& buddy);

    TagDescriptor descriptor_;
    Browse browse_;
    std::map<std::string, QWidget*> widgets_;
    QWidget* first_ = nullptr;
};
