/*
 * Turns a table of fields into attribute text and reads a tag back into values by the same table.
 * Writing goes through WrittenField, which gives an empty string for a field that is left out; the
 * "unless" rule relies on that to ask whether another field is written. Reading brings flags and
 * colours into the form that writing expects, and the remaining functions give a form its field
 * order, widget names and hints.
 */
#include "common/TagFields.h"

#include "common/AttributeText.h"
#include "common/CssForm.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

#include <algorithm>

namespace {

// A missing entry counts as "", so callers may leave fields out of the map.
std::string ValueOf(const TagFieldValues& values, const char* attribute) {
    const auto found = values.find(attribute);
    return found == values.end() ? std::string() : found->second;
}

bool IsWritten(const TagField& field, const std::string& value) {
    switch (field.written) {
        case TagFieldWritten::WhenNotEmpty:
            return !value.empty();
        case TagFieldWritten::WhenNumber:
            return StrToIntLoose(value) != 0;
        case TagFieldWritten::Always:
            return true;
    }
    return false;
}

std::string WrittenField(const TagField& field, const std::string& value) {
    if (field.kind == TagFieldKind::Flag) {
        // Only "1" sets a flag, and the field's written rule is not asked. With a flagValue the
        // attribute gets that value, without one it stands bare after a blank.
        if (value != "1") return std::string();
        return *field.flagValue ? WrittenAttribute(field.attribute, field.flagValue)
                                : std::string(" ") + field.attribute;
    }
    return IsWritten(field, value) ? WrittenAttribute(field.attribute, value) : std::string();
}

std::string ReadField(const std::string& tag, const TagField& field) {
    const std::string value = AttributeValueOf(tag, field.attribute);
    switch (field.kind) {
        case TagFieldKind::Flag: {
            // The value matters only for a flag that has a flagValue: with "Yes", a written "no"
            // reads as not set, while a bare flag is set by its presence alone.
            const bool off = !HasTagAttribute(tag, field.attribute) ||
                             (*field.flagValue && (SameText(value, "0") || SameText(value, "no")));
            return off ? std::string() : "1";
        }
        case TagFieldKind::Colour:
            // Converting to a colour and back replaces the document's spelling with the one
            // ColorToHTML gives.
            return ColorToHTML(ColorFromHTML(value));
        default:
            return value;
    }
}

// Whether the field of the attribute puts anything into the tag.
bool IsWrittenIn(const std::vector<TagField>& fields, const TagFieldValues& values,
                 const char* attribute) {
    for (const TagField& field : fields)
        if (std::string(field.attribute) == attribute)
            return !WrittenField(field, ValueOf(values, attribute)).empty();
    return false;
}

}  // namespace

std::string WrittenTagFields(const std::vector<TagField>& fields, const TagFieldValues& values) {
    std::string text;
    for (const TagField& field : fields) {
        // Only the other field's own value and rule are asked, not its "unless", and its place in
        // the table does not matter.
        if (*field.unless && IsWrittenIn(fields, values, field.unless)) continue;
        text += WrittenField(field, ValueOf(values, field.attribute));
    }
    return text;
}

TagFieldValues ReadTagFields(const std::string& tag, const std::vector<TagField>& fields) {
    TagFieldValues values;
    // Each field gets an entry, also when the tag lacks the attribute.
    for (const TagField& field : fields) values[field.attribute] = ReadField(tag, field);
    return values;
}

std::string WrittenStartTag(const TagDescriptor& descriptor, const TagFieldValues& values,
                            const std::string& ending) {
    return "<" + std::string(descriptor.tag) + WrittenTagFields(descriptor.fields, values) + ending;
}

TagFieldValues ReadTagFields(const std::string& tag, const TagDescriptor& descriptor) {
    return ReadTagFields(tag, descriptor.fields);
}

std::vector<const TagField*> FormOrder(const TagDescriptor& descriptor) {
    // The pointers lead into descriptor.fields, so the descriptor must outlive the result and its
    // fields must stay unchanged.
    std::vector<const TagField*> order;
    const std::string names = descriptor.formOrder;
    for (std::size_t at = 0; at < names.size();) {
        // The last name has no blank after it, so min ends it at the string's size: "width height"
        // gives 0 to 5, then 6 to 12.
        const std::size_t end = std::min(names.find(' ', at), names.size());
        for (const TagField& field : descriptor.fields)
            if (names.compare(at, end - at, field.attribute) == 0) order.push_back(&field);
        at = end + 1;
    }
    // A field the order leaves out still gets its place, at the end.
    for (const TagField& field : descriptor.fields) {
        bool placed = false;
        // Fields are compared by address, so two rows with the same attribute each keep a place.
        for (const TagField* shown : order) placed = placed || shown == &field;
        if (!placed) order.push_back(&field);
    }
    return order;
}

std::string FieldWidgetName(const TagDescriptor& descriptor, const TagField& field) {
    if (*field.widget) return field.widget;
    return descriptor.capitals ? UpperCase(field.attribute) : field.attribute;
}

std::string FieldHint(const TagDescriptor& descriptor, const TagField& field) {
    // A name set with Named changes the widget's name only; the hint still shows the attribute.
    return descriptor.capitals ? UpperCase(field.attribute) : field.attribute;
}

bool FieldHasHtml5Form(const TagDescriptor& descriptor, const TagField& field) {
    return HasHtml5Form(descriptor.tag, field.attribute);
}
