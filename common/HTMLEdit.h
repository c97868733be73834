#pragma once
// Tag text analysis and head editing. The editor never builds a document tree: these operations
// find fixed strings without regard to case (Windows-1250 rules) and copy pieces of the text,
// keeping everything else byte for byte. Positions are 1-based; line breaks written here are CRLF.

#include <string>

// The tag around a position of a text.
struct CurrentTagArea {
    int Start = 0;        // position of the tag's "<"; 0 when no tag was found
    int Length = 0;       // characters from "<" to ">" inclusive
    std::string TagText;  // the tag as written; empty when no tag was found
    std::string TagName;  // after "<" up to the first space or ">", in its written case ("/a")
};

// The tag around the character at position (callers pass the editor's 0-based caret offset, so
// the character just before the caret is looked at first).
[[nodiscard]] CurrentTagArea GetTagArea(const std::string& text, int position);

// Position of the ">" that closes the tag whose "<" is at position start: a ">" inside a value in
// quotes does not close it (onload="if (a > b) …"). A quote left open counts for nothing, so
// the first ">" closes such a tag. -1 when the tag is not closed.
[[nodiscard]] int FindTagEnd(const std::string& text, int start);

// The value of an attribute (common/TagAttributes: double, single or no quotes, blanks around
// "=" allowed), "True" for a flag, empty when absent. The text is a tag ("<meta ...>") or a run
// of attributes; in a run ";" separates too, so "charset" is read out of a META content value.
[[nodiscard]] std::string GetAttribute(const std::string& text, const std::string& name);

// The tag (ending with ">") with the attribute set to name="value", moved to the end of the tag.
[[nodiscard]] std::string SetAttribute(const std::string& tag, const std::string& name,
                                       const std::string& value);

// The path relative to the base folder with "/" separators; the whole path (with "/") when the
// base is empty or the two share no leading folder. "\" and "/" both separate when parsing.
[[nodiscard]] std::string RelativeLink(const std::string& path, const std::string& base);

// The text between the first "<title>" and the next "</title>"; empty when either is missing.
[[nodiscard]] std::string GetTitle(const std::string& document);
[[nodiscard]] std::string SetTitle(const std::string& document, const std::string& title);

// Content of the first META element whose http-equiv or name value equals name.
[[nodiscard]] std::string GetMetaContent(const std::string& document, const std::string& name);
// Content of the first META element whose attribute attributeName has the value attributeValue.
[[nodiscard]] std::string GetMetaContentBy(const std::string& document,
                                           const std::string& attributeName,
                                           const std::string& attributeValue);
// Sets the content of the META element of that kind ("http-equiv" or "name") and value in
// place (the rest of the element as written: its spelling, its quotes), or inserts one right
// after "<head>" (creating the skeleton when needed).
[[nodiscard]] std::string SetMeta(const std::string& document, const std::string& kind,
                                  const std::string& value, const std::string& content);
// Removes that META element, with the line it stands alone on; no such element: the document.
[[nodiscard]] std::string RemoveMeta(const std::string& document, const std::string& kind,
                                     const std::string& value);
// Sets the character set the document declares, in the form(s) it already uses, in place:
// <meta charset> and the content-type META element. A page declaring none gets <meta charset>
// when it is HTML5, the content-type element otherwise.
[[nodiscard]] std::string SetCharsetDeclaration(const std::string& document,
                                                const std::string& charset);
// Replaces the LINK element with that rel, or inserts one as the first tag of the head.
[[nodiscard]] std::string SetHeadLink(const std::string& document, const std::string& relation,
                                      const std::string& type, const std::string& address);
// The document with html, head and body tags; a tag that is there with attributes or in any
// case counts ("<html lang=pl>"). A missing html element goes after a document type declaration.
[[nodiscard]] std::string EnsureDocumentSkeleton(const std::string& document);

// The character set the head declares, by <meta charset> or by the content-type META element,
// whichever comes first, lower case; empty when none (see DeclaredCharset).
[[nodiscard]] std::string DocumentCharset(const std::string& document);
// The same, read from a file as far as its head goes; empty when the file cannot be read.
[[nodiscard]] std::string FileCharset(const std::string& fileName);
