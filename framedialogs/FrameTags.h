#pragma once
// The tables of the FRAMESET, FRAME and IFRAME tags (common/TagFields.h) and the tags the
// frameset, frame and inline frame dialogs write from their values. Plain text building, no
// windows: the dialogs hand over what their fields hold and the ending of their "Style" and
// "JavaScript" pages (AttributePages::TagEnding, just ">" without them). Texts are Windows-1250.
// Attributes come in the table's order, whatever order the form shows the fields in; a field
// whose rule is "leading number" is written as typed when StrToIntLoose of it is not 0 ("2px" is
// written, "abc" and "0" not); SRC is always written, also when empty; FRAMEBORDER is written
// "Yes" when set and read as set unless it is "0" or "no".

#include "common/TagFields.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>

[[nodiscard]] const TagDescriptor& FramesetDescriptor();
[[nodiscard]] const TagDescriptor& FrameDescriptor();
[[nodiscard]] const TagDescriptor& IFrameDescriptor();

// The start tag with a line break after it, and the end tag: CR LF "</frameset>" for a
// frameset, none for a frame, "</iframe>" for an inline frame (without it a browser takes the
// rest of the page for the frame's fallback content).
[[nodiscard]] THtmlTagData FrameDialogTag(const TagDescriptor& descriptor,
                                          const TagFieldValues& values, const std::string& ending);
