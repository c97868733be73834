#pragma once
// Checking the local links of a site's pages (PageLinks.h, LinkResolver.h): every link whose
// file or folder does not exist, or whose fragment names no id or <a name> in the page it leads
// to, is a broken link; links of other schemes are listed apart and never fetched. Names on
// disk are compared exactly, as Linux does. "#" and "#top" always lead to the top of a page.

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Pages and style sheets of a site.
extern const char* const kSitePagePatterns;

enum class LinkFault { None, MissingFile, MissingAnchor };

struct CheckedLink {
    std::string page;
    std::size_t start = 0;  // byte offset of the link in the decoded page
    std::size_t length = 0;
    long long line = 0;     // from 1
    long long column = 0;   // from 1, in characters
    std::string url;        // as written
    std::string target;     // the file it leads to (local links)
    LinkFault fault = LinkFault::None;
};

struct LinkCheckReport {
    std::vector<CheckedLink> broken;
    std::vector<CheckedLink> external;
    long long pages = 0;
    long long links = 0;
    bool folderFound = true;
    bool stopped = false;
};

struct LinkCheckRequest {
    std::string folder;
    std::string patterns;  // "" : kSitePagePatterns
    // Texts of documents open in the editor by their real path, read instead of the disk.
    std::map<std::string, std::string> openTexts;
};

[[nodiscard]] LinkCheckReport CheckSiteLinks(const LinkCheckRequest& request,
                                             const std::atomic<bool>* stop = nullptr,
                                             const std::function<void(long long)>& pageDone = {});

// Line and column (from 1, the column in characters) of a byte offset of a text.
void LineAndColumn(const std::string& text, std::size_t offset, long long& line,
                   long long& column);

// The decoded text of a site's file as a search or a check reads it: from the open documents
// when it is one of them, else from disk by the decision of opening; false when unreadable.
bool ReadSiteText(const std::string& path, const std::map<std::string, std::string>& openTexts,
                  std::string& text);
