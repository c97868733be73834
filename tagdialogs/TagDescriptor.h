#pragma once
// One table per tag for the dialogs that keep their fields in a struct (AnchorFields, IMGFields
// ...): each row binds an attribute field (common/TagFields.h: how it is written, read and its
// widget named) to a member of the struct. The tag's writer, its reader (on the one quote-aware
// reader, common/TagAttributes.h) and the dialog's Fill/Fields (tagdialogs/DescriptorWidgets.h)
// are all made from the table, so an attribute is added in one row. What is no plain attribute
// (a link and its label in one href, a size and its sign) is a small named rule in its row's
// place. Plain text, Windows-1250.

#include "common/TagAttributes.h"
#include "common/TagFields.h"

#include <string>
#include <variant>
#include <vector>

// A member of the fields struct: a text, a flag, or a colour (0x00BBGGRR, -1 for none).
template <typename Fields>
using TagFieldMember = std::variant<std::string Fields::*, bool Fields::*, int Fields::*>;

// An attribute written or read otherwise than common/TagFields.h does it, one member's value
// ("1"/"" for a flag, a colour in its HTML form) at a time.
struct TagValueRule {
    // The attribute as the tag gets it (" name=\"value\""), "" when not written.
    std::string (*write)(const std::string& attribute, const std::string& value);
    // The member's value from the tag.
    std::string (*read)(const std::string& tag, const std::string& attribute);
};

namespace tag_value_rule {
// Written as its leading number ("02" as "2", "x" as "0"); "" not written.
extern const TagValueRule kAsNumber;
// A flag written loop="True", read as set unless written "false".
extern const TagValueRule kTrueFlag;
// A flag that is set when the attribute is absent: the line's shadow is no NOSHADE.
extern const TagValueRule kInvertedFlag;
}  // namespace tag_value_rule

// What several members make together, or what a member makes with another one.
template <typename Fields>
struct TagRule {
    std::string (*write)(const Fields& fields);  // the attributes as written, "" none
    void (*read)(const std::string& tag, Fields& fields);
    // For a tag edited in place (EditedTagRows): its attributes rewritten in tag where the
    // fields changed from initial.
    void (*edit)(std::string& tag, const Fields& initial, const Fields& fields) = nullptr;
};

template <typename Fields>
struct TagRow {
    // attribute "" when a rule writes the member; widget: the member's widget in the dialog,
    // the attribute's name when not given, none for a row of neither
    TagField field;
    TagFieldMember<Fields> member{};
    const TagValueRule* value = nullptr;
    const TagRule<Fields>* rule = nullptr;  // a row that is only a rule: no member, no widget
};

template <typename Fields>
using TagRows = std::vector<TagRow<Fields>>;

// An attribute's field as these tables give it: the label is the dialog's own.
constexpr TagField TagAttribute(const char* attribute, TagFieldKind kind) {
    return {attribute, kind, ""};
}
// A row of an attribute, bound to a member.
template <typename Fields, typename Member>
TagRow<Fields> AttributeRow(const TagField& field, Member Fields::*member,
                            const TagValueRule* value = nullptr) {
    return {field, member, value};
}
// A member a rule writes, bound to its widget only ("" when the dialog keeps it itself).
template <typename Fields, typename Member>
TagRow<Fields> MemberRow(Member Fields::*member, const char* widget) {
    return {TagField{"", TagFieldKind::Text, ""}.Named(widget), member};
}
template <typename Fields>
TagRow<Fields> RuleRow(const TagRule<Fields>& rule) {
    return {{"", TagFieldKind::Text, ""}, {}, nullptr, &rule};
}
// The object name of the row's widget, "" when it has none.
template <typename Fields>
const char* RowWidget(const TagRow<Fields>& row) {
    return *row.field.widget ? row.field.widget : row.field.attribute;
}

// A member's value as TagFieldValues hold it: a flag "1" or "", a colour as HTML writes it.
std::string FlagText(bool set);
std::string ColourText(int colour);
int ColourOfText(const std::string& text);

template <typename Fields>
std::string MemberText(const TagFieldMember<Fields>& member, const Fields& fields) {
    if (auto text = std::get_if<std::string Fields::*>(&member)) return fields.**text;
    if (auto flag = std::get_if<bool Fields::*>(&member)) return FlagText(fields.**flag);
    return ColourText(fields.*std::get<int Fields::*>(member));
}

template <typename Fields>
void SetMemberText(const TagFieldMember<Fields>& member, Fields& fields, const std::string& text) {
    if (auto string = std::get_if<std::string Fields::*>(&member))
        fields.** string = text;
    else if (auto flag = std::get_if<bool Fields::*>(&member))
        fields.** flag = text == "1";
    else
        fields.*std::get<int Fields::*>(member) = ColourOfText(text);
}

// The tag with the attribute's value replaced where it stands (its name as written), or the
// attribute added before the tag's end; the value quoted as every dialog quotes it.
[[nodiscard]] std::string SetTagAttribute(const std::string& tag, const std::string& name,
                                          const std::string& value);
// The tag without the attribute (and the blank before it).
[[nodiscard]] std::string RemoveTagAttribute(const std::string& tag, const std::string& name);

// One attribute as the plain table of common/TagFields.h writes and reads it.
std::string WrittenTagField(const TagField& field, const std::string& value);
std::string ReadTagField(const std::string& tag, const TagField& field);

// The attributes of the rows, in their order: " href=\"a.html\" target=\"_blank\"".
template <typename Fields>
std::string WrittenTagRows(const TagRows<Fields>& rows, const Fields& fields) {
    std::string text;
    for (const TagRow<Fields>& row : rows) {
        if (row.rule) {
            text += row.rule->write(fields);
        } else if (*row.field.attribute) {
            const std::string value = MemberText(row.member, fields);
            text += row.value ? row.value->write(row.field.attribute, value)
                              : WrittenTagField(row.field, value);
        }
    }
    return text;
}

// The members an existing tag gives (any quotes, names in any case), into a struct that starts
// as fields: an attribute the tag does not have leaves its member as fields has it.
template <typename Fields>
Fields ReadTagRows(const TagRows<Fields>& rows, const std::string& tag, Fields fields = {}) {
    for (const TagRow<Fields>& row : rows) {
        if (row.rule)
            row.rule->read(tag, fields);
        else if (row.value)
            SetMemberText(row.member, fields, row.value->read(tag, row.field.attribute));
        else if (*row.field.attribute && HasTagAttribute(tag, row.field.attribute))
            SetMemberText(row.member, fields, ReadTagField(tag, row.field));
    }
    return fields;
}

// The tag with the value of each attribute whose member differs between initial and fields
// replaced where it stands, or added at its end, or removed when no longer written; every other
// byte stays. A plain or value-rule row; a rule row through its edit.
template <typename Fields>
std::string EditedTagRows(const TagRows<Fields>& rows, std::string tag, const Fields& initial,
                          const Fields& fields) {
    for (const TagRow<Fields>& row : rows) {
        if (row.rule) {
            if (row.rule->edit) row.rule->edit(tag, initial, fields);
            continue;
        }
        if (!*row.field.attribute) continue;
        const std::string value = MemberText(row.member, fields);
        if (value == MemberText(row.member, initial)) continue;
        const bool written = !(row.value ? row.value->write(row.field.attribute, value)
                                         : WrittenTagField(row.field, value))
                                  .empty();
        tag = written ? SetTagAttribute(tag, row.field.attribute, value)
                      : RemoveTagAttribute(tag, row.field.attribute);
    }
    return tag;
}
