#pragma once
// The fields of a tag dialog made from its table (common/TagFields.h): a check box, a list, a
// number or a line (with a browse button for a file) for each attribute, named after it, laid
// out in rows of a form; their values in and out as the table's writer and reader take them.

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
    DescribedFields(QWidget* page, QFormLayout* form, std::vector<TagField> fields,
                    std::function<std::string(const TagField&)> browse);

    void Fill(const TagFieldValues& values);
    [[nodiscard]] TagFieldValues Values() const;
    [[nodiscard]] const std::vector<TagField>& Table() const { return fields_; }
    [[nodiscard]] QWidget* Field(const std::string& attribute) const;

private:
    std::vector<TagField> fields_;
    std::map<std::string, QWidget*> widgets_;
};
