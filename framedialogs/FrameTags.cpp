/*
 * Holds the field tables of the three frame tags and turns a window's values into a start and an
 * end tag. Small helpers build the fields that tables share, so a rule changed there reaches each
 * table using it. A window takes its table from a descriptor function and later passes it with the
 * values to FrameDialogTag, which picks the end tag by the table's tag name.
 */
#include "framedialogs/FrameTags.h"

namespace {

const char* const kCrLf = "\r\n";
const char* const kMargins = "Margines";

TagField Source(const char* label) {
    return TagField{"src", TagFieldKind::File, label}.Always().Browse("BrowseSRC",
                                                                      "Wskaż dokument HTML");
}

TagField Scrolling() {
    return TagField{"scrolling", TagFieldKind::Choice, "&Przewijanie", "|Yes|No|Auto"}.Editable();
}

// The horizontal margin (left and right of the content) is marginwidth, the vertical one
// marginheight.
TagField MarginWidth() {
    return TagField{"marginwidth", TagFieldKind::Text, "W p&oziomie"}.InGroup(kMargins);
}

TagField MarginHeight() {
    return TagField{"marginheight", TagFieldKind::Text, "W p&ionie"}.InGroup(kMargins);
}

// The field stays plain text, so what was typed reaches the tag unconverted; the number test only
// decides whether the attribute is written at all.
TagField LeadingNumber(const char* attribute, const char* label) {
    return TagField{attribute, TagFieldKind::Text, label}.WhenNumber();
}

TagField FrameBorder(const char* label) {
    return TagField{"frameborder", TagFieldKind::Flag, label}.WrittenAs("Yes");
}

}  // namespace

const TagDescriptor& FramesetDescriptor() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const TagDescriptor kFrameset{
        "frameset",
        {
            {"cols", TagFieldKind::Text, "&Kolumny"},
            {"rows", TagFieldKind::Text, "&Wiersze"},
            LeadingNumber("framespacing", "&Odległość między ramkami"),
            LeadingNumber("border", "&Grubość ramki"),
        },
        "rows cols framespacing border",
        true,
    };
    return kFrameset;
}

const TagDescriptor& FrameDescriptor() {
    static const TagDescriptor kFrame{
        "frame",
        {
            Source("&Zawartość ramki"),
            TagField{"name", TagFieldKind::Text, "&Nazwa ramki"}.Named("TARGET"),
            Scrolling(),
            MarginWidth(),
            MarginHeight(),
            LeadingNumber("framespacing", "Ods&tęp"),
            {"noresize", TagFieldKind::Flag, "&Rozmiar ramki nie może być zmieniany"},
            FrameBorder("Rozdziel ramki &linią"),
        },
        "",
        true,
    };
    return kFrame;
}

const TagDescriptor& IFrameDescriptor() {
    // The order string names the same nine fields as the list but in another sequence: height
    // comes before width, and align after the margins. With width 300 and height 200 the tag
    // therefore gets height first.
    static const TagDescriptor kIFrame{
        "iframe",
        {
            Source("&Zawartość"),
            {"name", TagFieldKind::Text, "&Nazwa"},
            Scrolling(),
            LeadingNumber("width", "Sze&rokość"),
            LeadingNumber("height", "&Wysokość"),
            // A fixed list: the attribute takes only these words.
            TagField{"align", TagFieldKind::Choice, "W poziomi&e",
                     "|AbsBottom|AbsMiddle|BaseLine|Bottom|Left|Middle|Right|TextTop|Top"}
                .InGroup("Położenie"),
            MarginWidth(),
            MarginHeight(),
            FrameBorder("Otocz ramkę &linią"),
        },
        "src name scrolling height width marginwidth marginheight align frameborder",
        true,
    };
    return kIFrame;
}

THtmlTagData FrameDialogTag(const TagDescriptor& descriptor, const TagFieldValues& values,
                            const std::string& ending) {
    const std::string tag = descriptor.tag;
    // The comparison is exact, so the tables must keep their tag names in lower case; a name other
    // than these two gets no end tag.
    const std::string end = tag == "frameset" ? std::string(kCrLf) + "</frameset>"
                            : tag == "iframe" ? "</iframe>"
                                              : "";
    // The start tag brings its own line break and the frameset's end tag begins with one, so an
    // empty frameset has a blank line between them, while "</iframe>" directly follows the start
    // tag's break.
    return {WrittenStartTag(descriptor, values, ending) + kCrLf, end};
}
