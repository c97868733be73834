#pragma once
// A tag's attributes described once, as a table: the attribute, the kind of its field, the
// field's label, when the value is written and how its widget is named, placed and hinted. The
// dialogs built on such a table get the writer, the reader and their fields from it
// (tagdialogs/DescribedFields.h), and the HTML5 form of an attribute comes from the one table of
// common/CssForm.h for the descriptor's tag, so an attribute is added in one place. Values are
// plain text, Windows-1250; labels and hints UTF-8.

#include <map>
#include <string>
#include <vector>

enum class TagFieldKind {
    Flag,    // a check box: a bare attribute, or one written with flagValue; the value "1" when set
    Choice,  // a list of the choices; "" is not written
    File,    // a line with a browse button: a file or URL linked from the document
    Number,  // a line taking digits only (and "%" after them when percent)
    Text,    // a line taking any text
    Colour,  // the colour list; the value in the HTML form ("Red", "#302010")
};

// When a field's value goes into the tag.
enum class TagFieldWritten {
    WhenNotEmpty,  // "" is left out
    WhenNumber,    // when its leading number (StrToIntLoose) is not 0; as typed ("2px", "50%")
    Always,        // also when empty: src=""
};

struct TagField {
    const char* attribute;  // as written into the tag
    TagFieldKind kind;
    const char* label;         // the field's label, "&" before its Alt letter
    const char* choices = "";  // Choice: the values, "|"-separated, the first "" (not written)

    // Set through the calls below, so a plain row stays {attribute, kind, label, choices}.
    TagFieldWritten written = TagFieldWritten::WhenNotEmpty;
    bool percent = false;        // Number: "100%" too
    bool editable = false;       // Choice: any text may be typed besides the choices
    const char* flagValue = "";  // Flag: the value a set flag is written with ("Yes"); such a
                                 // flag reads as not set when written "0" or "no"
    const char* unless = "";     // left out when the field of this attribute is written
                                 // (a background colour gives way to the background image)
    const char* widget = "";     // the widget's object name when not the attribute's
    const char* group = "";      // the title of the framed group that fields of the same
                                 // group next to each other in the form share
    const char* hint = "";       // File: the browse button's hint (default "Wskaż plik");
                                 // Colour: the hint of a colour sample beside the list
    const char* button = "";     // File: the browse button's object name (default
                                 // attribute + "Browse")
    const char* html5Hint = "";  // why the field is disabled on an HTML5 page, when its tag has
                                 // no HTML5 form of it (default "HTML5 nie zna tego atrybutu")

    [[nodiscard]] constexpr TagField WhenNumber() const {
        return With(&TagField::written, TagFieldWritten::WhenNumber);
    }
    [[nodiscard]] constexpr TagField Always() const {
        return With(&TagField::written, TagFieldWritten::Always);
    }
    [[nodiscard]] constexpr TagField Percent() const { return With(&TagField::percent, true); }
    [[nodiscard]] constexpr TagField Editable() const { return With(&TagField::editable, true); }
    [[nodiscard]] constexpr TagField WrittenAs(const char* value) const {
        return With(&TagField::flagValue, value);
    }
    [[nodiscard]] constexpr TagField Unless(const char* attribute) const {
        return With(&TagField::unless, attribute);
    }
    [[nodiscard]] constexpr TagField Named(const char* name) const {
        return With(&TagField::widget, name);
    }
    [[nodiscard]] constexpr TagField InGroup(const char* title) const {
        return With(&TagField::group, title);
    }
    [[nodiscard]] constexpr TagField Hinted(const char* text) const {
        return With(&TagField::hint, text);
    }
    [[nodiscard]] constexpr TagField Browse(const char* name, const char* text) const {
        return With(&TagField::button, name).Hinted(text);
    }
    [[nodiscard]] constexpr TagField Html5Hint(const char* text) const {
        return With(&TagField::html5Hint, text);
    }

private:
    template <typename Member, typename Value>
    [[nodiscard]] constexpr TagField With(Member TagField::*member, Value value) const {
        TagField copy = *this;
        copy.*member = value;
        return copy;
    }
};

// One tag's table: the attributes in the order the tag gets them.
struct TagDescriptor {
    const char* tag;  // lower case, "td"
    std::vector<TagField> fields;
    // The attributes in the order the form shows them, blank-separated; "" is the table's order.
    const char* formOrder = "";
    // Widgets named and hinted after their attribute in capitals ("WIDTH"), as the older
    // dialogs name them; else as written ("type").
    bool capitals = false;
};

// Field values by attribute; "" = not written.
using TagFieldValues = std::map<std::string, std::string>;

// The attributes as a tag gets them, in the table's order: " controls preload=\"auto\"".
[[nodiscard]] std::string WrittenTagFields(const std::vector<TagField>& fields,
                                           const TagFieldValues& values);
// The values an existing tag gives (any quotes; a flag present in any spelling is "1", a colour
// in its HTML form as the field writes it again).
[[nodiscard]] TagFieldValues ReadTagFields(const std::string& tag,
                                           const std::vector<TagField>& fields);

// "<tag" and its attributes, then the ending of the attribute pages (">" without them).
[[nodiscard]] std::string WrittenStartTag(const TagDescriptor& descriptor,
                                          const TagFieldValues& values, const std::string& ending);
[[nodiscard]] TagFieldValues ReadTagFields(const std::string& tag, const TagDescriptor& descriptor);

// The fields in the order the form shows them.
[[nodiscard]] std::vector<const TagField*> FormOrder(const TagDescriptor& descriptor);
// The widget's object name and its hint: widget or the attribute, in capitals when the
// descriptor says so.
[[nodiscard]] std::string FieldWidgetName(const TagDescriptor& descriptor, const TagField& field);
[[nodiscard]] std::string FieldHint(const TagDescriptor& descriptor, const TagField& field);
// False when the descriptor's tag has no HTML5 form of the field's attribute (common/CssForm).
[[nodiscard]] bool FieldHasHtml5Form(const TagDescriptor& descriptor, const TagField& field);
