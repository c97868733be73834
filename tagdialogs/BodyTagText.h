#pragma once
// What the "Edytor <BODY>" window reads from the document's body start tag and writes back.
// An existing tag is edited, not rebuilt: only the attributes whose field the user changed are
// set or removed, every other attribute and the spelling of every untouched value stay as
// written. Without a body tag the new tag carries every filled field.

#include "tagdialogs/TagDescriptor.h"

#include <string>

// The colour lists of the window, in their order.
enum BodyColor { kBackgroundColor, kTextColor, kLinkColor, kVisitedLinkColor, kActiveLinkColor };
constexpr int kBodyColorCount = 5;

struct BodyFields {
    std::string background;  // BACKGROUND, Windows-1250
    bool fixed = false;      // bgproperties="fixed"
    // Colour values (-1: "Brak koloru"); a tag without them gets these.
    int bgcolor = 0xFFFFFF;  // White, counted only when chosen
    int text = 0x000000;     // Black
    int link = 0xFF0000;     // Blue
    int vlink = 0x800080;    // Purple
    int alink = 0x0000FF;    // Red
    bool backgroundChosen = false;
};

// The BODY tag's table: the background colour is written only when chosen, "fixed" only with a
// background picture.
[[nodiscard]] const TagRows<BodyFields>& BodyRows();

// The body start tag of a document, as the main program finds it to replace; "" when none.
[[nodiscard]] std::string FindBodyTag(const std::string& document);

// The fields a body start tag gives ("" gives the defaults).
[[nodiscard]] BodyFields ReadBodyFields(const std::string& bodyTag);

// The new body start tag: original edited where the fields changed from initial (what
// ReadBodyFields gave), or, for an empty original, a new tag from the fields.
[[nodiscard]] std::string BuildBodyTag(const std::string& original, const BodyFields& initial,
                                       const BodyFields& fields);
