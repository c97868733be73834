/*
 * Turns two texts into line lists, the lists into an edit script, and the script into change
 * counts or unified hunks. SplitLines makes the input of DiffLines, whose result feeds both
 * CountChanges and UnifiedDiff; nothing is shared between the calls. The script keeps both inputs
 * whole and in order: without its Added entries it is the old list, without its Removed ones the
 * new list. The line numbers in the hunk headers rest on that.
 */
#include "shell/LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace {

// Above this many cells the middle is shown as replaced whole.
constexpr std::size_t kMaxCells = 4u * 1024 * 1024;  // 16 MB of table

}  // namespace

// Each break closes a line, even an empty one: "a\r\n\nb" gives "a", "" and "b". An empty text
// gives no lines. The kind of break is not kept, so texts that differ only there compare as equal.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<DiffLine> DiffLines(const std::vector<std::string>& before,
                                const std::vector<std::string>& after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    // Taking head off both bounds keeps the two ends from overlapping. With {a, a} against {a},
    // head is 1 and nothing is left of the second list, so tail stays 0 and one line counts as
    // removed.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t n = before.size() - head - tail;
    const std::size_t m = after.size() - head - tail;

    std::vector<DiffLine> diff;
    diff.reserve(head + tail + n + m);
    for (std::size_t i = 0; i < head; ++i) diff.push_back({DiffLine::Same, before[i]});
    // The table has one row and one column more than the middles have lines. Middles of 2047 lines
    // each need 2048 * 2048 = 4194304 cells, exactly the limit, and are still compared.
    if ((n + 1) * (m + 1) > kMaxCells) {
        for (std::size_t i = 0; i < n; ++i) diff.push_back({DiffLine::Removed, before[head + i]});
        for (std::size_t j = 0; j < m; ++j) diff.push_back({DiffLine::Added, after[head + j]});
    } else {
        // lcs[i][j]: the longest common subsequence of the middles from i and j on.
        std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
            return lcs[i * (m + 1) + j];
        };
        // Runs backwards because a cell needs its neighbours below, to the right and diagonally.
        // Row n and column m stay 0, the value for an exhausted side.
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = before[head + i] == after[head + j]
                               ? at(i + 1, j + 1) + 1
                               : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        // Walks the table forwards and takes equal lines at once. On a tie the removal wins: {x}
        // against {y} gives Removed x, then Added y. Testing j == m first keeps at(i, j + 1) from
        // reading beyond the row.
        while (i < n || j < m) {
            if (i < n && j < m && before[head + i] == after[head + j]) {
                diff.push_back({DiffLine::Same, before[head + i]});
                ++i;
                ++j;
            } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
                // Removals first, as diffs are read.
                diff.push_back({DiffLine::Removed, before[head + i++]});
            } else {
                diff.push_back({DiffLine::Added, after[head + j++]});
            }
        }
    }
    for (std::size_t i = before.size() - tail; i < before.size(); ++i)
        diff.push_back({DiffLine::Same, before[i]});
    return diff;
}

DiffCount CountChanges(const std::vector<DiffLine>& diff) {
    DiffCount count;
    for (const DiffLine& line : diff) {
        if (line.kind == DiffLine::Added) ++count.added;
        if (line.kind == DiffLine::Removed) ++count.removed;
    }
    return count;
}

std::vector<std::string> UnifiedDiff(const std::vector<DiffLine>& diff, std::size_t context) {
    std::vector<std::string> out;
    std::size_t k = 0;
    while (k < diff.size()) {
        // The next change, and the hunk around it until `context` same lines follow twice over.
        std::size_t change = k;
        while (change < diff.size() && diff[change].kind == DiffLine::Same) ++change;
        if (change == diff.size()) break;
        // The test avoids wrapping below zero when a change lies near the top, and k keeps the
        // hunk from reaching into the one before it.
        const std::size_t start = std::max(k, change >= context ? change - context : 0);
        std::size_t end = change;
        std::size_t sameRun = 0;  // same lines at the end of [change, end)
        while (end < diff.size()) {
            if (diff[end].kind == DiffLine::Same) {
                // With a context of 3, six same lines between two changes keep them in one hunk; a
                // seventh ends it.
                if (sameRun == 2 * context) break;  // the next change gets a hunk of its own
                ++sameRun;
            } else {
                sameRun = 0;
            }
            ++end;
        }
        // Cuts the trailing same lines down to the context: a run of 6 with context 3 gives back
        // 3, while a run of 2 at the end of the diff stays whole.
        end -= sameRun - std::min(sameRun, context);
        // Line numbers at the hunk's start.
        std::size_t oldLine = 1, newLine = 1;
        for (std::size_t i = 0; i < start; ++i) {
            if (diff[i].kind != DiffLine::Added) ++oldLine;
            if (diff[i].kind != DiffLine::Removed) ++newLine;
        }
        std::size_t oldCount = 0, newCount = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (diff[i].kind != DiffLine::Added) ++oldCount;
            if (diff[i].kind != DiffLine::Removed) ++newCount;
        }
        // A side without lines names the line before the hunk, so adding two lines to an empty
        // text gives "@@ -0,0 +1,2 @@".
        out.push_back("@@ -" + std::to_string(oldCount ? oldLine : oldLine - 1) + "," +
                      std::to_string(oldCount) + " +" +
                      std::to_string(newCount ? newLine : newLine - 1) + "," +
                      std::to_string(newCount) + " @@");
        for (std::size_t i = start; i < end; ++i) {
            const char mark = diff[i].kind == DiffLine::Same      ? ' '
                              : diff[i].kind == DiffLine::Removed ? '-'
                                                                  : '+';
            out.push_back(mark + diff[i].text);
        }
        // The same lines cut off above are scanned again and can become the leading context of the
        // next hunk. The end lies beyond the change found, so the loop moves on even with a
        // context of 0.
        k = end;
    }
    return out;
}
