// The alignment commands: the tag at the caret gets align when the tag definitions list it for
// that tag; otherwise the selection is wrapped in the command's fallback pair.

#include "CommandTesting.h"
#include "common/VadeVeVaruz.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The caret and selection are zero-based character positions in text. The last field tells which
// editor call must have made the change, since the resulting text alone does not show it.
struct AlignCase {
    const char* name;
    const char* id;
    const char* text;
    int caret;
    int selection;
    const char* expected;
    bool replacesTag;  // false: the fallback pair was inserted
};

// Caret positions decide the case. In "<p>one two</p>" position 7 is the "t" of "two", outside any
// tag, so those 3 characters are wrapped. In "<span>x</span>" position 3 lies inside the tag, so
// the pair goes after the tag and the selected character is not wrapped.
const AlignCase kCases[] = {
    {"TagListingAlignGetsIt", "command_aligncenter", "ab <p class=\"x\">text</p> cd", 6, 0,
     "ab <p class=\"x\" align=\"center\">text</p> cd", true},
    {"ExistingAlignIsReplaced", "command_alignjustify", "<div align=left>x</div>", 4, 0,
     "<div align=\"justify\">x</div>", true},
    {"UpperCaseTagNameIsLookedUpInLowerCase", "command_alignleft", "<P>x</P>", 2, 0,
     "<P align=\"left\">x</P>", true},
    {"TagNotListingAlignGetsThePairAfterIt", "command_aligncenter", "<b>bold</b> word", 2, 0,
     "<b><center></center>bold</b> word", false},
    {"UndefinedTagGetsThePairAfterIt", "command_alignright", "<span>x</span>", 3, 1,
     "<span><p align=right></p>x</span>", false},
    {"EndTagGetsThePairAfterIt", "command_aligncenter", "<p>x</u> y", 6, 0,
     "<p>x</u><center></center> y", false},
    {"PlainTextBetweenTagsWrapsSelection", "command_alignright", "<p>one two</p>", 7, 3,
     "<p>one <p align=right>two</p></p>", false},
    {"PlainTextWithoutTagsWrapsSelection", "command_alignleft", "text", 0, 4,
     "<p align=left>text</p>", false},
};

class Alignment : public CommandTest, public testing::WithParamInterface<AlignCase> {
protected:
    // Sets up the three situations the cases need: p and div list align (div in capitals, to show
    // that case does not matter), b is defined without it, and span is not defined at all. EXPECT
    // is used because the fatal ASSERT macros cannot be used in a constructor.
    Alignment() {
        const std::string path = DefinitionsFile();
        EXPECT_TRUE(AddTag(path, "p", "Akapit"));
        EXPECT_TRUE(StoreParameter(path, "p", "class=\"\"", kParameterKindStyle, ""));
        EXPECT_TRUE(StoreParameter(path, "p", "align=\"\"", kParameterKindOther, "Wyrównanie"));
        EXPECT_TRUE(AddTag(path, "div", ""));
        EXPECT_TRUE(StoreParameter(path, "div", "ALIGN=\"\"", kParameterKindOther, ""));
        EXPECT_TRUE(AddTag(path, "b", "Pogrubienie"));
        EXPECT_TRUE(StoreParameter(path, "b", "class=\"\"", kParameterKindStyle, ""));
    }
};

TEST_P(Alignment, SetsTheTagOrWrapsTheSelection) {
    const AlignCase& c = GetParam();
    editor.text = c.text;
    editor.selStart = c.caret;
    editor.selLength = c.selection;
    Run(c.id);
    EXPECT_EQ(editor.text, c.expected);
    // Must be fatal: the next check calls back(), which is undefined on an empty list.
    ASSERT_FALSE(editor.calls.empty());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the recorded call begins with that name.
    EXPECT_EQ(editor.calls.back().rfind(c.replacesTag ? "ReplaceTextArea(" : "InsertHTMLTag(", 0),
              0u)
        << editor.calls.back();
}

// The name field becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Alignment, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AlignCase>& info) {
                             return std::string(info.param.name);
                         });

class AlignmentWithoutDefinitions : public CommandTest {};

// No definitions are stored here, so even p, which takes align in the cases above, gets the
// fallback pair. The missing definitions must not raise a message box either.
TEST_F(AlignmentWithoutDefinitions, AnyTagGetsThePairAfterIt) {
    editor.text = "<p>x</p>";
    editor.selStart = 1;
    Run("command_aligncenter");
    EXPECT_EQ(editor.text, "<p><center></center>x</p>");
    EXPECT_TRUE(boxes.Messages().empty());
}

}  // namespace
