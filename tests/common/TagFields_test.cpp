// A tag's table as writer and reader: when each kind of field is written, how it reads back from
// a tag in either quote style, and the order of the form.

#include "common/TagFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One field for each writing rule the tests need. The string after the fields sets which ones come
// first in the form; a written tag follows the table order instead. The align label is split
// because the "e" after \xBC would be read as part of the escape.
const TagDescriptor kSample{
    "td",
    {
        {"width", TagFieldKind::Number, "&Szeroko\xC5\x9B\xC4\x87"},
        TagField{"height", TagFieldKind::Number, "&Wysoko\xC5\x9B\xC4\x87"}.WhenNumber(),
        TagField{"src", TagFieldKind::File, "&Plik"}.Always(),
        {"background", TagFieldKind::File, "&T\xC5\x82o"},
        TagField{"bgcolor", TagFieldKind::Colour, "&Kolor"}.Unless("background"),
        {"align", TagFieldKind::Choice,
         "&Po\xC5\x82o\xC5\xBC"
         "enie",
         "|Left|Right"},
        {"nowrap", TagFieldKind::Flag, "&Nie zawijaj"},
        TagField{"frameborder", TagFieldKind::Flag, "&Linia"}.WrittenAs("Yes"),
    },
    "nowrap height width",
};

// The values are keyed by attribute, and a field left out of them counts as empty.
struct WriteCase {
    const char* name;
    TagFieldValues values;
    const char* written;
};

class WrittenFields : public testing::TestWithParam<WriteCase> {};

// A plain number is written unless empty, so width "0" stays, while height, marked WhenNumber, is
// dropped for "0" and kept for "2px". The src field appears even when empty, and bgcolor only
// while background has no value.
TEST_P(WrittenFields, FollowTheirRules) {
    EXPECT_EQ(WrittenStartTag(kSample, GetParam().values, ">"), GetParam().written);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, WrittenFields,
    testing::Values(
        WriteCase{"EmptyFormKeepsOnlyTheAlwaysField", {}, "<td src=\"\">"},
        WriteCase{
            "ANotEmptyNumberIsWrittenEvenZero", {{"width", "0"}}, "<td width=\"0\" src=\"\">"},
        WriteCase{"ALeadingNumberOfZeroIsLeftOut", {{"height", "0"}}, "<td src=\"\">"},
        WriteCase{
            "ALeadingNumberIsWrittenAsTyped", {{"height", "2px"}}, "<td height=\"2px\" src=\"\">"},
        WriteCase{"TheColourGivesWayToTheImage",
                  {{"background", "t.gif"}, {"bgcolor", "Red"}},
                  "<td src=\"\" background=\"t.gif\">"},
        WriteCase{"TheColourAlone", {{"bgcolor", "#302010"}}, "<td src=\"\" bgcolor=\"#302010\">"},
        WriteCase{"FlagsBareAndValued",
                  {{"nowrap", "1"}, {"frameborder", "1"}},
                  "<td src=\"\" nowrap frameborder=\"Yes\">"},
        WriteCase{"AQuoteInAValue", {{"src", "a\"b"}}, "<td src='a\"b'>"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Lists only the fields that read as something; the test fills in the others as empty.
struct ReadCase {
    const char* name;
    const char* tag;
    TagFieldValues read;
};

class ReadFields : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFields, GiveTheValuesTheFieldsShow) {
    // ReadTagFields returns an entry for every field of the table, also for those the tag lacks.
    // The maps are compared whole, so a field added to kSample needs an entry here too.
    TagFieldValues expected = {{"width", ""},      {"height", ""},     {"src", ""},
                               {"background", ""}, {"bgcolor", ""},    {"align", ""},
                               {"nowrap", ""},     {"frameborder", ""}};
    // Values come back in the form's terms: "red" as "Red", and a flag that is present as "1". A
    // frameborder of "no" or "0" reads as empty, the same as a missing one.
    for (const auto& [attribute, value] : GetParam().read) expected[attribute] = value;
    EXPECT_EQ(ReadTagFields(GetParam().tag, kSample), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ReadFields,
    testing::Values(
        ReadCase{"DoubleQuotes",
                 "<td width=\"50%\" src=\"a b.html\" align=\"justify\" nowrap>",
                 {{"width", "50%"}, {"src", "a b.html"}, {"align", "justify"}, {"nowrap", "1"}}},
        ReadCase{"SingleQuotesAndBlanks",
                 "<TD WIDTH = '50%' src='a\"b' NoWrap=nowrap>",
                 {{"width", "50%"}, {"src", "a\"b"}, {"nowrap", "1"}}},
        ReadCase{"AColourInItsWrittenForm", "<td bgcolor=red>", {{"bgcolor", "Red"}}},
        ReadCase{"AColourCode", "<td bgcolor='#302010'>", {{"bgcolor", "#302010"}}},
        ReadCase{"AValuedFlagPresentBare", "<td frameborder>", {{"frameborder", "1"}}},
        ReadCase{"AValuedFlagWrittenNo", "<td frameborder=\"no\">", {}},
        ReadCase{"AValuedFlagWrittenZero", "<td frameborder='0'>", {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(TagDescriptor, FormOrderFirstThenTheRestInTableOrder) {
    std::string names;
    // The three names from the descriptor's string come first in that string's order, and are not
    // repeated when the rest follow.
    for (const TagField* field : FormOrder(kSample)) names += std::string(field->attribute) + " ";
    EXPECT_EQ(names, "nowrap height width src background bgcolor align frameborder ");
}

}  // namespace
