#pragma once
// The dialog "Pole formularza": an INPUT element with the input types and the checking
// attributes of HTML5 (required, placeholder, pattern, min/max/step, autocomplete). Its fields,
// writer and reader come from one table (common/TagFields.h).

#include "common/TagFields.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagDialogWindow.h"

#include <memory>
#include <string>

class DescribedFields;

// The INPUT element's table: its attributes in the order they are written.
[[nodiscard]] const TagDescriptor& InputDescriptor();
// "<input ...>"; ending: the attribute pages' ending.
[[nodiscard]] std::string InputTag(const TagFieldValues& values, const std::string& ending);

class TINPUT : public TagDialogWindow {
    Q_OBJECT

public:
    TINPUT(const std::string& fileName, QWidget* parent = nullptr,
           const AttributePages::Files& files = {});
    ~TINPUT() override;

    void Fill(const TagFieldValues& values);
    TagFieldValues Fields() const;
    THtmlTagData Result() const;

private:
    std::unique_ptr<DescribedFields> fields_;
};
