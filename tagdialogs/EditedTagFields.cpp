/*
 * Turns the text of an existing start tag back into the records that the tag dialogs are filled
 * from. Each reader starts from a record with its default values, looks up one attribute after
 * another by name and returns the record by value. The readers share no state and may be called in
 * any order. Most members take the attribute's text as it is; links, colours, flags and font sizes
 * are converted on the way.
 */
#include "tagdialogs/EditedTagFields.h"

#include "common/LinkText.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

namespace {

// Presence alone turns the option on and only the word "false" turns it off, so loop="0" still
// counts as set.
bool IsSet(const std::string& tag, const char* name) {
    return HasTagAttribute(tag, name) && !SameText(AttributeValueOf(tag, name), "false");
}

}  // namespace

AnchorFields ReadAnchorFields(const std::string& tag) {
    AnchorFields fields;
    const std::string href = AttributeValueOf(tag, "href");
    // Only the first "#" splits the address. For "a.html#b#c" the link is "a.html" and the label
    // is made from "b#c"; for "#top" the link is empty. Without a "#", mark is npos and substr
    // takes the whole address.
    const std::size_t mark = href.find('#');
    fields.link = href.substr(0, mark);
    if (mark != std::string::npos) fields.label = FragmentFromLinkText(href.substr(mark + 1));
    fields.target = AttributeValueOf(tag, "target");
    fields.rel = AttributeValueOf(tag, "rel");
    fields.download = HasTagAttribute(tag, "download");
    fields.hreflang = AttributeValueOf(tag, "hreflang");
    return fields;
}

IMGFields ReadIMGFields(const std::string& tag) {
    IMGFields fields;
    fields.src = AttributeValueOf(tag, "src");
    fields.alt = AttributeValueOf(tag, "alt");
    fields.width = AttributeValueOf(tag, "width");
    fields.height = AttributeValueOf(tag, "height");
    fields.hspace = AttributeValueOf(tag, "hspace");
    fields.vspace = AttributeValueOf(tag, "vspace");
    fields.align = AttributeValueOf(tag, "align");
    fields.border = AttributeValueOf(tag, "border");
    fields.usemap = AttributeValueOf(tag, "usemap");
    fields.ismap = HasTagAttribute(tag, "ismap");
    // An empty fields.alt alone does not show that the attribute was written, so its presence is
    // asked too.
    fields.emptyAlt = HasTagAttribute(tag, "alt") && fields.alt.empty();
    fields.srcset = AttributeValueOf(tag, "srcset");
    fields.sizes = AttributeValueOf(tag, "sizes");
    fields.loading = AttributeValueOf(tag, "loading");
    fields.decoding = AttributeValueOf(tag, "decoding");
    return fields;
}

HRFields ReadHRFields(const std::string& tag) {
    HRFields fields;
    fields.length = AttributeValueOf(tag, "width");
    fields.thickness = AttributeValueOf(tag, "size");
    fields.align = AttributeValueOf(tag, "align");
    // The attribute states the opposite of the field: a tag without NOSHADE has a shadow.
    fields.shadow = !HasTagAttribute(tag, "noshade");
    fields.color = ColorFromHTML(AttributeValueOf(tag, "color"));
    return fields;
}

EmbedFields ReadEmbedFields(const std::string& tag) {
    EmbedFields fields;
    fields.src = AttributeValueOf(tag, "src");
    fields.width = AttributeValueOf(tag, "width");
    fields.height = AttributeValueOf(tag, "height");
    fields.border = AttributeValueOf(tag, "border");
    fields.align = AttributeValueOf(tag, "align");
    fields.autostart = IsSet(tag, "autostart");
    fields.loop = IsSet(tag, "loop");
    return fields;
}

FontFields ReadFontFields(const std::string& tag) {
    FontFields fields;
    std::string size = AttributeValueOf(tag, "size");
    // The empty test comes first because size[0] is read next. A size of "4" keeps the sign empty,
    // which makes it absolute.
    if (!size.empty() && (size[0] == '+' || size[0] == '-')) {
        fields.sign = size.substr(0, 1);
        size.erase(0, 1);
    }
    fields.number = size;
    fields.face = AttributeValueOf(tag, "face");
    fields.color = ColorFromHTML(AttributeValueOf(tag, "color"));
    return fields;
}
