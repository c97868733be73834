#pragma once
// The tags the frameset, frame and inline frame dialogs write, built from their field values.
// Plain text building, no windows: the dialogs hand over what their fields hold and the ending
// of their "Style" and "JavaScript" pages (AttributePages::TagEnding, just ">" without them). Texts
// are Windows-1250. Attributes come in a fixed order, whatever order the form shows the fields in;
// a field whose rule is "leading number" is written as typed when StrToIntLoose of it is not 0
// ("2px" is written, "abc" and "0" not).

#include "tagdialogs/TagDialogRecords.h"

#include <string>

struct FramesetFields {
    std::string rows = "*";
    std::string cols = "*";
    std::string frameSpacing;  // leading number
    std::string border;        // leading number
};

struct FrameFields {
    std::string src;  // always written, also when empty
    std::string name;
    std::string scrolling;
    std::string marginWidth;
    std::string marginHeight;
    std::string frameSpacing;  // leading number
    bool noResize = false;
    bool frameBorder = false;
};

struct IFrameFields {
    std::string src;  // always written, also when empty
    std::string name;
    std::string scrolling;
    std::string width;   // leading number
    std::string height;  // leading number
    std::string align;
    std::string marginWidth;
    std::string marginHeight;
    bool frameBorder = false;
};

// The fields an existing start tag gives, to edit it: values as written (a frameset without
// rows or cols reads them empty), FRAMEBORDER counts as set unless it is "0" or "no".
[[nodiscard]] FramesetFields ReadFramesetFields(const std::string& tag);
[[nodiscard]] FrameFields ReadFrameFields(const std::string& tag);
[[nodiscard]] IFrameFields ReadIFrameFields(const std::string& tag);

// "<frameset …>" CR LF, and CR LF "</frameset>".
[[nodiscard]] THtmlTagData FramesetTag(const FramesetFields& fields, const std::string& ending);
// "<frame …>" CR LF; no end tag.
[[nodiscard]] THtmlTagData FrameTag(const FrameFields& fields, const std::string& ending);
// "<iframe …>" CR LF, and "</iframe>": without its end tag a browser takes the rest of the page
// for the frame's fallback content.
[[nodiscard]] THtmlTagData IFrameTag(const IFrameFields& fields, const std::string& ending);
