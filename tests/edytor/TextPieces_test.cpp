// Line breaks, the way out of UTF-8, the attribute context and the style sheet parts: small
// pieces the engine rests on.
#include <gtest/gtest.h>

#include "AttributeContext.h"
#include "CssSpans.h"
#include "LineBreaks.h"
#include "Utf8Codec.h"

#include "common/TextUtils.h"

#include <string>
#include <vector>

// Feeds short byte strings to the text functions and compares what comes back, so a lost or an
// extra byte fails. Bytes outside ASCII are written as escapes, which keeps the expected values
// independent of the encoding of this source. The attribute cases run from a table, and the style
// sheet spans are first turned into strings by Parts. The tests share no state, so their order is
// free.
TEST(EdytorLineBreaks, DetectsTheFirstBreak) {
    EXPECT_EQ(DetectLineBreak("a\nb\r\n", LineBreak::CRLF), LineBreak::LF);
    EXPECT_EQ(DetectLineBreak("a\r\nb\n", LineBreak::LF), LineBreak::CRLF);
    // Without a break to go by, the second argument comes back. The two checks above pass the
    // opposite kind there, so handing it back blindly would fail them.
    EXPECT_EQ(DetectLineBreak("abc", LineBreak::CRLF), LineBreak::CRLF);
    EXPECT_EQ(DetectLineBreak("", LineBreak::LF), LineBreak::LF);
}

TEST(EdytorLineBreaks, EveryKindBecomesTheStyle) {
    // Holds all three kinds of break and two CRLF in a row. A CRLF counts as one break, so the
    // pair becomes "\n\n", not four breaks, and no empty line is lost.
    const std::string mixed = "a\r\nb\nc\rd\r\n\r\ne";
    EXPECT_EQ(ConvertLineBreaks(mixed, LineBreak::LF), "a\nb\nc\nd\n\ne");
    EXPECT_EQ(ConvertLineBreaks(mixed, LineBreak::CRLF), "a\r\nb\r\nc\r\nd\r\n\r\ne");
    // A CR at the very end has no next character to look at, and is still a break.
    EXPECT_EQ(ConvertLineBreaks("\r", LineBreak::CRLF), "\r\n");
}

TEST(EdytorUtf8Codec, RoundTripsEveryByte) {
    std::string all;
    // Zero is appended after the loop, so it is the last of 256 bytes, and a conversion that
    // stopped at it would return 255. Bytes with no character in Windows-1250, such as 0x81, must
    // come back too.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    all += '\0';
    const std::string utf8 = Utf8FromWin1250(all);
    EXPECT_EQ(Win1250FromUtf8Text(utf8.data(), utf8.size()), all);
}

TEST(EdytorUtf8Codec, ForeignCharactersBecomeReferencesBytesOfTheirOwnStandForThemselves) {
    // The literal is split before b because a hex escape takes in every hex digit after it:
    // "\xB1b" would be read as one number.
    const std::string utf8 =
        "a\xC3\xB1"
        "b\xF0\x9F\x98\x80\xE2\x82\xAC";  // a ñ b 😀 €
    // U+00F1 is 241 and U+1F600 is 128512; neither is in Windows-1250, so they become decimal
    // references. The euro sign is there, as byte 0x80.
    EXPECT_EQ(Win1250FromUtf8Text(utf8.data(), utf8.size()), "a&#241;b&#128512;\x80");
    // A stray Windows-1250 letter, a cut sequence, an over-long form, a surrogate.
    const std::string broken = "\xB3x\xC3 \xC0\xAF \xED\xA0\x80";
    EXPECT_EQ(Win1250FromUtf8Text(broken.data(), broken.size()), broken);
    // References longer than what they replace, then a long run of plain text.
    const std::string many = std::string("\xD0\x9F\xD0\x9F\xE2\x9C\x93") + std::string(40, 'a');
    // The 7 bytes of foreign characters grow to 22, so 47 bytes of input give 62, more than a
    // buffer sized by the input would hold.
    EXPECT_EQ(Win1250FromUtf8Text(many.data(), many.size()),
              "&#1055;&#1055;&#10003;" + std::string(40, 'a'));
}

// The hexadecimal &#x41F; is the same number, 1055, yet stays as typed, while the byte 0xB3 leaves
// as the two UTF-8 bytes of its letter.
TEST(EdytorUtf8Codec, ReferencesOfCharactersTheReplacedTextHeldComeBack) {
    // "П" was there as itself: its reference in the new text is the character again; "&#1056;"
    // was not, and a reference the text held as such stays one.
    EXPECT_EQ(Utf8WithCharactersOf("<b>&#1055;&#1056;&#x41F;\xB3</b>", "\xD0\x9F &#1056;"),
              "<b>\xD0\x9F&#1056;&#x41F;\xC5\x82</b>");
    EXPECT_EQ(Utf8WithCharactersOf("&#1055;", "plain"), "&#1055;");
}

namespace {

// The text in before ends at the caret. The tag is expected in the spelling typed, so "<IMG" gives
// "IMG", and is compared only when a name is expected.
struct ContextCase {
    const char* name;
    std::string before;
    bool expected;
    std::string tag;
};

std::ostream& operator<<(std::ostream& out, const ContextCase& c) {
    return out << c.name;
}

class AttributeContextTest : public ::testing::TestWithParam<ContextCase> {};

TEST_P(AttributeContextTest, Decides) {
    std::string tag;
    EXPECT_EQ(AttributeNameExpected(GetParam().before, tag), GetParam().expected);
    if (GetParam().expected) {
        EXPECT_EQ(tag, GetParam().tag);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edytor, AttributeContextTest,
    ::testing::Values(ContextCase{"SpaceAfterName", "text <table ", true, "table"},
                      ContextCase{"AfterAnAttribute", "<a href=\"x\" ", true, "a"},
                      ContextCase{"TabAfterName", "<IMG\t", true, "IMG"},
                      ContextCase{"InsideQuotedValue", "<a title=\"two ", false, ""},
                      ContextCase{"TagClosed", "<b> ", false, ""},
                      ContextCase{"ClosingTag", "</b ", false, ""},
                      ContextCase{"NoSpaceYet", "<table", false, ""},
                      ContextCase{"PlainText", "a < b ", false, ""},
                      ContextCase{"Comment", "<!-- ", false, ""}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The parts of a style sheet written out as "kind:text" for comparison.
std::vector<std::string> Parts(const std::string& css) {
    // Indexed by the numeric value of the span's part, so the order must follow that enumeration,
    // and a new part needs an entry here.
    static const char* const kNames[] = {"sel", "prop", "val", "comment", "at"};
    std::vector<std::string> out;
    for (const CssSpan& span : CssSpans(css.data(), css.size()))
        out.push_back(std::string(kNames[static_cast<int>(span.part)]) + ":" +
                      css.substr(span.start, span.length));
    return out;
}

}  // namespace

TEST(EdytorCssSpans, RulesDeclarationsAndComments) {
    // Braces, colons, semicolons and the spaces around a part belong to no span, while the space
    // inside "0 2px" stays.
    EXPECT_EQ(
        Parts("p.x, h1 { color: #fff; margin:0 2px } /* k */ a{b:c}"),
        (std::vector<std::string>{"sel:p.x, h1", "prop:color", "val:#fff", "prop:margin",
                                  "val:0 2px", "comment:/* k */", "sel:a", "prop:b", "val:c"}));
}

TEST(EdytorCssSpans, AtRulesAndStrings) {
    // The brace and semicolon inside the quoted string end nothing. The block of @media holds
    // rules, that of @font-face holds declarations directly.
    EXPECT_EQ(Parts("@media print { p { x: \"a;}\" } } @font-face { src: url(a) }"),
              (std::vector<std::string>{"at:@media", "sel:print", "sel:p", "prop:x", "val:\"a;}\"",
                                        "at:@font-face", "prop:src", "val:url(a)"}));
}

TEST(EdytorCssSpans, StyleElementsInHtml) {
    const std::string html =
        "<p>a</p><STYLE type=\"text/css\">p{}</style><stylex>q</stylex><style>r";
    // The last argument says whether the text starts inside a style sheet. Here it does not: STYLE
    // opens one despite its case and attribute, stylex does not, and the unclosed last element
    // runs to the end of the text.
    const std::vector<ByteRange> ranges = StyleSheetRanges(html.data(), html.size(), false);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(html.substr(ranges[0].start, ranges[0].end - ranges[0].start), "p{}");
    EXPECT_EQ(html.substr(ranges[1].start, ranges[1].end - ranges[1].start), "r");
    const std::string tail = "x{y:z}</style><p>";
    const std::vector<ByteRange> inside = StyleSheetRanges(tail.data(), tail.size(), true);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].start, 0u);
    // "x{y:z}" is 6 bytes long, so the range stops right before the closing tag.
    EXPECT_EQ(inside[0].end, 6u);
}
