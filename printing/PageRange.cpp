/*
 * Turns the user's choice into a valid page range, and a range into the flat list of pages to
 * draw.
 */
#include "printing/PageRange.h"

#include <algorithm>

PageRange ClampPageRange(bool chosen, int from, int to, int pageCount) {
    const int last = std::max(pageCount, 1);
    if (!chosen) return {1, last};
    // With 5 pages, a chosen 9 to 2 clamps to 5 to 2 and is swapped to 2 to 5.
    from = std::clamp(from, 1, last);
    to = std::clamp(to, 1, last);
    if (from > to) std::swap(from, to);
    return {from, to};
}

std::vector<int> PageSequence(PageRange range, int copies, bool collate, bool lastFirst) {
    copies = std::max(copies, 1);
    std::vector<int> order;
    for (int page = range.from; page <= range.to; ++page) order.push_back(page);
    if (lastFirst) std::reverse(order.begin(), order.end());
    std::vector<int> pages;
    pages.reserve(order.size() * static_cast<std::size_t>(copies));
    // Pages 1 to 2 in two copies: 1 2 1 2 when collated, else 1 1 2 2.
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            pages.insert(pages.end(), order.begin(), order.end());
    } else {
        for (int page : order) pages.insert(pages.end(), static_cast<std::size_t>(copies), page);
    }
    return pages;
}
