// The one splitter of style values: every piece between ";", with and without a declaration.

#include "common/StyleDeclarations.h"

#include <gtest/gtest.h>

namespace {

// Semicolons alone decide the pieces: four of them here give five, the last one empty, and an
// empty string gives one. The text keeps its blanks while property and value are trimmed. A colon
// is enough to declare, so ":y" does so with an empty property.
TEST(StyleDeclarations, SplitAtSemicolonsKeepingEveryPiece) {
    const std::vector<StyleDeclaration> list =
        StyleDeclarations(" Color : red;font-size:12pt; x ;:y;");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].text, " Color : red");
    EXPECT_TRUE(list[0].declares);
    EXPECT_EQ(list[0].property, "Color") << "as written";
    EXPECT_EQ(list[0].value, "red");
    EXPECT_EQ(list[1].property, "font-size");
    EXPECT_EQ(list[1].value, "12pt");
    EXPECT_FALSE(list[2].declares) << "no colon";
    EXPECT_EQ(list[2].text, " x ");
    EXPECT_TRUE(list[3].declares);
    EXPECT_EQ(list[3].property, "");
    EXPECT_EQ(list[3].value, "y");
    EXPECT_EQ(list[4].text, "") << "after the last ;";
    EXPECT_FALSE(list[4].declares);

    ASSERT_EQ(StyleDeclarations("").size(), 1u);
    EXPECT_EQ(StyleDeclarations("a:b:c")[0].value, "b:c") << "split at the first colon";
}

}  // namespace
