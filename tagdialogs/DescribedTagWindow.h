#pragma once
// A tag dialog whose "Definicja" page is made from the tag's table (common/TagFields.h): the
// fields, filling them from a tag and the start tag they give all come from the descriptor, so
// the dialog adds only what is its own (its end tag, line breaks, notices).

#include "common/TagFields.h"
#include "tagdialogs/DescribedFields.h"
#include "tagdialogs/TagDialogWindow.h"

#include <functional>
#include <memory>
#include <string>

class DescribedTagWindow : public TagDialogWindow {
    Q_OBJECT

public:
    // browse: the file chosen for a File field ("" when none; the field then stays).
    DescribedTagWindow(const QString& caption, const TagDescriptor& descriptor,
                       const std::string& fileName, DescribedFields::Browse browse,
                       QWidget* parent = nullptr, const AttributePages::Files& files = {});
    // A window with one file field: browse chooses its file.
    DescribedTagWindow(const QString& caption, const TagDescriptor& descriptor,
                       const std::string& fileName, const std::function<std::string()>& browse,
                       QWidget* parent, const AttributePages::Files& files);
    ~DescribedTagWindow() override;

    // Every field at once: the empty form, or the values of a tag being edited.
    void Fill(const TagFieldValues& values);
    // The fields as an existing start tag of this page gives them.
    void FillFrom(const std::string& tag);
    TagFieldValues Fields() const;

protected:
    // The start tag of the fields and the attribute pages, in the HTML 4.01 form.
    std::string startTag() const;
    // Disables the fields the page's HTML has no form of; a dialog adding its own calls it too.
    void updateForDocument() override;
    const TagDescriptor& descriptor() const { return fields_->Descriptor(); }

private:
    std::unique_ptr<DescribedFields> fields_;
};
