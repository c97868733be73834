// The edit window's UTF-8 as printing reads it.

#include "printing/EditorText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    const char* utf8;
    // UTF-16 text: the character U+1F600 takes two units here, as it does in a QString.
    const char16_t* expected;
};

class EditorText : public testing::TestWithParam<TextCase> {};

TEST_P(EditorText, ToUnicode) {
    EXPECT_EQ(EditorTextToUnicode(GetParam().utf8), QString::fromUtf16(GetParam().expected));
}

// Bytes that do not form valid UTF-8 are read as Windows-1250 and not dropped. A lone 0xB9 becomes
// "ą", and 0xC5, which would open a two-byte sequence, becomes "Ĺ" when the text ends right after
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorText,
    testing::Values(TextCase{"Ascii", "<p>a</p>\r\n", u"<p>a</p>\r\n"},
                    TextCase{"Polish", "Zażółć", u"Zażółć"},
                    TextCase{"BeyondWindows1250", "п €", u"п €"},
                    TextCase{"BeyondTheBasicPlane", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
                    TextCase{"StrayWindows1250Byte", "\xB9la", u"ąla"},
                    TextCase{"CutSequenceAtTheEnd", "x\xC5", u"xĹ"}, TextCase{"Empty", "", u""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
