/*
 * Converts between the field structures and the text of frameset, frame and inline frame tags, in
 * both directions. The Read functions take a start tag apart into strings and flags, and the Tag
 * functions put such values together through TagBuilder, where each attribute's rule decides
 * whether it is written. The ending passed in closes the start tag, so it carries whatever the
 * attribute pages add. No state is kept between calls.
 */
#include "framedialogs/FrameTags.h"

#include "common/TagBuilder.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"

namespace {
const char* const kCrLf = "\r\n";

bool HasFrameBorder(const std::string& tag) {
    // Presence is tested first because an empty value differs from both "0" and "no": without this
    // test a tag lacking the attribute would count as having a border.
    if (!HasTagAttribute(tag, "frameborder")) return false;
    const std::string value = AttributeValueOf(tag, "frameborder");
    return !SameText(value, "0") && !SameText(value, "no");
}
}  // namespace

// With the default fields cols and rows are both written as "*", while the empty framespacing and
// border are left out.
THtmlTagData FramesetTag(const FramesetFields& fields, const std::string& ending) {
    TagBuilder tag("frameset");
    tag.AttributeIfNotEmpty("cols", fields.cols);
    tag.AttributeIfNotEmpty("rows", fields.rows);
    tag.AttributeIfNumber("framespacing", fields.frameSpacing);
    tag.AttributeIfNumber("border", fields.border);
    // The two line ends put the content on lines of its own: the start tag, then what is placed
    // between the parts, then the end tag.
    return {tag.Close(ending) + kCrLf, std::string(kCrLf) + "</frameset>"};
}

THtmlTagData FrameTag(const FrameFields& fields, const std::string& ending) {
    TagBuilder tag("frame");
    tag.Attribute("src", fields.src);
    tag.AttributeIfNotEmpty("name", fields.name);
    tag.AttributeIfNotEmpty("scrolling", fields.scrolling);
    tag.AttributeIfNotEmpty("marginwidth", fields.marginWidth);
    tag.AttributeIfNotEmpty("marginheight", fields.marginHeight);
    tag.AttributeIfNumber("framespacing", fields.frameSpacing);
    tag.FlagIf(fields.noResize, "noresize");
    // A set border is written as "Yes" whatever value it was read from: "1" reads as true and
    // comes out as "Yes". An unset one writes no attribute.
    if (fields.frameBorder) tag.Attribute("frameborder", "Yes");
    return {tag.Close(ending) + kCrLf, ""};
}

THtmlTagData IFrameTag(const IFrameFields& fields, const std::string& ending) {
    TagBuilder tag("iframe");
    tag.Attribute("src", fields.src);
    tag.AttributeIfNotEmpty("name", fields.name);
    tag.AttributeIfNotEmpty("scrolling", fields.scrolling);
    tag.AttributeIfNumber("width", fields.width);
    tag.AttributeIfNumber("height", fields.height);
    tag.AttributeIfNotEmpty("align", fields.align);
    tag.AttributeIfNotEmpty("marginwidth", fields.marginWidth);
    tag.AttributeIfNotEmpty("marginheight", fields.marginHeight);
    if (fields.frameBorder) tag.Attribute("frameborder", "Yes");
    // The end tag has no line end before it, unlike the frameset's: it follows directly on
    // whatever is placed between the parts.
    return {tag.Close(ending) + kCrLf, "</iframe>"};
}

// All four members are assigned, so the structure's "*" defaults do not survive for a tag without
// rows or cols.
FramesetFields ReadFramesetFields(const std::string& tag) {
    FramesetFields fields;
    fields.rows = AttributeValueOf(tag, "rows");
    fields.cols = AttributeValueOf(tag, "cols");
    fields.frameSpacing = AttributeValueOf(tag, "framespacing");
    fields.border = AttributeValueOf(tag, "border");
    return fields;
}

FrameFields ReadFrameFields(const std::string& tag) {
    FrameFields fields;
    fields.src = AttributeValueOf(tag, "src");
    fields.name = AttributeValueOf(tag, "name");
    fields.scrolling = AttributeValueOf(tag, "scrolling");
    fields.marginWidth = AttributeValueOf(tag, "marginwidth");
    fields.marginHeight = AttributeValueOf(tag, "marginheight");
    fields.frameSpacing = AttributeValueOf(tag, "framespacing");
    // A flag attribute: its presence alone sets the box, and a value written with it is not looked
    // at.
    fields.noResize = HasTagAttribute(tag, "noresize");
    fields.frameBorder = HasFrameBorder(tag);
    return fields;
}

// Numbers stay text here: a width of "50%" reaches the field as "50%", and the leading-number rule
// applies only when IFrameTag writes it.
IFrameFields ReadIFrameFields(const std::string& tag) {
    IFrameFields fields;
    fields.src = AttributeValueOf(tag, "src");
    fields.name = AttributeValueOf(tag, "name");
    fields.scrolling = AttributeValueOf(tag, "scrolling");
    fields.width = AttributeValueOf(tag, "width");
    fields.height = AttributeValueOf(tag, "height");
    fields.align = AttributeValueOf(tag, "align");
    fields.marginWidth = AttributeValueOf(tag, "marginwidth");
    fields.marginHeight = AttributeValueOf(tag, "marginheight");
    fields.frameBorder = HasFrameBorder(tag);
    return fields;
}
