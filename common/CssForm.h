#pragma once
// The CSS form of the presentational attributes HTML5 made obsolete, one table for every tag the
// dialogs write. From it come the HTML5 output of the dialogs (an attribute leaves the tag and
// its declarations join the style attribute) and the reading back of such a tag into the same
// fields (declarations the table knows become the attribute again). HTML 4.01 output does not
// pass through here. Texts are Windows-1250; names compared without regard to case.

#include <string>

// Every start tag of the markup in the HTML5 form: the table's attributes become declarations
// after those already in the style attribute (a property the style attribute sets keeps its
// value), attributes HTML5 has no form for are left out, FONT and BASEFONT become SPAN (with
// their end tags). Other text, other attributes and their spelling stay as they are.
[[nodiscard]] std::string Html5Markup(const std::string& markup);

// The start tag with the declarations of its style attribute that the table knows for this tag
// turned back into attributes (appended in the table's order), the style attribute keeping the
// rest or left out when nothing remains. A SPAN reads as the FONT it was made from.
[[nodiscard]] std::string AttributeForm(const std::string& tag);

// The edited tag without the attributes whose CSS form the edit wrote: an attribute of the
// original with a form in the table leaves the edited tag when its style attribute declares every
// property of that form and the original's style did not declare them all (the HTML5 dialogs
// write the form, so the attribute would stand beside it and disagree once one is changed). It
// goes with the blanks before it; every other byte of the edited tag stays.
[[nodiscard]] std::string WithoutRestyledAttributes(const std::string& original,
                                                    const std::string& edited);

// False for an attribute of the tag that HTML5 has neither in HTML nor in CSS (the dialogs
// disable its field on HTML5 pages): table cellpadding, body link colours, embed autostart...
[[nodiscard]] bool HasHtml5Form(const std::string& tagName, const std::string& attribute);
