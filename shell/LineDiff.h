#pragma once
// A line diff of two texts, for showing what a recovered document changed against its file.
// Plain C++: the lines common to both ends are taken off first, then the longest common
// subsequence of the rest, or the whole rest replaced when it is too large to compare.

#include <cstddef>
#include <string>
#include <vector>

struct DiffLine {
    enum Kind { Same, Removed, Added };
    Kind kind;
    std::string text;
};

// The lines of a text; CRLF, CR and LF all end a line, and a last line break adds no line.
std::vector<std::string> SplitLines(const std::string& text);

std::vector<DiffLine> DiffLines(const std::vector<std::string>& before,
                                const std::vector<std::string>& after);

struct DiffCount {
    std::size_t added = 0;
    std::size_t removed = 0;
};
DiffCount CountChanges(const std::vector<DiffLine>& diff);

// A unified diff with `context` lines around each change: "@@ -a,b +c,d @@" headers, then
// lines starting with ' ', '-' or '+'. Empty when nothing differs.
std::vector<std::string> UnifiedDiff(const std::vector<DiffLine>& diff, std::size_t context = 3);
