// Every attribute of every table and frame tag written from its table and read back from the
// tag, in double quotes, in single quotes, and with a value holding a double quote (which the
// writer puts in single quotes).

#include "framedialogs/FrameTags.h"
#include "tabledialogs/TableTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct DescriptorCase {
    const char* name;
    const TagDescriptor& (*descriptor)();
};

const TagDescriptor& DataCell() {
    return CellDescriptor("td");
}

const TagDescriptor& HeaderCell() {
    return CellDescriptor("th");
}

// A value each field writes: a choice from its list, a colour code, a number, a text (holding
// a double quote when quoted).
std::string SampleValue(const TagField& field, bool quoted) {
    switch (field.kind) {
        case TagFieldKind::Flag:
            return "1";
        case TagFieldKind::Choice: {
            const std::string choices = field.choices;
            return choices.substr(choices.rfind('|') + 1);
        }
        case TagFieldKind::Colour:
            return "#302010";
        case TagFieldKind::Number:
            return "12";
        case TagFieldKind::File:
        case TagFieldKind::Text:
            return field.written == TagFieldWritten::WhenNumber ? "3px"
                   : quoted                                     ? "a \"b\".html"
                                                                : "a b.html";
    }
    return "";
}

// Every field set; when gives way, the fields another one makes way for are left empty so that
// they are written too.
TagFieldValues Sample(const TagDescriptor& descriptor, bool quoted, bool givesWay) {
    TagFieldValues values;
    for (const TagField& field : descriptor.fields)
        values[field.attribute] = SampleValue(field, quoted);
    for (const TagField& field : descriptor.fields)
        if (*field.unless) (givesWay ? values[field.unless] : values[field.attribute]) = "";
    return values;
}

class EveryAttribute : public testing::TestWithParam<DescriptorCase> {};

TEST_P(EveryAttribute, IsReadBackAsItWasWritten) {
    const TagDescriptor& descriptor = GetParam().descriptor();
    for (const bool givesWay : {false, true}) {
        const TagFieldValues plain = Sample(descriptor, false, givesWay);
        const std::string doubleQuoted = WrittenStartTag(descriptor, plain, ">");
        for (const TagField& field : descriptor.fields) {
            if (plain.at(field.attribute).empty()) continue;
            EXPECT_NE(doubleQuoted.find(field.attribute), std::string::npos)
                << field.attribute << " in " << doubleQuoted;
        }
        EXPECT_EQ(ReadTagFields(doubleQuoted, descriptor), plain) << doubleQuoted;

        std::string singleQuoted = doubleQuoted;
        std::replace(singleQuoted.begin(), singleQuoted.end(), '"', '\'');
        EXPECT_EQ(ReadTagFields(singleQuoted, descriptor), plain) << singleQuoted;

        const TagFieldValues quoted = Sample(descriptor, true, givesWay);
        const std::string withQuotes = WrittenStartTag(descriptor, quoted, ">");
        EXPECT_EQ(ReadTagFields(withQuotes, descriptor), quoted) << withQuotes;
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, EveryAttribute,
                         testing::Values(DescriptorCase{"Table", TableDescriptor},
                                         DescriptorCase{"Row", RowDescriptor},
                                         DescriptorCase{"DataCell", DataCell},
                                         DescriptorCase{"HeaderCell", HeaderCell},
                                         DescriptorCase{"Frameset", FramesetDescriptor},
                                         DescriptorCase{"Frame", FrameDescriptor},
                                         DescriptorCase{"InlineFrame", IFrameDescriptor}),
                         [](const testing::TestParamInfo<DescriptorCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
