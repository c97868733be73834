/*
 * Plans and writes the link changes that a moved or renamed file or folder calls for. The plan is
 * made while the files are still at their old paths: each link is resolved from there, and its
 * target and its page are then mapped through the move to work out the new text. Writing reads the
 * page at its new path, so the move on disk has to happen between the two. A change holds the text
 * it replaces, and a page where that text no longer matches is not written.
 */
#include "LinkMove.h"

#include "AtomicFile.h"
#include "DocumentEncoding.h"
#include "HTMLEdit.h"
#include "LinkCheck.h"
#include "LinkResolver.h"
#include "LinkText.h"
#include "PageLinks.h"
#include "SafeRead.h"
#include "SiteFiles.h"

#include <cctype>

namespace {

// The "/" after the prefix keeps "/s/img2" from counting as inside "/s/img". The folder must come
// without a trailing "/", or nothing below it matches.
bool IsUnder(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() &&
                              path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

const char kHex[] = "0123456789ABCDEF";

// Two upper-case hex digits, high half first: 0xC4 gives "%C4".
void AppendPercent(std::string& out, unsigned char byte) {
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// A "%" without two hex digits after it is no escape, as in "100%".
bool HasPercentEscape(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '%' && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return true;
    return false;
}

// Whether the page's encoding holds every character of the text as itself.
bool EncodingHolds(const std::string& text, const std::string& charset) {
    // UTF-8 can write any character, and an empty charset is treated the same way.
    if (charset.empty() || charset == "utf-8") return true;
    FileEncoding encoding;
    encoding.charset = charset;
    // A character the charset lacks does not survive the round trip, so the texts differ.
    return DecodeFileBytes(EncodeFileText(text, encoding), encoding) == text;
}

// Where the path of a written link ends: before its query or fragment.
std::size_t PathEnd(const std::string& written) {
    // In "a.html?x#y" the path ends at 6.
    const std::size_t end = written.find_first_of("?#");
    return end == std::string::npos ? written.size() : end;
}

}  // namespace

// With from "/s/img" and to "/s/pics", "/s/img/a.png" becomes "/s/pics/a.png"; the moved path
// itself becomes exactly move.to.
std::string MovedPath(const std::string& path, const PathMove& move) {
    if (!IsUnder(path, move.from)) return path;
    return move.to + path.substr(move.from.size());
}

// Escapes what would end or change the link: "50%.html" becomes "50%25.html", since a bare "%"
// could be read as an escape. "/" stays, as the input is a whole path, and "&" is left to the
// caller. Bytes from 0x80 up are escaped only with percentAll; the css flag adds the characters
// that could close a url() or a quoted value.
std::string EncodeLinkPath(const std::string& path, bool percentAll, bool css) {
    std::string out;
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        const bool special = u < 0x21 || u == 0x7F || c == '%' || c == '#' || c == '?' ||
                             c == '"' || c == '<' || c == '>' || c == '\\' ||
                             (css && (c == '(' || c == ')' || c == '\''));
        if (special || (percentAll && u >= 0x80)) AppendPercent(out, u);
        else out += c;
    }
    return out;
}

// The page text must be the decoded text that the positions will later be applied to, and siteRoot
// must have no trailing "/" unless it is "/" itself.
PageLinkChanges PlanPageLinkChanges(const std::string& pageText, const std::string& pagePath,
                                    const std::string& siteRoot, const PathMove& move,
                                    const std::string& charset) {
    PageLinkChanges result;
    result.page = pagePath;
    result.pageAfter = MovedPath(pagePath, move);
    const bool pageMoves = result.pageAfter != pagePath;
    const PageLinks links = ReadPageLinks(pageText, IsStyleSheetName(pagePath));
    for (const PageLink& link : links.links) {
        const std::string baseHref = link.isBase ? std::string() : links.baseHref;
        const ResolvedLink resolved = ResolveLink(link.url, pagePath, baseHref, siteRoot);
        if (resolved.kind != LinkKind::Local || resolved.samePage) continue;
        const std::size_t pathEnd = PathEnd(link.written);
        const std::string writtenPath = link.written.substr(0, pathEnd);
        // A link such as "?x=1" has no path to rewrite; file: links are left as written.
        if (writtenPath.empty() || LinkScheme(writtenPath) == "file") continue;
        const bool fromRoot = writtenPath[0] == '/';
        const std::string target = MovedPath(resolved.path, move);
        const bool targetMoves = target != resolved.path;
        // A link from the site's root does not depend on where the page is.
        if (!targetMoves && (fromRoot || !pageMoves)) continue;
        // Links relative to a base follow the base's folder, which moves with what it names.
        const LinkBase base = BaseOfPage(pagePath, baseHref, siteRoot);
        // Without a base, the new link is counted from the folder the page will be in.
        const std::string folder =
            baseHref.empty() ? FolderOfFile(result.pageAfter) : MovedPath(base.folder, move);
        // With a base, moving the page alone changes nothing: the link still starts from the same
        // folder and leads to the same target.
        if (!baseHref.empty() && !targetMoves && folder == base.folder) continue;
        std::string newPath;
        if (fromRoot) {
            // With root "/srv/site" (9 characters), "/srv/site/img/a.png" gives "/img/a.png". For
            // root "/" nothing is cut, as that would lose the leading "/".
            newPath = target.substr(siteRoot == "/" ? 0 : siteRoot.size());
            if (newPath.empty()) newPath = "/";
        } else {
            newPath = target == folder ? "./" : RelativeLink(target, folder);
        }
        if (resolved.folder && (newPath.empty() || newPath.back() != '/')) newPath += '/';
        // Non-ASCII bytes are escaped when the old link already used escapes, which keeps its
        // style, or when the page's charset cannot hold the new name.
        const bool percentAll = HasPercentEscape(writtenPath) || !EncodingHolds(newPath, charset);
        std::string newText = EncodeLinkPath(newPath, percentAll, link.place == LinkPlace::Css);
        // In an attribute "&" starts a character reference, so it is written as "&amp;"; in CSS it
        // stays as it is.
        if (link.place == LinkPlace::Attribute && newText.find('&') != std::string::npos) {
            std::string escaped;
            for (const char c : newText) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
            newText = escaped;
        }
        // Skips links that differ just in how they are escaped, such as "%c4" and "%C4". It comes
        // after the "&" step because writtenPath is still in the page's own spelling.
        if (PercentDecoded(newText) == PercentDecoded(writtenPath)) continue;
        LinkChange change;
        change.start = link.start;
        // Covers the path alone, so the query and fragment stay in the page untouched.
        change.length = pathEnd;
        change.oldText = writtenPath;
        change.newText = newText;
        LineAndColumn(pageText, link.start, change.line, change.column);
        result.changes.push_back(std::move(change));
    }
    return result;
}

std::vector<PageLinkChanges> PlanSiteLinkChanges(
    const std::string& siteRoot, const PathMove& move,
    const std::map<std::string, std::string>& openTexts) {
    std::vector<PageLinkChanges> plan;
    std::string root = siteRoot;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    SiteWalkCounts counts;
    const SiteFiles files(root, SplitFilePatterns(kSitePagePatterns));
    (void)files.Walk(
        [&](const std::string& page) {
            // The page's own encoding decides how a new name may be written in it.
            SafeReadResult read = ReadFileSafely(page, kMaxReadBytes);
            // The file is read even when the page is open in the editor, because the charset is
            // taken from its bytes; the text then comes from the open document.
            if (!read) return true;
            const FileEncoding encoding = DecideFileEncoding(read.bytes, page);
            const std::string charset = encoding.charset;
            std::string text;
            if (!ReadSiteText(page, openTexts, text)) return true;
            PageLinkChanges changes = PlanPageLinkChanges(text, page, root, move, charset);
            if (!changes.changes.empty()) plan.push_back(std::move(changes));
            return true;
        },
        counts);
    return plan;
}

// Stops at the first change whose old text is not found in its place. Edits added before that stay
// in the vector, so on false the caller must discard them.
bool LinkChangeEdits(const PageLinkChanges& page, const std::string& text,
                     std::vector<TextEdit>& edits) {
    for (const LinkChange& change : page.changes) {
        if (text.compare(change.start, change.length, change.oldText) != 0) return false;
        edits.push_back({change.start, change.length, change.newText});
    }
    return true;
}

bool WritePageLinkChanges(const PageLinkChanges& page) {
    // Reads the page where it is after the move; pagePath may no longer exist.
    SafeReadResult read = ReadFileSafely(page.pageAfter, kMaxReadBytes);
    if (!read) return false;
    bool fits = true;
    const FileRewrite rewrite =
        RewriteFileBytes(read.bytes, page.pageAfter, [&](const std::string& text) {
            std::vector<TextEdit> edits;
            fits = LinkChangeEdits(page, text, edits);
            // No edits when one did not fit: a page gets its whole set of changes or none.
            return fits ? edits : std::vector<TextEdit>();
        });
    // The file is replaced only if all the edits fitted and the rewrite reports a change;
    // otherwise the result is false and the file is left alone.
    return fits && rewrite.outcome == RewriteOutcome::Changed &&
           ReplaceFileAtomically(page.pageAfter, rewrite.bytes).ok;
}
