#pragma once
// Putting what a tag dialog changed back into the tag it was filled from. The dialog builds its
// tag twice: once right after it was filled from the original (before) and once on OK (after).
// Only the attributes whose value differs between the two are written into the original:
// - changed: the value is replaced where it stands, the name and the blanks around "=" keep
//   their spelling, a value in single quotes stays in single quotes unless it holds one; any
//   other value is quoted as the dialogs quote (common/AttributeText.h);
// - gone: the attribute and the blanks before it are removed;
// - new: added after the last attribute, before ">" or "/>", spelt as the dialog spells it.
// Every other byte of the original stays: attributes the dialog does not know, their order,
// spacing, quotes, case and line breaks, and values the dialog did not change even when it
// would write them otherwise ("#abc", width=50). The style attribute is merged by declaration:
// a declaration the style page does not list survives a change of another one.
// before == after gives the original unchanged.

#include <string>

[[nodiscard]] std::string MergeEditedTag(const std::string& original, const std::string& before,
                                         const std::string& after);
