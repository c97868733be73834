// The site work of the editor from the command line, for the tests that compare it with an
// independent count and for the benchmark: search, replace, link check and a move that mends
// links, through the same core the editor window uses.
//
//   site-tool search FOLDER TEXT [options]         one line a match: path, line, column, byte
//   site-tool replace FOLDER TEXT REPLACEMENT [options]
//   site-tool links FOLDER                         broken and external links
//   site-tool move SITE FROM TO                    moves and mends the site's links
// options: --regex --case --words --patterns P --threads N --size-limit BYTES --count
// (--count prints only the totals).

#include "common/LinkCheck.h"
#include "common/LinkMove.h"
#include "common/SiteReplace.h"
#include "common/SiteSearch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exit code 2 is kept for wrong arguments, while 1 means that the work itself failed. The text
// goes to stderr so that stdout carries results only.
int Usage() {
    std::fprintf(stderr,
                 "site-tool search FOLDER TEXT [--regex] [--case] [--words] [--patterns P] "
                 "[--threads N] [--size-limit BYTES] [--count]\n"
                 "site-tool replace FOLDER TEXT REPLACEMENT [options]\n"
                 "site-tool links FOLDER\n"
                 "site-tool move SITE FROM TO\n");
    return 2;
}

struct Options {
    SiteSearchRequest request;
    bool countOnly = false;
};

// Reads the options from argv[from] to the end; main has already taken the folder and the texts
// before them. False means an unknown option or one without its value, and main answers with the
// usage text.
bool ReadOptions(int argc, char** argv, int from, Options& options) {
    for (int i = from; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value so that the loop doesn't take it for an option: with --patterns
        // at 4 the value is argv[5] and the loop goes on at 6. With no argument left it returns
        // false, and the chain of tests below falls through to its last else.
        auto next = [&](std::string& value) {
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--regex") options.request.rules.regularExpression = true;
        else if (arg == "--case") options.request.rules.matchCase = true;
        else if (arg == "--words") options.request.rules.wholeWords = true;
        else if (arg == "--count") options.countOnly = true;
        else if (arg == "--patterns" && next(value)) options.request.patterns = value;
        else if (arg == "--threads" && next(value)) options.request.threads = std::strtoul(value.c_str(), nullptr, 10);
        else if (arg == "--size-limit" && next(value)) options.request.sizeLimit = std::strtoull(value.c_str(), nullptr, 10);
        else return false;
    }
    return true;
}

// The totals go to stderr, apart from the match lines on stdout that a script would read.
void PrintCounts(const SiteSearchProgress& p) {
    std::fprintf(stderr,
                 "files %lld matched %lld matches %lld bytes %lld too-large %lld binary %lld "
                 "links-outside %lld unreadable %lld\n",
                 p.filesSearched.load(), p.filesMatched.load(), p.matches.load(),
                 p.bytesSearched.load(), p.skippedTooLarge.load(), p.skippedBinary.load(),
                 p.skippedLinks.load(), p.unreadable.load());
}

// Serves both commands: a null replacement means search only. Otherwise the matching files are
// gathered first and rewritten one by one after RunSiteSearch has returned.
int Search(Options& options, const std::string* replacement) {
    SiteSearchProgress progress;
    // RunSiteSearch needs a stop flag, but nothing here sets it, so a search from the command line
    // runs to its end.
    std::atomic<bool> stop{false};
    std::vector<SiteFileResult> found;
    const SiteSearchOutcome outcome = RunSiteSearch(
        options.request,
        [&](SiteFileResult&& result) {
            if (replacement) {
                // The result is moved into the list because the path and stamp are needed again
                // for ReplaceInFile after the search.
                found.push_back(std::move(result));
                return;
            }
            if (options.countOnly) return;
            // Tab-separated fields: path, line, column, start of the match and its length.
            for (const SiteMatch& m : result.matches)
                std::printf("%s\t%lld\t%lld\t%zu\t%zu\n", result.path.c_str(), m.line, m.column,
                            m.start, m.length);
        },
        progress, stop);
    if (outcome == SiteSearchOutcome::InvalidRules) {
        // The outcome says only that the rules are invalid, so a matcher is built again from the
        // same rules to get the text of the error.
        std::fprintf(stderr, "%s\n", TextMatcher(options.request.rules).Error().c_str());
        return 1;
    }
    if (outcome == SiteSearchOutcome::NoFolder) {
        std::fprintf(stderr, "no such folder\n");
        return 1;
    }
    PrintCounts(progress);
    // With replace, --count only adds this total to the output; the files are still rewritten and
    // listed below.
    if (options.countOnly) std::printf("%lld\n", progress.matches.load());
    if (!replacement) return outcome == SiteSearchOutcome::Finished ? 0 : 1;
    // One matcher is built from the rules and used for all the files.
    const TextMatcher matcher(options.request.rules);
    std::size_t replaced = 0;
    int failed = 0;
    for (const SiteFileResult& result : found) {
        const FileReplaceResult r = ReplaceInFile(result.path, result.stamp, matcher,
                                                  options.request.rules, *replacement);
        // Any outcome but Written counts as a failure of that one file. Its message is printed and
        // the loop goes on, so the other files are still replaced.
        if (r.outcome == FileReplaceOutcome::Written) {
            replaced += r.replaced;
            std::printf("%s\t%zu\n", result.path.c_str(), r.replaced);
        } else {
            ++failed;
            std::fprintf(stderr, "%s\n", r.message.c_str());
        }
    }
    // Each result in the list is one file, so five found with two failures are reported as three
    // files.
    std::fprintf(stderr, "replaced %zu in %zu files\n", replaced, found.size() - failed);
    return failed ? 1 : 0;
}

int Links(const std::string& folder) {
    LinkCheckRequest request;
    request.folder = folder;
    const LinkCheckReport report = CheckSiteLinks(request);
    // The last field is "anchor" when only the anchor is missing, and "file" for any other fault.
    // External links are listed after the broken ones, without this field.
    for (const CheckedLink& link : report.broken)
        std::printf("broken\t%s\t%lld\t%lld\t%s\t%s\n", link.page.c_str(), link.line, link.column,
                    link.url.c_str(), link.fault == LinkFault::MissingAnchor ? "anchor" : "file");
    for (const CheckedLink& link : report.external)
        std::printf("external\t%s\t%lld\t%lld\t%s\n", link.page.c_str(), link.line, link.column,
                    link.url.c_str());
    std::fprintf(stderr, "pages %lld links %lld\n", report.pages, report.links);
    // Broken links don't change the exit code: it is 0 whenever the folder was found, so a script
    // has to look for the "broken" lines.
    return report.folderFound ? 0 : 1;
}

// Works in three steps whose order matters: plan the link changes, rename, write the pages. The
// exit code is 0 only when the rename and every page write succeeded.
int Move(const std::string& site, const std::string& from, const std::string& to) {
    const PathMove move{from, to};
    // The plan is made while the site still has its old layout. After the rename the links to the
    // old place could no longer be followed from the files on disk.
    const std::vector<PageLinkChanges> plan = PlanSiteLinkChanges(site, move, {});
    // A failed rename ends the command before any page is written, so the site stays as it was.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        std::perror("rename");
        return 1;
    }
    int failed = 0;
    for (const PageLinkChanges& page : plan) {
        // The changes of a page are printed before it is written, so a page that then fails has
        // its lines on stdout as well as a "not written" line on stderr.
        for (const LinkChange& change : page.changes)
            std::printf("%s\t%lld\t%lld\t%s\t%s\n", page.pageAfter.c_str(), change.line,
                        change.column, change.oldText.c_str(), change.newText.c_str());
        // The rename is not undone when a page can't be written; the remaining pages are still
        // mended.
        if (!WritePageLinkChanges(page)) {
            ++failed;
            std::fprintf(stderr, "not written: %s\n", page.pageAfter.c_str());
        }
    }
    return failed ? 1 : 0;
}

}  // namespace

// Each command tests its own number of arguments. One that has too few matches no branch and
// reaches the usage text at the end.
int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    Options options;
    if (command == "search" && argc >= 4) {
        options.request.folder = argv[2];
        options.request.rules.text = argv[3];
        if (!ReadOptions(argc, argv, 4, options)) return Usage();
        return Search(options, nullptr);
    }
    if (command == "replace" && argc >= 5) {
        options.request.folder = argv[2];
        options.request.rules.text = argv[3];
        const std::string replacement = argv[4];
        if (!ReadOptions(argc, argv, 5, options)) return Usage();
        // Search tells a replace by the pointer and not by the text, so an empty REPLACEMENT is
        // valid and removes the matches.
        return Search(options, &replacement);
    }
    if (command == "links") return Links(argv[2]);
    // A move takes no options, so the number of arguments must fit exactly.
    if (command == "move" && argc == 5) return Move(argv[2], argv[3], argv[4]);
    return Usage();
}
