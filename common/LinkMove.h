#pragma once
// The changes of a site's links that a rename or a move of a file or folder needs: every local
// link of the site's pages that leads to something moved, and every relative link inside the
// moved pages, gets the path that leads to the same file from the page's new place. A link keeps
// its form: relative stays relative, one from the site's root stays so; its query and fragment
// stay as written; it is percent-encoded where it was or where the page's encoding cannot hold
// a character. Nothing is read from the moved place after the move: the plan is made before it.

#include "TextEdits.h"

#include <map>
#include <string>
#include <vector>

struct PathMove {
    std::string from;  // absolute, a file or a folder
    std::string to;
};

struct LinkChange {
    std::size_t start = 0;  // byte offset in the decoded page
    std::size_t length = 0;
    std::string oldText;
    std::string newText;
    long long line = 0;
    long long column = 0;
};

struct PageLinkChanges {
    std::string page;       // where the page is before the move
    std::string pageAfter;  // where it is after it
    std::vector<LinkChange> changes;  // in the order of the text
};

// Where a path is after the move (itself when the move does not touch it).
[[nodiscard]] std::string MovedPath(const std::string& path, const PathMove& move);

// The link text (UTF-8) for a path: characters that would change a link's meaning or end it
// percent-encoded, others as they are; percentAll: every byte beyond ASCII percent-encoded;
// css: also "(", ")", quotes and blanks, which end an unquoted url().
[[nodiscard]] std::string EncodeLinkPath(const std::string& path, bool percentAll, bool css);

// The changes for one page's text (pagePath: where it is before the move).
[[nodiscard]] PageLinkChanges PlanPageLinkChanges(const std::string& pageText,
                                                  const std::string& pagePath,
                                                  const std::string& siteRoot,
                                                  const PathMove& move,
                                                  const std::string& charset);

// The page's changes as edits of its text; false when the text no longer holds the old links
// at their places (it changed since the plan was made).
bool LinkChangeEdits(const PageLinkChanges& page, const std::string& text,
                     std::vector<TextEdit>& edits);

// Writes the changes into the page's file where it is after the move (pageAfter), atomically
// and in its own encoding; false (and nothing written) when it cannot be read, changed since
// the plan or cannot be written.
bool WritePageLinkChanges(const PageLinkChanges& page);

// The changes for every page of the site (the pages' texts from openTexts by real path when
// there, else from disk); pages without changes are left out.
[[nodiscard]] std::vector<PageLinkChanges> PlanSiteLinkChanges(
    const std::string& siteRoot, const PathMove& move,
    const std::map<std::string, std::string>& openTexts);
