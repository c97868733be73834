#include "common/HTMLEdit.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <vector>

#include "common/AttributeText.h"
#include "common/DocumentEncoding.h"
#include "common/DocumentKind.h"
#include "common/TagAttributes.h"
#include "common/TagScan.h"
#include "common/TagMerge.h"
#include "common/TextUtils.h"

namespace {

constexpr auto npos = std::string::npos;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Walks the elements that begin with opening ("<meta", "<link") up to the ">" that closes them
// (not one inside a quoted value), in order, until match accepts one; gives its first and last
// index. A start without ">" ends the walk.
bool FindElement(const std::string& document, const std::string& opening,
                 const std::function<bool(const std::string&)>& match, std::size_t& first,
                 std::size_t& last) {
    const std::string lower = LowerCase(document);
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = lower.find(opening, from);
        if (start == npos) return false;
        const int close = FindTagEnd(document, static_cast<int>(start) + 1);
        if (close < 0) return false;
        const std::size_t end = static_cast<std::size_t>(close) - 1;
        if (match(document.substr(start, end - start + 1))) {
            first = start;
            last = end;
            return true;
        }
        from = end + 1;
    }
}

// An attribute that is absent reads as empty; it must not count as equal to an empty value, or
// a call with an empty value would overwrite an unrelated element.
bool SameValue(const std::string& attribute, const std::string& wanted) {
    return !wanted.empty() && SameText(attribute, wanted);
}

std::string ReplaceElement(const std::string& document, std::size_t first, std::size_t last,
                           const std::string& element) {
    return document.substr(0, first) + element + document.substr(last + 1);
}

// The first start tag of the element ("<head", "<head lang=pl>", any case; not "<header>") at
// or after from in the lower-cased text: the index of its "<", npos when none.
std::size_t FindStartTag(const std::string& lower, const std::string& name,
                         std::size_t from = 0) {
    const std::string opening = "<" + name;
    for (std::size_t at = lower.find(opening, from); at != npos;
         at = lower.find(opening, at + 1)) {
        const std::size_t after = at + opening.size();
        if (after == lower.size()) return at;
        const char c = lower[after];
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n') return at;
    }
    return npos;
}

// The first end tag of the element ("</head>", "</head >") at or after from in the lower-cased
// text: the index of its "<", npos when none; end is set just after its ">".
std::size_t FindEndTag(const std::string& lower, const std::string& name, std::size_t from,
                       std::size_t& end) {
    const std::string opening = "</" + name;
    for (std::size_t at = lower.find(opening, from); at != npos;
         at = lower.find(opening, at + 1)) {
        std::size_t i = at + opening.size();
        while (i < lower.size() &&
               (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '\r' || lower[i] == '\n'))
            ++i;
        if (i < lower.size() && lower[i] == '>') {
            end = i + 1;
            return at;
        }
    }
    return npos;
}

// Walks the tag whose "<" is at index at as FindTagEnd does: the index just after the ">" that
// closes it outside quotes, npos when the text ends first; openQuote is the quote left open then
// (0 when none). A tag without such a ">" would take in whatever is put after it.
std::size_t SettledTagEnd(const std::string& text, std::size_t at, char& openQuote) {
    openQuote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '>') return i + 1;
        if (text[i] != '=') continue;
        std::size_t value = i + 1;
        while (value < text.size() && (text[value] == ' ' || text[value] == '\t' ||
                                       text[value] == '\r' || text[value] == '\n'))
            ++value;
        if (value >= text.size() || (text[value] != '"' && text[value] != '\'')) continue;
        const std::size_t closing = text.find(text[value], value + 1);
        if (closing == npos) {
            openQuote = text[value];
            return npos;
        }
        i = closing;
    }
    return npos;
}

// Just after the ">" of the start tag whose "<" is at index at. A tag that runs to the end of
// the text ("<img src=a.gif", "<html lang=\"pl") gets its closing quote and ">" there first.
std::size_t CloseStartTag(std::string& text, std::size_t at) {
    char openQuote = 0;
    const std::size_t end = SettledTagEnd(text, at, openQuote);
    if (end != npos) return end;
    if (openQuote) text += openQuote;
    text += '>';
    return text.size();
}

// A tag left open at the end of the text would take in whatever is put after it. Text that is
// no tag ("a < b") stays as it is.
void CloseTrailingTag(std::string& text) {
    const std::size_t last = text.rfind('<');
    if (last == npos || last + 1 >= text.size()) return;
    if (std::isalpha(static_cast<unsigned char>(text[last + 1])) || text[last + 1] == '/')
        (void)CloseStartTag(text, last);
}

// Puts the piece at index at; a piece that goes at the end closes a tag left open there first.
// The index where the piece now starts.
std::size_t InsertPiece(std::string& text, std::size_t at, const std::string& piece) {
    if (at < text.size()) {
        text.insert(at, piece);
        return at;
    }
    CloseTrailingTag(text);
    const std::size_t start = text.size();
    text += piece;
    return start;
}

// Where a piece goes before the element's end tag looked for from index from: at its "<", or
// the end of the text without one.
std::size_t BeforeEndTag(const std::string& text, const std::string& name, std::size_t from) {
    std::size_t end = 0;
    const std::size_t at = FindEndTag(LowerCase(text), name, from, end);
    return at == npos ? text.size() : at;
}

// Just after the ">" of the element's first start tag; npos when there is none.
std::size_t AfterStartTag(const std::string& text, const std::string& name) {
    const std::size_t at = FindStartTag(LowerCase(text), name);
    if (at == npos) return npos;
    const int end = FindTagEnd(text, static_cast<int>(at) + 1);
    return end > 0 ? static_cast<std::size_t>(end) : text.size();
}

// Gives the text, in this order, an html start tag, a head start tag, "</head>", a body start
// tag, "</body>" and "</html>", each looked for after the one before it and inserted where it
// is missing; every byte of the text stays. Gives the index just after the head's start tag.
std::size_t MakeSkeleton(std::string& text) {
    std::size_t htmlEnd = 0;
    const std::size_t html = FindStartTag(LowerCase(text), "html");
    if (html == npos) {
        // After a document type declaration, which must stay first.
        std::size_t start = 0;
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first != npos && LowerCase(text.substr(first, 9)) == "<!doctype") {
            const std::size_t close = text.find('>', first);
            if (close != npos) start = close + 1;
        }
        const std::string opening = std::string(start ? "\r\n" : "") + "<html>";
        (void)InsertPiece(text, text.size(), "\r\n</html>");
        text.insert(start, opening + "\r\n");
        htmlEnd = start + opening.size();
    } else {
        htmlEnd = CloseStartTag(text, html);
    }

    std::string lower = LowerCase(text);
    std::size_t body = FindStartTag(lower, "body", htmlEnd);
    std::size_t head = FindStartTag(lower, "head", htmlEnd);
    // A head after the body is not the document's head.
    if (head != npos && body != npos && body < head) head = npos;
    std::size_t headEnd = 0;
    if (head == npos && body == npos) {
        (void)InsertPiece(text, BeforeEndTag(text, "html", htmlEnd), "</body>\r\n");
        const std::string skeleton = "\r\n<head>\r\n</head>\r\n<body>";
        text.insert(htmlEnd, skeleton);
        headEnd = htmlEnd + 8;
        body = htmlEnd + skeleton.size() - 6;
    } else if (head == npos) {
        text.insert(htmlEnd, "\r\n<head>\r\n");
        headEnd = htmlEnd + 8;
        body += 10;
        text.insert(body, "\r\n</head>\r\n");
        body += 11;
    } else {
        headEnd = CloseStartTag(text, head);
        lower = LowerCase(text);
        body = FindStartTag(lower, "body", headEnd);
        std::size_t headCloseEnd = 0;
        const std::size_t headClose = FindEndTag(lower, "head", headEnd, headCloseEnd);
        if (body != npos) {
            if (headClose == npos || headClose > body) {
                text.insert(body, "\r\n</head>\r\n");
                body += 11;
            }
        } else {
            if (headClose == npos) {
                headCloseEnd =
                    InsertPiece(text, BeforeEndTag(text, "html", headEnd), "\r\n</head>") + 9;
            }
            body = InsertPiece(text, headCloseEnd, "\r\n<body>\r\n") + 2;
        }
    }

    const std::size_t bodyEnd = CloseStartTag(text, body);
    lower = LowerCase(text);
    std::size_t bodyCloseEnd = 0;
    if (FindEndTag(lower, "body", bodyEnd, bodyCloseEnd) == npos) {
        bodyCloseEnd =
            InsertPiece(text, BeforeEndTag(text, "html", bodyEnd), "\r\n</body>\r\n") + 9;
        lower = LowerCase(text);
    }
    std::size_t htmlCloseEnd = 0;
    if (FindEndTag(lower, "html", bodyCloseEnd, htmlCloseEnd) == npos)
        (void)InsertPiece(text, text.size(),
                          text.empty() || text.back() != '\n' ? "\r\n</html>" : "</html>");
    return headEnd;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (IsSeparator(c))
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// True when the text read so far shows where the head ends; the search starts at `from`.
bool HeadEnds(const std::string& text, std::size_t from) {
    const std::string lower = LowerCase(text.substr(from));
    return lower.find("</head") != npos || lower.find("<body") != npos;
}

}  // namespace

CurrentTagArea GetTagArea(const std::string& text, int position) {
    CurrentTagArea area;
    if (text.empty() || position < 1 || static_cast<std::size_t>(position) > text.size())
        return area;
    const std::size_t at = static_cast<std::size_t>(position) - 1;

    std::size_t start = npos;
    if (text[at] == '<') {
        start = at;
    } else {
        // The caret may stand just after a closing ">", so the character at the position itself
        // does not end the walk.
        for (std::size_t i = at + 1; i-- > 0;) {
            if (text[i] == '<') {
                start = i;
                break;
            }
            if (text[i] == '>' && i != at) return area;
        }
        if (start == npos) return area;
    }

    const std::size_t end = text[at] == '>' ? at : text.find('>', at);
    if (end == npos) return area;

    area.Start = static_cast<int>(start) + 1;
    area.Length = static_cast<int>(end - start) + 1;
    area.TagText = text.substr(start, end - start + 1);
    const std::size_t nameEnd = area.TagText.find_first_of(" >", 1);
    area.TagName = area.TagText.substr(1, nameEnd - 1);
    return area;
}

int FindTagEnd(const std::string& text, int start) {
    if (start < 1 || static_cast<std::size_t>(start) > text.size()) return -1;
    const TagScanResult scan = ScanTag(text, static_cast<std::size_t>(start));
    return scan.close == TagScanResult::npos ? -1 : static_cast<int>(scan.close) + 1;
}

std::string GetAttribute(const std::string& text, const std::string& name) {
    const bool isTag = !text.empty() && text[0] == '<';
    const std::vector<TagAttributeSpan> list =
        isTag ? ReadTagAttributes(text) : ReadAttributeRun(text);
    const TagAttributeSpan* found = FindTagAttribute(list, name);
    if (!found) return {};
    return found->hasValue ? found->value : "True";
}

std::string SetAttribute(const std::string& tag, const std::string& name,
                         const std::string& value) {
    // Line breaks and tabs separate attributes as spaces do; the copy keeps every index.
    const std::string search = LowerCase(WhitespaceToSpaces(tag));
    const std::string lowerName = LowerCase(name);
    std::string result = tag;

    const std::size_t withValue = search.find(" " + lowerName + "=");
    const std::size_t asFlag = search.find(" " + lowerName + " ");
    bool removedLast = false;  // the attribute ran to the end of the tag, ">" included
    if (withValue != npos) {
        const std::size_t nameStart = withValue + 1;
        const std::size_t valueStart = nameStart + lowerName.size() + 1;
        std::size_t following;  // index of the character right after the value
        if (valueStart < tag.size() && tag[valueStart] == '"') {
            const std::size_t closing = tag.find('"', valueStart + 1);
            following = closing == npos ? tag.size() : closing + 1;
        } else {
            following = search.find(' ', valueStart);
            if (following == npos) following = search.find('>', valueStart);
            if (following == npos) following = tag.size();
        }
        std::size_t removeEnd = std::min(following + 1, tag.size());
        // A CRLF after the value goes as a whole, leaving no lone LF.
        if (removeEnd < tag.size() && tag[removeEnd - 1] == '\r' && tag[removeEnd] == '\n')
            ++removeEnd;
        result.erase(nameStart, removeEnd - nameStart);
        removedLast = removeEnd == tag.size();
    } else if (asFlag != npos) {
        result.erase(asFlag + 1, lowerName.size() + 1);
    }

    // Drops the ">" or, when the removed attribute was the last one, the blank before it. A tag
    // without ">" keeps every character.
    if (removedLast && !result.empty()) {
        const char dropped = result.back();
        result.pop_back();
        // A CRLF before a removed last attribute goes as a whole, leaving no lone CR.
        if (dropped == '\n' && !result.empty() && result.back() == '\r') result.pop_back();
    } else if (!result.empty() && result.back() == '>') {
        result.pop_back();
    }
    return result + " " + lowerName + "=\"" + value + "\">";
}

std::string RelativeLink(const std::string& path, const std::string& base) {
    const std::string wholePath = ReplaceAll(path, "\\", "/", true);
    if (base.empty()) return wholePath;

    const std::vector<std::string> pathParts = SplitPath(path);  // folders, then file
    const std::vector<std::string> baseParts = SplitPath(WithBackslash(base));  // ends with ""
    const std::size_t pathFolders = pathParts.size() - 1;
    const std::size_t baseFolders = baseParts.size() - 1;

    // Linux file names differ by case, so folders match exactly there; a path with a drive
    // letter comes from a case-blind system and matches without regard to case.
    const bool driveLetterPath = path.size() >= 2 && path[1] == ':';
    const auto sameFolder = [driveLetterPath](const std::string& a, const std::string& b) {
        return driveLetterPath ? SameText(a, b) : a == b;
    };
    std::size_t shared = 0;
    while (shared < pathFolders && shared < baseFolders &&
           sameFolder(pathParts[shared], baseParts[shared]))
        ++shared;
    // Every absolute path shares the root; sharing only the root is sharing no folder.
    const bool onlyRoot = shared == 1 && pathParts[0].empty();
    if (shared == 0 || onlyRoot) return wholePath;

    std::string result;
    for (std::size_t i = shared; i < baseFolders; ++i) result += "../";
    std::string rest;
    for (std::size_t i = shared; i < pathParts.size(); ++i) {
        if (i > shared) rest += '/';
        rest += pathParts[i];
    }
    if (result.empty() && !rest.empty() && rest[0] == '/') rest.erase(0, 1);
    return result + rest;
}

std::string GetTitle(const std::string& document) {
    const std::string lower = LowerCase(document);
    const std::size_t open = lower.find("<title>");
    if (open == npos) return {};
    const std::size_t from = open + 7;
    const std::size_t close = lower.find("</title>", from);
    if (close == npos) return {};
    return document.substr(from, close - from);
}

std::string SetTitle(const std::string& document, const std::string& title) {
    const std::string lower = LowerCase(document);
    const std::size_t open = lower.find("<title>");
    if (open != npos) {
        const std::size_t from = open + 7;
        const std::size_t close = lower.find("</title>", from);
        std::string result = document;
        if (close == npos)
            result.insert(from, title);
        else
            result.replace(from, close - from, title);
        return result;
    }
    if (title.empty()) return document;
    const std::size_t head = AfterStartTag(document, "head");
    std::string result = document;
    result.insert(head == npos ? 0 : head, "\r\n <title>" + title + "</title>");
    return result;
}

std::string GetMetaContent(const std::string& document, const std::string& name) {
    std::string content;
    std::size_t first = 0, last = 0;
    FindElement(
        document, "<meta",
        [&](const std::string& tag) {
            if (!SameValue(GetAttribute(tag, "http-equiv"), name) &&
                !SameValue(GetAttribute(tag, "name"), name))
                return false;
            content = GetAttribute(tag, "content");
            return true;
        },
        first, last);
    return content;
}

std::string GetMetaContentBy(const std::string& document, const std::string& attributeName,
                             const std::string& attributeValue) {
    std::string content;
    std::size_t first = 0, last = 0;
    FindElement(
        document, "<meta",
        [&](const std::string& tag) {
            if (!SameValue(GetAttribute(tag, attributeName), attributeValue)) return false;
            content = GetAttribute(tag, "content");
            return true;
        },
        first, last);
    return content;
}

namespace {

// The META element of that kind ("http-equiv" or "name") and value.
bool FindMeta(const std::string& document, const std::string& kind, const std::string& value,
              std::size_t& first, std::size_t& last) {
    const bool byHttpEquiv = SameText(kind, "http-equiv");
    const bool byName = SameText(kind, "name");
    return FindElement(
        document, "<meta",
        [&](const std::string& tag) {
            return (byHttpEquiv && SameValue(GetAttribute(tag, "http-equiv"), value)) ||
                   (byName && SameValue(GetAttribute(tag, "name"), value));
        },
        first, last);
}

// The tag with one attribute set, everything else of it as written (common/TagMerge).
std::string WithAttributeValue(const std::string& tag, const std::string& name,
                               const std::string& value) {
    const std::string before =
        HasTagAttribute(tag, name) ? "<x" + WrittenAttribute(name, AttributeValueOf(tag, name)) + ">"
                                   : std::string("<x>");
    return MergeEditedTag(tag, before, "<x" + WrittenAttribute(name, value) + ">");
}

bool OnlyBlanks(const std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (text[i] != ' ' && text[i] != '\t') return false;
    return true;
}

// Inserts the element as the first one of the head, completing the skeleton when needed.
std::string InsertIntoHead(const std::string& document, const std::string& element) {
    std::string result = document;
    const std::size_t head = MakeSkeleton(result);
    result.insert(head, "\r\n " + element);
    return result;
}

// The content value with its charset parameter set, the rest as written.
std::string ContentWithCharset(const std::string& content, const std::string& charset) {
    const std::vector<TagAttributeSpan> run = ReadAttributeRun(content);
    const TagAttributeSpan* found = FindTagAttribute(run, "charset");
    if (found)
        return content.substr(0, found->nameEnd) + "=" + charset + content.substr(found->end);
    if (content.find_first_not_of(" \t") == npos) return "text/html; charset=" + charset;
    return content + "; charset=" + charset;
}

}  // namespace

std::string SetMeta(const std::string& document, const std::string& kind, const std::string& value,
                    const std::string& content) {
    std::size_t first = 0, last = 0;
    if (FindMeta(document, kind, value, first, last))
        return ReplaceElement(
            document, first, last,
            WithAttributeValue(document.substr(first, last - first + 1), "content", content));
    return InsertIntoHead(document, "<meta " + UpperCase(kind) + "=\"" + value + "\" content=\"" +
                                        content + "\">");
}

std::string RemoveMeta(const std::string& document, const std::string& kind,
                       const std::string& value) {
    std::size_t first = 0, last = 0;
    if (!FindMeta(document, kind, value, first, last)) return document;
    std::size_t from = first;
    std::size_t to = last + 1;
    const std::size_t breakBefore = first == 0 ? npos : document.find_last_of("\r\n", first - 1);
    const std::size_t lineStart = breakBefore == npos ? 0 : breakBefore + 1;
    std::size_t lineEnd = document.find_first_of("\r\n", to);
    if (lineEnd == npos) lineEnd = document.size();
    // An element alone on its line goes with the line.
    if (OnlyBlanks(document, lineStart, first) && OnlyBlanks(document, to, lineEnd)) {
        if (lineEnd < document.size()) {
            to = lineEnd + 1;
            if (document[lineEnd] == '\r' && to < document.size() && document[to] == '\n') ++to;
            from = lineStart;
        } else if (breakBefore != npos) {
            // The last line: its line break before goes instead.
            from = breakBefore;
            if (from > 0 && document[from] == '\n' && document[from - 1] == '\r') --from;
            to = lineEnd;
        }
    }
    return document.substr(0, from) + document.substr(to);
}

std::string SetCharsetDeclaration(const std::string& document, const std::string& charset) {
    std::string text = document;
    bool declared = false;
    std::size_t first = 0, last = 0;
    if (FindElement(
            text, "<meta", [](const std::string& tag) { return HasTagAttribute(tag, "charset"); },
            first, last)) {
        text = ReplaceElement(text, first, last,
                              WithAttributeValue(text.substr(first, last - first + 1), "charset",
                                                 charset));
        declared = true;
    }
    if (FindMeta(text, "http-equiv", "content-type", first, last)) {
        const std::string tag = text.substr(first, last - first + 1);
        text = ReplaceElement(
            text, first, last,
            WithAttributeValue(tag, "content",
                               ContentWithCharset(AttributeValueOf(tag, "content"), charset)));
        declared = true;
    }
    if (declared) return text;
    if (DocumentKindOf(document) == DocumentKind::Html5)
        return InsertIntoHead(document, "<meta charset=\"" + charset + "\">");
    return SetMeta(document, "http-equiv", "Content-Type", "text/html; CHARSET=" + charset);
}

std::string SetHeadLink(const std::string& document, const std::string& relation,
                        const std::string& type, const std::string& address) {
    const std::string element =
        "<link rel=\"" + relation + "\" type=\"" + type + "\" href=\"" + address + "\">";
    std::size_t first = 0, last = 0;
    if (FindElement(
            document, "<link",
            [&](const std::string& tag) { return SameValue(GetAttribute(tag, "rel"), relation); },
            first, last))
        return ReplaceElement(document, first, last, element);

    std::string result = document;
    const std::size_t head = MakeSkeleton(result);
    // The skeleton has "</head>" after the head's start tag, so there is a tag to go before.
    result.insert(result.find('<', head), element + "\r\n");
    return result;
}

std::string EnsureDocumentSkeleton(const std::string& document) {
    std::string text = document;
    (void)MakeSkeleton(text);
    return text;
}

std::string DocumentCharset(const std::string& document) {
    return DeclaredCharset(document);
}

std::string FileCharset(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return {};
    // The declaration may stand anywhere in the head: read until the head has ended.
    std::string head;
    char buffer[1 << 16];
    std::size_t searched = 0;
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        head.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (HeadEnds(head, searched)) break;
        searched = head.size() > 8 ? head.size() - 8 : 0;
    }
    return DeclaredCharset(head);
}
