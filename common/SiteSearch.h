#pragma once
// Searching the files of a site folder on worker threads. Each file is read and decoded by the
// same decision as opening a document (DocumentEncoding.h), then searched by the editor's rules
// (TextMatcher.h). Results come file by file as they are found; the counts can be read while
// the search runs. Files above the size limit, binary files (a zero byte in the first 8000
// bytes, unless the file starts with a UTF-16 byte order mark) and symbolic links leading out
// of the folder are skipped and counted.

#include "DocumentEncoding.h"
#include "FileStamp.h"
#include "TextMatcher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SiteSearchRequest {
    std::string folder;
    std::string patterns = "*.html;*.htm;*.css;*.js;*.php";
    MatchRules rules;
    std::uint64_t sizeLimit = 16ull * 1024 * 1024;
    unsigned threads = 0;  // 0: one per processor
    // Texts (UTF-8, as the editor holds them) of documents open in the editor, by the real path
    // of their file: searched instead of the file on disk.
    std::map<std::string, std::string> openTexts;
};

// One match with its place: byte offsets in the decoded text, line and column from 1 (the
// column counts characters), and the line's text (a part of it around the match when the line
// is long) with the match's place in it.
struct SiteMatch {
    std::size_t start = 0;
    std::size_t length = 0;
    long long line = 0;
    long long column = 0;
    std::string lineText;
    std::size_t lineMatchStart = 0;
    std::size_t lineMatchLength = 0;
};

struct SiteFileResult {
    std::string path;
    FileEncoding encoding;
    FileStamp stamp;         // the file when it was read
    bool openDocument = false;  // the text came from the editor, not the disk
    std::vector<SiteMatch> matches;
};

// Counters of a running search, safe to read from any thread.
struct SiteSearchProgress {
    std::atomic<long long> filesSearched{0};
    std::atomic<long long> filesMatched{0};
    std::atomic<long long> matches{0};
    std::atomic<long long> bytesSearched{0};
    std::atomic<long long> skippedTooLarge{0};
    std::atomic<long long> skippedBinary{0};
    std::atomic<long long> skippedLinks{0};
    std::atomic<long long> unreadable{0};
};

enum class SiteSearchOutcome { Finished, Stopped, InvalidRules, NoFolder, MatchFailed };

// Runs the search to its end (or until stop is set) and returns then. found is called for each
// file with at least one match, one call at a time, from the worker threads.
SiteSearchOutcome RunSiteSearch(const SiteSearchRequest& request,
                                const std::function<void(SiteFileResult&&)>& found,
                                SiteSearchProgress& progress, const std::atomic<bool>& stop);

// The places of the matches of a decoded text (as RunSiteSearch reports them); false when
// matching failed.
bool FindSiteMatches(const TextMatcher& matcher, const std::string& text,
                     std::vector<SiteMatch>& matches);

// Whether the first bytes of a file make it a binary file (see above).
[[nodiscard]] bool LooksBinary(const std::string& bytes);
