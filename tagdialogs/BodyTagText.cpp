/*
 * Turns the text of a body start tag into a BodyFields value and back, with one table of rows,
 * BodyRows, serving the reading, the building of a new tag and the editing of an existing one.
 * FindBodyTag cuts the tag out of the document, ReadBodyFields gives the initial fields, and
 * BuildBodyTag later compares the changed fields with that same initial value. Two rules cover
 * attributes that depend on a second field: the background colour on whether one was chosen, the
 * fixed picture on whether there is a picture.
 */
#include "BodyTagText.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

namespace {

using B = BodyFields;

const char* const kLinkColours =
    "W HTML5 kolory odnośników ustala arkusz stylów (a:link, a:visited, a:active)";

// Replaces tag with the edited text the helper returns; value plays no part when present is false.
void UpdateAttribute(std::string& tag, const char* name, bool present, const std::string& value) {
    tag = present ? SetTagAttribute(tag, name, value) : RemoveTagAttribute(tag, name);
}

// The background colour counts only when chosen: the list shows white for a page without one.
const TagRule<B> kBackgroundColour = {
    [](const B& body) {
        return body.backgroundChosen ? WrittenAttribute("bgcolor", ColorToHTML(body.bgcolor))
                                     : std::string();
    },
    [](const std::string& tag, B& body) {
        // Leaving early keeps the default white and backgroundChosen false, so a missing bgcolor
        // stays distinct from a written white.
        if (!HasTagAttribute(tag, "bgcolor")) return;
        body.bgcolor = ColorFromHTML(AttributeValueOf(tag, "bgcolor"));
        body.backgroundChosen = true;
    },
    [](std::string& tag, const B& initial, const B& body) {
        // A value the list cannot show reads as none: left alone unless a colour is chosen.
        const auto shown = [](const B& fields) {
            return fields.backgroundChosen ? fields.bgcolor : kNoColor;
        };
        // Comparing the shown values catches a change of choice as well as of colour. With no
        // bgcolor in the tag, picking white leaves the number at 0xFFFFFF, but the shown value
        // goes from none to white, so the attribute is written.
        if (shown(body) != shown(initial))
            UpdateAttribute(tag, "bgcolor", shown(body) != kNoColor, ColorToHTML(shown(body)));
    }};

// A picture fixed to the window: nothing without a picture.
const TagRule<B> kFixed = {
    [](const B& body) {
        return body.fixed && !body.background.empty() ? std::string(" bgproperties=\"Fixed\"")
                                                      : std::string();
    },
    [](const std::string& tag, B& body) {
        body.fixed = SameText(AttributeValueOf(tag, "bgproperties"), "fixed");
    },
    [](std::string& tag, const B& initial, const B& body) {
        // The picture's presence counts too: clearing "a.gif" while fixed stays ticked removes
        // bgproperties. Changing "a.gif" to "b.gif" triggers neither test and leaves the attribute
        // as written.
        if (body.fixed != initial.fixed || body.background.empty() != initial.background.empty())
            UpdateAttribute(tag, "bgproperties", body.fixed && !body.background.empty(), "Fixed");
    }};

}  // namespace

const TagRows<BodyFields>& BodyRows() {
    using K = TagFieldKind;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TagRows<B> kRows = {
        AttributeRow(TagAttribute("background", K::File).Named("Background"), &B::background),
        RuleRow(kBackgroundColour),
        MemberRow(&B::bgcolor, "BgColor"),
        MemberRow(&B::backgroundChosen, ""),  // the window tells it from the list's activation
        RuleRow(kFixed),
        MemberRow(&B::fixed, "Fixed"),
        AttributeRow(TagAttribute("text", K::Colour).Named("TextColor"), &B::text),
        AttributeRow(TagAttribute("link", K::Colour).Named("LinkColor").Html5Hint(kLinkColours),
                     &B::link),
        AttributeRow(TagAttribute("vlink", K::Colour).Named("VLinkColor").Html5Hint(kLinkColours),
                     &B::vlink),
        AttributeRow(TagAttribute("alink", K::Colour).Named("ALinkColor").Html5Hint(kLinkColours),
                     &B::alink),
    };
    return kRows;
}

std::string FindBodyTag(const std::string& document) {
    // The lower-case copy serves the search alone; the tag is cut from the original text and keeps
    // its spelling.
    const int found = FindFrom(1, LowerCase(document), "<body");
    if (found < 0) return {};
    const int end = FindTagEnd(document, found);
    if (end < 0) return {};
    // Positions count from 1 and end is included. In "<p><BODY x>" the tag runs from 4 to 11,
    // which gives substr(3, 8).
    return document.substr(static_cast<std::size_t>(found) - 1,
                           static_cast<std::size_t>(end - found) + 1);
}

BodyFields ReadBodyFields(const std::string& bodyTag) {
    return ReadTagRows(BodyRows(), bodyTag);
}

std::string BuildBodyTag(const std::string& original, const BodyFields& initial,
                         const BodyFields& fields) {
    // With no tag to edit, initial is ignored and the rows write from fields alone.
    if (original.empty()) return "<body" + WrittenTagRows(BodyRows(), fields) + ">";
    return EditedTagRows(BodyRows(), original, initial, fields);
}
