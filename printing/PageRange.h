#pragma once
// Which pages a print job draws, in order. Plain C++.

#include <vector>

struct PageRange {
    int from = 1;  // 1-based, from <= to
    int to = 1;
};

// The pages to print of a document of pageCount (>= 1) pages: all of them unless the user chose a
// range; a chosen range is kept inside the document (it may have been chosen for another layout)
// and put in order.
PageRange ClampPageRange(bool chosen, int from, int to, int pageCount);

// The page numbers to draw for copies of the range. Collated: the whole range once per copy;
// otherwise each page copies times before the next. copies below 1 count as 1. lastFirst: the
// range from its last page back to its first.
std::vector<int> PageSequence(PageRange range, int copies, bool collate, bool lastFirst = false);
