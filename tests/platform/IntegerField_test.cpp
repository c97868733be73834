// The number field of the dialogs: digits only, may stay empty, "%" only where allowed.

#include "platform/IntegerField.h"

#include "tests/support/QtApplicationEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registered while the globals are initialised, so it is in place before the tests run; googletest
// owns the object and deletes it.
const testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

TEST(IntegerField, TakesDigitsOnlyAndMayStayEmpty) {
    IntegerField field;
    EXPECT_TRUE(field.isEmpty());
    EXPECT_EQ(field.written(), "");
    // The keys arrive one by one, so a refused character is dropped alone and the digits after it
    // still count.
    QTest::keyClicks(&field, "1a2-3%");
    EXPECT_EQ(field.written(), "123");
    EXPECT_EQ(field.number(), 123);
    field.clear();
    EXPECT_TRUE(field.isEmpty());
}

TEST(IntegerField, TakesAPercentSignAfterTheDigitsWhenAllowed) {
    IntegerField field(nullptr, true);
    // The first "%" has no digit before it and is refused; after "10%" the last 0 is refused
    // because nothing may follow the sign.
    QTest::keyClicks(&field, "%10%0");
    EXPECT_EQ(field.written(), "10%");
    EXPECT_EQ(field.number(), 10);
}

TEST(IntegerField, PresetKeepsWhatTheFieldTakes) {
    IntegerField plain;
    IntegerField percent(nullptr, true);
    const struct {
        const char* preset;
        const char* plain;
        const char* percent;
    } cases[] = {{"88", "88", "88"},   {"88px", "88", "88"},
                 {"50%", "50", "50%"}, {"abc", "", ""},
                 {"", "", ""},         {"12345678901", "123456789", "123456789"}};
    // Both fields are reused without clearing, so a preset has to replace the text of the case
    // before it. Eleven digits are cut to nine, which still fit an int.
    for (const auto& c : cases) {
        plain.setWritten(c.preset);
        percent.setWritten(c.preset);
        EXPECT_EQ(plain.written(), c.plain) << c.preset;
        EXPECT_EQ(percent.written(), c.percent) << c.preset;
    }
}

}  // namespace
