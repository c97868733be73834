/*
 * Walks the site's folder page by page, resolves the links of a page and asks the disk whether
 * their targets exist; broken and external links go into the report with their line and column.
 * Page text comes through ReadSiteText, which prefers an open document to the file, so the check
 * sees the editor's text. Two caches live for one run: the kind of each path asked about, and the
 * fragment names of pages, filled both by the walk and by links to pages the walk has not reached
 * yet.
 */
#include "LinkCheck.h"

#include "DocumentEncoding.h"
#include "LinkResolver.h"
#include "PageLinks.h"
#include "SafeRead.h"
#include "SiteFiles.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <set>

const char* const kSitePagePatterns = "*.html;*.htm;*.xhtml;*.shtml;*.php;*.css";

namespace {

// Falls back to the path as given when it cannot be resolved, for instance when the file does not
// exist.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return path;
    return buffer;
}

// UTF-8 bytes of the form 10xxxxxx continue a character; skipping them makes columns count
// characters: C4 85 takes one column, not two.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The names a fragment may point to in each page asked about, read once.
class AnchorCache {
public:
    explicit AnchorCache(const std::map<std::string, std::string>& openTexts)
        : openTexts_(openTexts) {}
    // Null means the names are not known, for a style sheet or an unreadable page; that answer is
    // cached too, so the file is not tried again. A later Put for the same path frees the set
    // returned here, so use the pointer at once.
    const std::set<std::string>* Of(const std::string& path) {
        auto found = cache_.find(path);
        if (found != cache_.end()) return found->second.get();
        std::unique_ptr<std::set<std::string>> anchors;
        std::string text;
        if (!IsStyleSheetName(path) && ReadSiteText(path, openTexts_, text))
            anchors = std::make_unique<std::set<std::string>>(ReadPageLinks(text).anchors);
        return cache_.emplace(path, std::move(anchors)).first->second.get();
    }
    // Takes the names of a page the walk has just parsed, which spares Of a second read.
    void Put(const std::string& path, const std::set<std::string>& anchors) {
        cache_[path] = std::make_unique<std::set<std::string>>(anchors);
    }

private:
    // Held by reference: the map must outlive the cache.
    const std::map<std::string, std::string>& openTexts_;
    std::map<std::string, std::unique_ptr<std::set<std::string>>> cache_;
};

// Setting bit 0x20 folds ASCII case: 'T' (0x54) becomes 't' (0x74).
bool IsTopFragment(const std::string& fragment) {
    if (fragment.empty()) return true;
    if (fragment.size() != 3) return false;
    return (fragment[0] | 0x20) == 't' && (fragment[1] | 0x20) == 'o' && (fragment[2] | 0x20) == 'p';
}

}  // namespace

void LineAndColumn(const std::string& text, std::size_t offset, long long& line,
                   long long& column) {
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    column = 1;
    for (std::size_t i = lineStart; i < offset && i < text.size(); ++i)
        if (!IsContinuation(text[i])) ++column;
}

bool ReadSiteText(const std::string& path, const std::map<std::string, std::string>& openTexts,
                  std::string& text) {
    // The keys are real paths, so a page reached through a symbolic link still finds its open
    // text; with no open documents the path need not be resolved.
    if (!openTexts.empty()) {
        const auto open = openTexts.find(RealPath(path));
        if (open != openTexts.end()) {
            text = open->second;
            return true;
        }
    }
    SafeReadResult read = ReadFileSafely(path, kMaxReadBytes);
    if (!read) return false;
    // Must come before the bytes are moved into the decoder on the next line.
    const FileEncoding encoding = DecideFileEncoding(read.bytes, path);
    text = DecodeFileBytes(std::move(read.bytes), encoding);
    return true;
}

LinkCheckReport CheckSiteLinks(const LinkCheckRequest& request, const std::atomic<bool>* stop,
                               const std::function<void(long long)>& pageDone) {
    LinkCheckReport report;
    std::string root = request.folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    AnchorCache anchors(request.openTexts);
    std::map<std::string, int> exists;  // 0 none, 1 file, 2 folder
    auto kindOnDisk = [&](const std::string& path) {
        auto found = exists.find(path);
        if (found != exists.end()) return found->second;
        struct stat info {};
        // Any failure of stat counts as nothing there; a symbolic link is judged by what it points
        // to.
        const int kind = stat(path.c_str(), &info) != 0 ? 0 : S_ISDIR(info.st_mode) ? 2 : 1;
        exists.emplace(path, kind);
        return kind;
    };
    SiteWalkCounts counts;
    const SiteFiles files(root, SplitFilePatterns(request.patterns.empty() ? kSitePagePatterns
                                                                           : request.patterns));
    report.folderFound = files.Walk(
        [&](const std::string& page) {
            std::string text;
            // An unreadable page is not counted, and the walk goes on.
            if (!ReadSiteText(page, request.openTexts, text)) return true;
            ++report.pages;
            const PageLinks links = ReadPageLinks(text, IsStyleSheetName(page));
            if (!IsStyleSheetName(page)) anchors.Put(page, links.anchors);
            // Lines are counted once for the page, in the order of its links.
            long long line = 1;
            std::size_t lineStart = 0;
            std::size_t counted = 0;
            for (const PageLink& link : links.links) {
                ++report.links;
                // A style sheet's links are relative to the sheet; <base> is no part of it.
                const ResolvedLink resolved = ResolveLink(
                    link.url, page, link.isBase ? std::string() : links.baseHref, root);
                // Such a link has been counted in report.links but is listed nowhere.
                if (resolved.kind == LinkKind::None) continue;
                CheckedLink checked;
                checked.page = page;
                checked.start = link.start;
                checked.length = link.length;
                checked.url = link.written;
                checked.target = resolved.path;
                if (resolved.kind == LinkKind::Local) {
                    const int kind = kindOnDisk(resolved.path);
                    // A link that asks for a folder is also broken when a plain file has that
                    // name.
                    if (kind == 0 || (kind == 1 && resolved.folder)) {
                        checked.fault = LinkFault::MissingFile;
                    } else if (resolved.hasFragment && kind == 1 &&
                               !IsTopFragment(resolved.fragment)) {
                        const std::set<std::string>* names = anchors.Of(resolved.path);
                        // When the names are not known, the fragment gets the benefit of the
                        // doubt.
                        if (names && !names->count(resolved.fragment))
                            checked.fault = LinkFault::MissingAnchor;
                    }
                    // Sound local links leave here, so positions are worked out just for links
                    // that go into the report.
                    if (checked.fault == LinkFault::None) continue;
                }
                // The counters carry over from one reported link to the next and never go back, so
                // the links must come in ascending order of start.
                for (; counted < link.start && counted < text.size(); ++counted)
                    if (text[counted] == '\n') {
                        ++line;
                        lineStart = counted + 1;
                    }
                checked.line = line;
                checked.column = 1;
                for (std::size_t i = lineStart; i < link.start; ++i)
                    if (!IsContinuation(text[i])) ++checked.column;
                (resolved.kind == LinkKind::External ? report.external : report.broken)
                    .push_back(std::move(checked));
            }
            if (pageDone) pageDone(report.pages);
            return !(stop && stop->load());
        },
        counts, stop);
    report.stopped = stop && stop->load();
    return report;
}
