// Attribute values written so that the tag stays valid, and nothing else changed.

#include "common/AttributeText.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    const char* name;
    const char* value;
    const char* written;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const QuoteCase& c, std::ostream* os) {
    *os << c.name;
}

// Double quotes are the default. A value holding only double ones is put between single quotes,
// and only when both kinds occur are the double ones written as &quot;. Nothing else is escaped,
// so an existing &amp; is not doubled.
const QuoteCase kQuotes[] = {
    {"PlainValue", "kontakt.html", "\"kontakt.html\""},
    {"EmptyValue", "", "\"\""},
    {"DoubleQuotesOnlyGoBetweenSingle", "alert(\"x\")", "'alert(\"x\")'"},
    {"SingleQuotesStayAsTyped", "alert('x')", "\"alert('x')\""},
    {"BothKindsEscapeTheDoubleOnes", "a\"b'c\"", "\"a&quot;b'c&quot;\""},
    {"EntitiesAndAmpersandsAreNotTouched", "a&amp;b <i>", "\"a&amp;b <i>\""},
};

class QuotedValues : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedValues, KeepTheTagValid) {
    EXPECT_EQ(QuotedAttributeValue(GetParam().value), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Values, QuotedValues, testing::ValuesIn(kQuotes),
                         [](const testing::TestParamInfo<QuoteCase>& info) {
                             return info.param.name;
                         });

// The leading space lets the result be appended straight after a tag name or another attribute.
// The name keeps its case.
TEST(WrittenAttribute, IsSpaceNameEqualsQuotedValue) {
    EXPECT_EQ(WrittenAttribute("onclick", "go(\"a\")"), " onclick='go(\"a\")'");
    EXPECT_EQ(WrittenAttribute("HREF", "a.html"), " HREF=\"a.html\"");
}

}  // namespace
