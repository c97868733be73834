#include "printing/PageRange.h"

#include <algorithm>

PageRange ClampPageRange(bool chosen, int from, int to, int pageCount) {
    const int last = std::max(pageCount, 1);
    if (!chosen) return {1, last};
    from = std::clamp(from, 1, last);
    to = std::clamp(to, 1, last);
    if (from > to) std::swap(from, to);
    return {from, to};
}

std::vector<int> PageSequence(PageRange range, int copies, bool collate) {
    copies = std::max(copies, 1);
    std::vector<int> pages;
    pages.reserve(static_cast<std::size_t>(range.to - range.from + 1) * copies);
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = range.from; page <= range.to; ++page) pages.push_back(page);
    } else {
        for (int page = range.from; page <= range.to; ++page)
            for (int copy = 0; copy < copies; ++copy) pages.push_back(page);
    }
    return pages;
}
