#pragma once
// The files of a site folder that a search or a link check reads: every regular file below the
// folder whose name fits one of the patterns, in name order folder by folder. Folders whose name
// starts with a dot (.git, .svn) are not entered. Symbolic links are not followed: one leading
// inside the folder names what the walk reaches by its own name, one leading out of it is
// counted for the caller.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// "*.html;*.htm" -> {"*.html", "*.htm"}: separated by ";" or ",", blanks around each dropped.
[[nodiscard]] std::vector<std::string> SplitFilePatterns(const std::string& patterns);
// Whether the file name (without its folder) fits one of the patterns ("*", "?", "[...]";
// letters compared without regard to case); no patterns fit every name.
[[nodiscard]] bool FileNameFits(const std::string& name, const std::vector<std::string>& patterns);

struct SiteWalkCounts {
    long long linksOutside = 0;    // symbolic links leading out of the folder
    long long unreadableFolders = 0;
};

class SiteFiles {
public:
    SiteFiles(std::string folder, std::vector<std::string> patterns);

    // Calls visit with the path of each file (the folder's path as given, then the names below
    // it); visit returns false to stop. Stops also when stop becomes true. False when the folder
    // itself cannot be read.
    bool Walk(const std::function<bool(const std::string& path)>& visit,
              SiteWalkCounts& counts, const std::atomic<bool>* stop = nullptr) const;

private:
    std::string folder_;
    std::vector<std::string> patterns_;
};
