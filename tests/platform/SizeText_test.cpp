// File sizes in the one form the program shows.

#include "platform/SizeText.h"

#include <gtest/gtest.h>

// Counts below 1024 stay whole. 1126 / 1024 is about 1.0996, shown as 1,1. The LL suffix keeps the
// 3 GB product from overflowing int.
TEST(FileSizeText, BytesThenOneDecimalWithAPolishComma) {
    EXPECT_EQ(FileSizeText(0), QStringLiteral("0 B"));
    EXPECT_EQ(FileSizeText(453), QStringLiteral("453 B"));
    EXPECT_EQ(FileSizeText(1023), QStringLiteral("1023 B"));
    EXPECT_EQ(FileSizeText(1126), QStringLiteral("1,1 KB"));
    EXPECT_EQ(FileSizeText(5 * 1024 * 1024 / 2), QStringLiteral("2,5 MB"));
    EXPECT_EQ(FileSizeText(3LL * 1024 * 1024 * 1024), QStringLiteral("3,0 GB"));
}
