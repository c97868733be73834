#pragma once
// The part of a page before its content: the text from the start through the body's start tag.
// The dialogs that read the head (META, BODY) get only this part, so a large page is not copied
// whole for them. Byte offsets; the text may be UTF-8 or Windows-1250 (only ASCII is looked at).

#include <cstddef>
#include <string_view>

// The length of that part: just past the ">" of the body's start tag, and at least past the
// first "<body" of the text (in any case, even in a comment or a script, as the readers of the
// body tag find it), so the readers find in the part what they find in the whole text. The
// whole length when the text has no body tag or the tag is not closed.
[[nodiscard]] std::size_t DocumentHeadLength(std::string_view text);
