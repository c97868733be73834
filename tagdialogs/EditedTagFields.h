#pragma once
// The fields of the link, image, line, multimedia and font dialogs as an existing start tag
// gives them, to edit that tag: values as written (any quotes), colours through ColorFromHTML,
// a flag present in any spelling counts as set. Plain text reading, Windows-1250.

#include "tagdialogs/Anchor1.h"
#include "tagdialogs/EMBED1.h"
#include "tagdialogs/FontTagText.h"
#include "tagdialogs/HR1.h"
#include "tagdialogs/IMG1.h"

#include <string>

// href "page.html#part" gives the link "page.html" and the label "part".
[[nodiscard]] AnchorFields ReadAnchorFields(const std::string& tag);
// The IMG tag alone: an enclosing link is a tag of its own, edited on its own.
[[nodiscard]] IMGFields ReadIMGFields(const std::string& tag);
// The line reads as horizontal: WIDTH is its length, SIZE its thickness.
[[nodiscard]] HRFields ReadHRFields(const std::string& tag);
// loop and autostart count as set unless written "false".
[[nodiscard]] EmbedFields ReadEmbedFields(const std::string& tag);
// size "+2" gives the sign "+" and the number "2".
[[nodiscard]] FontFields ReadFontFields(const std::string& tag);
