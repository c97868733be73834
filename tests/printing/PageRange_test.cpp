// Which pages a print job draws.

#include "printing/PageRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row holds the arguments of a ClampPageRange call and the range it has to give. name becomes
// the ending of the test's name, so it must be unique in the table and made of letters, digits or
// underscores.
struct RangeCase {
    const char* name;
    bool chosen;
    int from;
    int to;
    int count;
    PageRange expected;
};

class ClampRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ClampRange, KeepsInsideTheDocument) {
    const RangeCase& c = GetParam();
    const PageRange range = ClampPageRange(c.chosen, c.from, c.to, c.count);
    EXPECT_EQ(range.from, c.expected.from);
    EXPECT_EQ(range.to, c.expected.to);
}

// Both ends are pulled into 1 to count: 5-12 in a layout of 7 pages gives 5-7, and 10-12 gives
// 7-7, so one page is still left. Reversed ends are swapped, and a count of 0 gives 1-1.
INSTANTIATE_TEST_SUITE_P(
    Table, ClampRange,
    testing::Values(RangeCase{"NotChosenIsAll", false, 3, 4, 9, {1, 9}},
                    RangeCase{"Chosen", true, 3, 4, 9, {3, 4}},
                    RangeCase{"ChosenForALongerLayout", true, 5, 12, 7, {5, 7}},
                    RangeCase{"WhollyBeyond", true, 10, 12, 7, {7, 7}},
                    RangeCase{"Zeroes", true, 0, 0, 3, {1, 1}},
                    RangeCase{"Reversed", true, 4, 2, 9, {2, 4}},
                    RangeCase{"NoPagesIsOne", false, 0, 0, 0, {1, 1}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Collated copies repeat the whole range and uncollated ones repeat page by page. The last
// argument turns the order of pages round, so two uncollated copies of 2-3 give 3, 3, 2, 2. Zero
// copies count as one.
TEST(PageSequenceTest, CopiesCollatedOrNot) {
    EXPECT_EQ(PageSequence({2, 4}, 1, true), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(PageSequence({2, 3}, 2, true), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(PageSequence({2, 3}, 2, false), (std::vector<int>{2, 2, 3, 3}));
    EXPECT_EQ(PageSequence({1, 1}, 0, false), (std::vector<int>{1}));
    EXPECT_EQ(PageSequence({2, 4}, 1, true, true), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(PageSequence({2, 3}, 2, true, true), (std::vector<int>{3, 2, 3, 2}));
    EXPECT_EQ(PageSequence({2, 3}, 2, false, true), (std::vector<int>{3, 3, 2, 2}));
}

}  // namespace
