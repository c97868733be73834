#pragma once
// What the "Edytor <BODY>" window reads from the document's body start tag and writes back.
// An existing tag is edited, not rebuilt: only the attributes whose field the user changed are
// set or removed, every other attribute and the spelling of every untouched value stay as
// written. Without a body tag the new tag carries every filled field.

#include <string>

enum BodyColor { kBackgroundColor, kTextColor, kLinkColor, kVisitedLinkColor, kActiveLinkColor };
constexpr int kBodyColorCount = 5;

struct BodyFields {
    std::string background;  // BACKGROUND, Windows-1250
    bool fixed = false;      // bgproperties="fixed"
    // Colour values (-1: "Brak koloru"), in BodyColor order; White, Black, Blue, Purple, Red.
    int colors[kBodyColorCount] = {0xFFFFFF, 0x000000, 0xFF0000, 0x800080, 0x0000FF};
    bool backgroundChosen = false;  // the background colour counts only when chosen
};

// The body start tag of a document, as the main program finds it to replace; "" when none.
[[nodiscard]] std::string FindBodyTag(const std::string& document);

// The fields a body start tag gives ("" gives the defaults).
[[nodiscard]] BodyFields ReadBodyFields(const std::string& bodyTag);

// The new body start tag: original edited where the fields changed from initial (what
// ReadBodyFields gave), or, for an empty original, a new tag from the fields.
[[nodiscard]] std::string BuildBodyTag(const std::string& original, const BodyFields& initial,
                                       const BodyFields& fields);

// The value of an attribute of a tag as written (quotes removed; "" for a name without a
// value); found is false when the tag has no such attribute. The name is compared without
// regard to case.
[[nodiscard]] std::string TagAttributeValue(const std::string& tag, const std::string& name,
                                            bool* found = nullptr);
// The tag with the attribute's value replaced where it stands (its name as written), or the
// attribute added before the tag's end; the value quoted as every dialog quotes it.
[[nodiscard]] std::string SetTagAttribute(const std::string& tag, const std::string& name,
                                          const std::string& value);
// The tag without the attribute (and the blank before it).
[[nodiscard]] std::string RemoveTagAttribute(const std::string& tag, const std::string& name);
