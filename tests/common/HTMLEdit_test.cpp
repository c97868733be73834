/*
 * Checks the functions that find and change parts of an HTML text: the tag at the caret,
 * attributes, relative links, the title, the html/head/body skeleton, META and LINK elements and
 * the character set. The functions take the document as a string and return a new string, so an
 * edit is checked by comparing the whole result, and a second edit has to start from what the
 * first returned. Groups of like cases are tables of rows run by one parameterized test.
 * FileCharset alone reads from disk and gets its files in a TempDir.
 */
#include "common/HTMLEdit.h"

#include <fstream>

#include <gtest/gtest.h>

#include "common/TextUtils.h"
#include "tests/support/SkeletonCheck.h"
#include "tests/support/TempDir.h"

namespace {

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    // Serves each row type that has a name field. GoogleTest accepts only letters, digits and
    // underscores in these names, and they must be unique within one table.
    return info.param.name;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on one character after each hit, not after the whole match, so overlapping
    // hits would be counted too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// --- GetTagArea -----------------------------------------------------------------------------

TEST(GetTagArea, EveryCaretInsideAnAnchorStartTagGivesIt) {
    const std::string text = "ab <a href=\"x.html\">link</a> cd";
    // Positions are counted from 1, hence the added 1. In this text the tag runs from 4 to 20, so
    // its length is 20 - 4 + 1 = 17.
    const int open = static_cast<int>(text.find('<')) + 1;
    const int close = static_cast<int>(text.find('>')) + 1;
    // The caret just after "<" passes the "<" itself; just after ">" passes the ">".
    for (int position = open; position <= close; ++position) {
        const CurrentTagArea area = GetTagArea(text, position);
        EXPECT_EQ(area.Start, open) << position;
        EXPECT_EQ(area.Length, close - open + 1) << position;
        EXPECT_EQ(area.TagText, "<a href=\"x.html\">") << position;
        EXPECT_EQ(area.TagName, "a") << position;
    }
}

struct TagAreaRow {
    const char* name;
    std::string text;
    // The number of characters the caret has passed, which is also the 1-based position of the
    // character just before it.
    int position;
    int start;  // 0: no tag
    std::string tagText, tagName;
};

class GetTagAreaTest : public testing::TestWithParam<TagAreaRow> {};

TEST_P(GetTagAreaTest, FindsTheTagAroundThePosition) {
    const auto& row = GetParam();
    const CurrentTagArea area = GetTagArea(row.text, row.position);
    EXPECT_EQ(area.Start, row.start);
    // The length is derived from the expected tag text, so a row without a tag, with its empty
    // text, also demands length 0.
    EXPECT_EQ(area.Length, static_cast<int>(row.tagText.size()));
    EXPECT_EQ(area.TagText, row.tagText);
    EXPECT_EQ(area.TagName, row.tagName);
}

// The character just before the caret decides. In two adjacent three-letter tags position 3 is the
// closing bracket of the first and position 4 the opening bracket of the second. Between tags, or
// with either bracket missing, there is no tag. Positions of 0 or less, or beyond the text (4 in a
// text of 3), give none either. The name runs up to a blank or the closing bracket and keeps its
// case and any slash, so a caller comparing names has to expect "/A" and "br/".
INSTANTIATE_TEST_SUITE_P(
    Rows, GetTagAreaTest,
    testing::Values(TagAreaRow{"PlainTextBetweenTags", "<b>x y</b>", 5, 0, "", ""},
                    TagAreaRow{"CaretJustAfterClosingBracketBeforeText", "<b>x", 3, 1, "<b>", "b"},
                    TagAreaRow{"ClosingTagNameKeepsSlash", "x</A>", 3, 2, "</A>", "/A"},
                    TagAreaRow{"SlashAfterBrBelongsToName", "<br/>", 2, 1, "<br/>", "br/"},
                    TagAreaRow{"NameEndsAtSpace", "<IMG src=a.gif>", 6, 1, "<IMG src=a.gif>",
                               "IMG"},
                    TagAreaRow{"EmptyTagGivesEmptyName", "a<>b", 2, 2, "<>", ""},
                    TagAreaRow{"OpeningBracketOfSecondTag", "<a><b>", 4, 4, "<b>", "b"},
                    TagAreaRow{"ClosingBracketOfFirstTag", "<a><b>", 3, 1, "<a>", "a"},
                    TagAreaRow{"NoClosingBracket", "x <a href", 5, 0, "", ""},
                    TagAreaRow{"NoOpeningBracket", "a href>", 3, 0, "", ""},
                    TagAreaRow{"CaretAtStartOfText", "<a>", 0, 0, "", ""},
                    TagAreaRow{"NegativePosition", "<a>", -1, 0, "", ""},
                    TagAreaRow{"PositionPastTheEnd", "<a>", 4, 0, "", ""},
                    TagAreaRow{"EmptyText", "", 1, 0, "", ""}),
    RowName<TagAreaRow>);

// --- GetAttribute ---------------------------------------------------------------------------

struct AttributeRow {
    const char* name;
    std::string text, attribute, expected;
};

class GetAttributeTest : public testing::TestWithParam<AttributeRow> {};

TEST_P(GetAttributeTest, ReadsTheValue) {
    const auto& row = GetParam();
    // The result cannot tell an absent attribute from one with an empty value: the absent one
    // gives an empty string. An attribute without a value gives "True".
    EXPECT_EQ(GetAttribute(row.text, row.attribute), row.expected);
}

// The text may be a tag, the content value of a META element or a bare run of attributes. A name
// has to match as a whole, without regard to case: "border" must skip "bordercolor". A semicolon
// separates names in a content value such as "text/html;charset=UTF-8", but inside a tag's quoted
// value it is plain text, so the charset in the onclick row is not found. Either kind of quote may
// hold the other kind, a bracket or blanks, and an unclosed quote runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetAttributeTest,
    testing::Values(
        AttributeRow{"QuotedValueWithSpace", "<img src=\"my picture.gif\" width=10>", "src",
                     "my picture.gif"},
        AttributeRow{"UnquotedNameInOtherCase", "<img src=a.gif width=10>", "WIDTH", "10"},
        AttributeRow{"AbsentAttribute", "<img src=a.gif>", "alt", ""},
        AttributeRow{"NameIsNotPartOfLongerName", "<table bordercolor=red border=1>", "border",
                     "1"},
        AttributeRow{"PrefixOfLongerNameIsSkipped", "<a hreflang=pl href=x>", "href", "x"},
        AttributeRow{"FlagBeforeBracket", "<td nowrap>", "nowrap", "True"},
        AttributeRow{"FlagBeforeSpace", "<td nowrap align=left>", "nowrap", "True"},
        AttributeRow{"CharsetAfterSemicolonAndSpace", "text/html; charset=iso-8859-2", "charset",
                     "iso-8859-2"},
        AttributeRow{"CharsetRightAfterSemicolon", "text/html;charset=UTF-8", "charset", "UTF-8"},
        AttributeRow{"ValueKeepsItsCase", "<A HREF=\"Index.HTML\">", "href", "Index.HTML"},
        AttributeRow{"QuotedValueHoldsBracket", "<a title=\"a > b\" href=x>", "title", "a > b"},
        AttributeRow{"UnterminatedQuoteRunsToEnd", "<a href=\"abc", "href", "abc"},
        AttributeRow{"SingleQuotes", "<meta name='keywords' content='a, b'>", "content", "a, b"},
        AttributeRow{"SingleQuotesHoldDouble", "<a title='say \"hi\"'>", "title", "say \"hi\""},
        AttributeRow{"BlanksAroundEquals", "<meta name = \"author\"  content =\tJan>", "content",
                     "Jan"},
        AttributeRow{"QuotedCharsetInContent", "text/html; charset=\"utf-8\"", "charset", "utf-8"},
        AttributeRow{"SemicolonInTagValueIsText", "<a onclick=\"a();charset=x\">", "charset", ""},
        AttributeRow{"RunOfAttributes", " color=\"red\" font-size='12pt'", "font-size", "12pt"},
        AttributeRow{"NameEndsText", "<a href", "href", "True"},
        AttributeRow{"LineBreakBeforeName", "<a\r\nhref=x>", "href", "x"},
        AttributeRow{"TabEndsUnquotedValue", "<a href=x\tclass=y>", "href", "x"},
        AttributeRow{"EmptyText", "", "href", ""}),
    RowName<AttributeRow>);

// --- SetAttribute ---------------------------------------------------------------------------

struct SetAttributeRow {
    const char* name;
    std::string tag, attribute, value, expected;
};

class SetAttributeTest : public testing::TestWithParam<SetAttributeRow> {};

TEST_P(SetAttributeTest, MovesTheAttributeToTheEnd) {
    const auto& row = GetParam();
    // The old attribute is taken out and the new one written last, in double quotes, so the order
    // of the attributes changes whenever the old one was not the last.
    EXPECT_EQ(SetAttribute(row.tag, row.attribute, row.value), row.expected);
}

// One blank goes away with the removed attribute: with three before it and two after it, four
// remain. A CR LF pair beside it counts as one blank. The name is written in lower case even when
// it is passed as "ALIGN". A longer name such as "valign" is left alone and the new attribute is
// added beside it. A tag without its closing bracket gets one, and no character of the other
// attributes may be lost in doing so.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetAttributeTest,
    testing::Values(
        SetAttributeRow{"QuotedFirstOfTwo", "<p align=\"center\" class=x>", "align", "left",
                        "<p class=x align=\"left\">"},
        SetAttributeRow{"UnquotedFirstOfTwo", "<p align=center class=x>", "align", "left",
                        "<p class=x align=\"left\">"},
        SetAttributeRow{"QuotedLast", "<p class=x align=\"center\">", "align", "left",
                        "<p class=x align=\"left\">"},
        SetAttributeRow{"UnquotedLast", "<p class=x align=center>", "align", "left",
                        "<p class=x align=\"left\">"},
        SetAttributeRow{"Absent", "<p class=x>", "align", "right", "<p class=x align=\"right\">"},
        SetAttributeRow{"NoAttributes", "<p>", "align", "left", "<p align=\"left\">"},
        SetAttributeRow{"NameInUpperCase", "<P ALIGN=CENTER>", "ALIGN", "left",
                        "<P align=\"left\">"},
        SetAttributeRow{"SpacingOfOthersStays", "<td  width=5   align=center  id=a>", "align",
                        "left", "<td  width=5    id=a align=\"left\">"},
        SetAttributeRow{"LongerNameUntouched", "<td valign=top>", "align", "left",
                        "<td valign=top align=\"left\">"},
        SetAttributeRow{"FlagFollowedBySpace", "<td nowrap align=left>", "nowrap", "x",
                        "<td align=left nowrap=\"x\">"},
        SetAttributeRow{"LineBreakBeforeLast", "<p class=x\r\nalign=center>", "align", "left",
                        "<p class=x align=\"left\">"},
        SetAttributeRow{"LineBreakAfterValue", "<td align=center\r\nclass=x>", "align", "left",
                        "<td class=x align=\"left\">"},
        SetAttributeRow{"UnterminatedQuote", "<p align=\"center", "align", "left",
                        "<p align=\"left\">"},
        SetAttributeRow{"EqualsEndsTag", "<p align=", "align", "left", "<p align=\"left\">"},
        SetAttributeRow{"UnclosedTagKeepsEveryCharacter", "<img src=a.gif", "lang", "pl",
                        "<img src=a.gif lang=\"pl\">"},
        SetAttributeRow{"UnclosedTagEndingInTheAttribute", "<img lang=en src=a.gif", "src", "b",
                        "<img lang=en src=\"b\">"}),
    RowName<SetAttributeRow>);

// --- RelativeLink ---------------------------------------------------------------------------

struct LinkRow {
    const char* name;
    // The base is a folder, not a file, and may end with a separator or not.
    std::string path, base, expected;
};

class RelativeLinkTest : public testing::TestWithParam<LinkRow> {};

TEST_P(RelativeLinkTest, MakesTheLink) {
    const auto& row = GetParam();
    EXPECT_EQ(RelativeLink(row.path, row.base), row.expected);
}

// Folders are compared as whole names: "www2" and "www" share only "/home/u", so the link climbs
// one level and gives "../www2/a.gif". Case is ignored only for paths with a drive letter. When
// nothing but the root is shared, or the drives differ, the full path comes back. The result has
// forward slashes in each case, even with an empty base, where nothing else is changed.
INSTANTIATE_TEST_SUITE_P(
    Rows, RelativeLinkTest,
    testing::Values(
        LinkRow{"SiblingFolder", "/home/u/www/img/a.gif", "/home/u/www/site", "../img/a.gif"},
        LinkRow{"FolderBelowBase", "/home/u/www/img/a.gif", "/home/u/www", "img/a.gif"},
        LinkRow{"BaseWithTrailingSlash", "/home/u/www/img/a.gif", "/home/u/www/", "img/a.gif"},
        LinkRow{"FileInBase", "/home/u/www/a.gif", "/home/u/www", "a.gif"},
        LinkRow{"TwoLevelsUp", "/home/u/a.gif", "/home/u/www/site", "../../a.gif"},
        LinkRow{"NamePrefixIsNoSharedFolder", "/home/u/www2/a.gif", "/home/u/www", "../www2/a.gif"},
        LinkRow{"LinuxFoldersDifferingInCaseAreOtherFolders", "/home/u/WWW/Img/A.gif",
                "/home/u/www", "../WWW/Img/A.gif"},
        LinkRow{"DriveLetterFoldersComparedWithoutCase", "C:\\WWW\\Img\\A.gif", "c:\\www",
                "Img/A.gif"},
        LinkRow{"OnlyRootShared", "/srv/img/a.gif", "/home/u/www", "/srv/img/a.gif"},
        LinkRow{"MixedSeparators", "/home/u\\www/img\\a.gif", "/home/u/www", "img/a.gif"},
        LinkRow{"EmptyBase", "C:\\www\\img\\a.gif", "", "C:/www/img/a.gif"},
        LinkRow{"WindowsSibling", "C:\\www\\img\\a.gif", "C:\\www\\site", "../img/a.gif"},
        LinkRow{"WindowsBelow", "C:\\www\\img\\a.gif", "C:\\www", "img/a.gif"},
        LinkRow{"OtherDrive", "D:\\img\\a.gif", "C:\\www", "D:/img/a.gif"},
        LinkRow{"RelativePathUnrelated", "a.gif", "/home/u", "a.gif"}),
    RowName<LinkRow>);

// --- Title ----------------------------------------------------------------------------------

TEST(GetTitle, ReadsBetweenTagsOrNothing) {
    EXPECT_EQ(GetTitle("<html><TITLE>Strona</Title></html>"), "Strona");
    // Without the closing tag the end of the title is unknown, so nothing is returned instead of
    // the rest of the document.
    EXPECT_EQ(GetTitle("<title>Strona"), "");
    // The closing tag is searched for after the opening one; a stray one earlier must not give a
    // negative length.
    EXPECT_EQ(GetTitle("</title><title>a</title>"), "a");
    EXPECT_EQ(GetTitle("<html></html>"), "");
}

struct TitleRow {
    const char* name;
    std::string document, title, expected;
};

class SetTitleTest : public testing::TestWithParam<TitleRow> {};

TEST_P(SetTitleTest, SetsTheTitle) {
    const auto& row = GetParam();
    EXPECT_EQ(SetTitle(row.document, row.title), row.expected);
}

// An existing title keeps the spelling of its tags. If its closing tag is missing, the new text
// goes right after the opening tag and the old text stays, giving "NewOld", since there is no
// telling where the old title ended. Without a head the title is put at the very start; no
// skeleton is built here, unlike in SetMeta. An empty title clears an existing element but never
// adds a new one.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetTitleTest,
    testing::Values(
        TitleRow{"ReplacesExisting", "<head><TITLE>Old</TITLE></head>", "New",
                 "<head><TITLE>New</TITLE></head>"},
        TitleRow{"EmptyTitleClearsExisting", "<title>Old</title>", "", "<title></title>"},
        TitleRow{"NoClosingTagInsertsAfterOpening", "<title>Old", "New", "<title>NewOld"},
        TitleRow{"InsertedAfterHead", "<html><HEAD></HEAD></html>", "T",
                 "<html><HEAD>\r\n <title>T</title></HEAD></html>"},
        TitleRow{"NoHeadInsertsAtStart", "<p>x</p>", "T", "\r\n <title>T</title><p>x</p>"},
        TitleRow{"EmptyTitleWithoutTitleChangesNothing", "<head></head>", "", "<head></head>"}),
    RowName<TitleRow>);

// --- EnsureDocumentSkeleton -----------------------------------------------------------------

struct SkeletonRow {
    const char* name;
    std::string document, expected;
};

class SkeletonTest : public testing::TestWithParam<SkeletonRow> {};

TEST_P(SkeletonTest, AddsWhatIsMissing) {
    const auto& row = GetParam();
    // The whole text is compared, so the line breaks around inserted tags are part of what is
    // fixed here.
    EXPECT_EQ(EnsureDocumentSkeleton(row.document), row.expected);
}

// Only what is missing is added; present tags keep their case and attributes, and a complete
// document comes back unchanged. Tag names have to match whole, so "header" does not pass for
// "head". A head that comes after the body does not count, and a new one is put before the body.
// The html tag goes after a doctype, never before it. A start tag cut off by the end of the text
// first gets its closing bracket, as otherwise the added tags would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Rows, SkeletonTest,
    testing::Values(SkeletonRow{"BareFragment", "x",
                                "<html>\r\n<head>\r\n</head>\r\n<body>\r\nx\r\n</body>\r\n</html>"},
                    SkeletonRow{"EmptyDocument", "",
                                "<html>\r\n<head>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>"},
                    SkeletonRow{"BodyWithoutHead", "<HTML><BODY>x</BODY></HTML>",
                                "<HTML>\r\n<head>\r\n\r\n</head>\r\n<BODY>x</BODY></HTML>"},
                    SkeletonRow{"HeadWithoutBody", "<html><head></head>x</html>",
                                "<html><head></head>\r\n<body>\r\nx\r\n</body>\r\n</html>"},
                    SkeletonRow{"CompleteUnchanged", "<Html><Head></Head><Body></Body></Html>",
                                "<Html><Head></Head><Body></Body></Html>"},
                    SkeletonRow{"TagsWithAttributesCount",
                                "<HTML lang=pl><head profile=x></head><body class=a></body>",
                                "<HTML lang=pl><head profile=x></head><body class=a></body>\r\n</html>"},
                    SkeletonRow{"HeadAfterHtmlWithAttributes",
                                "<html lang=\"pl\"><body>x</body></html>",
                                "<html lang=\"pl\">\r\n<head>\r\n\r\n</head>\r\n<body>x</body></html>"},
                    SkeletonRow{"HeaderIsNoHead", "<html><header>x</header></html>",
                                "<html>\r\n<head>\r\n</head>\r\n<body><header>x</header></body>\r\n</html>"},
                    SkeletonRow{"HtmlGoesAfterTheDoctype", "<!DOCTYPE html>\r\n<p>x",
                                "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n</head>\r\n<body>\r\n\r\n<p>x\r\n"
                                "</body>\r\n</html>"},
                    SkeletonRow{"NoClosingHtmlAppends", "<html>x",
                                "<html>\r\n<head>\r\n</head>\r\n<body>x</body>\r\n</html>"},
                    SkeletonRow{"NoClosingHeadAppends", "<html><head>x",
                                "<html><head>x\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>"},
                    SkeletonRow{"UnclosedTagGetsItsEnd", "<html lang=pl",
                                "<html lang=pl>\r\n<head>\r\n</head>\r\n<body></body>\r\n</html>"},
                    SkeletonRow{"HeadAfterBodyIsNoHead", "<html><body>x</body><head>y</head></html>",
                                "<html>\r\n<head>\r\n\r\n</head>\r\n<body>x</body><head>y</head></html>"}),
    RowName<SkeletonRow>);

// Texts the fuzz target found, and their kin: whatever the text, the skeleton and what the head
// functions insert into it come out whole and in order.
TEST(Skeleton, AnyTextGetsAWellFormedOne) {
    // The explicit length 6 keeps the NUL after the five characters; built from the literal alone,
    // the string would end before it.
    const std::string texts[] = {
        std::string("<html\0", 6), "<head", "<body", "<html", "<HTML LANG=\"pl",
        "<html><head>", "<head><body", "<body><head></head>", "</html><html>", "</body>x",
        "<html\r\n<head>", "<head a=\"x>y\">t", "<html><head></head><body>", "a <b",
        "<!DOCTYPE html><head", "<html a=\"</html>\"><body", "x<html/\xab<\xff\xffc",
        "<html><head\n=\">\"", "+<html>x<head>t<metai\nN\xe8"};
    for (const std::string& text : texts) {
        // All texts run in one test, so the trace is what tells which of them failed.
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsWellFormedSkeleton(EnsureDocumentSkeleton(text)));
        // SetMeta and SetHeadLink supply a missing skeleton themselves, so they get the raw text
        // and not the result of the line above.
        EXPECT_TRUE(IsWellFormedSkeleton(SetMeta(text, "name", "author", "J")));
        EXPECT_TRUE(IsWellFormedSkeleton(SetHeadLink(text, "stylesheet", "text/css", "a.css")));
    }
    // The head's own ">" is found past a quoted one, so the element goes after the whole tag.
    EXPECT_NE(SetMeta("<html><head a=\"x>y\"></head><body></body></html>", "name", "n", "c")
                  .find("<head a=\"x>y\">\r\n <meta NAME=\"n\""),
              std::string::npos);
}

// --- META elements --------------------------------------------------------------------------

struct MetaReadRow {
    const char* name;
    // The key is compared with the name as well as with the http-equiv attribute.
    std::string document, key, expected;
};

class GetMetaContentTest : public testing::TestWithParam<MetaReadRow> {};

TEST_P(GetMetaContentTest, ReadsTheContent) {
    const auto& row = GetParam();
    EXPECT_EQ(GetMetaContent(row.document, row.key), row.expected);
}

// An element cut off by the end of the text is not read, so even its complete attributes give
// nothing. An empty key finds nothing, although an element with neither name nor http-equiv would
// seem to match it. The walk goes on past elements that do not match, and a bracket in a quoted
// content does not end the element.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetMetaContentTest,
    testing::Values(
        MetaReadRow{"ByHttpEquivWithoutCase",
                    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html\">", "content-type",
                    "text/html"},
        MetaReadRow{"ByName", "<meta name=author content=\"Jan K\">", "Author", "Jan K"},
        MetaReadRow{"LaterElementMatches",
                    "<meta name=a content=1>\r\n<meta\r\nname=b\r\ncontent=2>", "b", "2"},
        MetaReadRow{"SingleQuotesAndBlanksAroundEquals",
                    "<meta name = 'keywords' content='a, b'>", "keywords", "a, b"},
        MetaReadRow{"BracketInsideQuotedContent",
                    "<meta name=d content=\"a > b\"><meta name=e content=2>", "d", "a > b"},
        MetaReadRow{"UnclosedElementEndsWalk", "<meta name=a content=1", "a", ""},
        MetaReadRow{"NoMatch", "<meta name=a content=1>", "b", ""},
        MetaReadRow{"EmptyKeyMatchesNothing", "<meta content=1>", "", ""}),
    RowName<MetaReadRow>);

TEST(GetMetaContentBy, MatchesTheGivenAttribute) {
    // Both elements hold the same key apart from its case but under different attributes, so a
    // search that ignored the attribute asked for would return "A" both times.
    const std::string doc =
        "<meta name=\"og:title\" content=\"A\"><meta property=\"OG:Title\" content=\"B\">";
    EXPECT_EQ(GetMetaContentBy(doc, "property", "og:title"), "B");
    EXPECT_EQ(GetMetaContentBy(doc, "name", "og:title"), "A");
    // No element has this attribute at all, and the result is empty, as for a value that is not
    // found.
    EXPECT_EQ(GetMetaContentBy(doc, "lang", "pl"), "");
}

struct SetMetaRow {
    const char* name;
    // The kind is the name of the attribute that identifies the element, the value is what that
    // attribute has to hold, and the content is what gets written.
    std::string document, kind, value, content, expected;
};

class SetMetaTest : public testing::TestWithParam<SetMetaRow> {};

TEST_P(SetMetaTest, ReplacesOrInserts) {
    const auto& row = GetParam();
    EXPECT_EQ(SetMeta(row.document, row.kind, row.value, row.content), row.expected);
}

// A found element changes in its content only: order, spelling, quotes and a closing slash stay,
// and an unquoted content gets double quotes. SetAttribute, in contrast, would move the attribute
// to the end. The kind has to agree, so a "refresh" under name does not stand in for one under
// http-equiv, and a second element is inserted. A new element goes right after the head's start
// tag with its kind in upper case. An element cut off by the end of the text is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetMetaTest,
    testing::Values(
        SetMetaRow{"InsertedAfterHeadKindUpperCase", "<html><head></head><body></body></html>",
                   "name", "author", "Jan",
                   "<html><head>\r\n <meta NAME=\"author\" content=\"Jan\"></head><body></body>"
                   "</html>"},
        SetMetaRow{"ContentReplacedInPlaceSpellingKept",
                   "<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"x\"></head></html>",
                   "http-equiv", "content-type", "text/html; charset=iso-8859-2",
                   "<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                   "charset=iso-8859-2\"></head></html>"},
        SetMetaRow{"SingleQuotesFoundAndKept",
                   "<head><meta name = 'keywords' content='a, b' /></head>", "name", "KeyWords",
                   "c", "<head><meta name = 'keywords' content='c' /></head>"},
        SetMetaRow{"OtherKindNotReplaced",
                   "<html><head><meta name=refresh content=5></head><body></body></html>",
                   "http-equiv", "refresh", "10",
                   "<html><head>\r\n <meta HTTP-EQUIV=\"refresh\" content=\"10\"><meta "
                   "name=refresh content=5></head><body></body></html>"},
        SetMetaRow{"EmptyContentKept", "<html><head><meta name=k content=a></head></html>", "name",
                   "k", "", "<html><head><meta name=k content=\"\"></head></html>"},
        SetMetaRow{"UnclosedElementEndsWalk", "<html><head></head><body></body></html><meta name=k",
                   "name", "k", "v",
                   "<html><head>\r\n <meta NAME=\"k\" content=\"v\"></head><body></body>"
                   "</html><meta name=k"},
        SetMetaRow{"FragmentGetsSkeleton", "x", "name", "k", "v",
                   "<html>\r\n<head>\r\n <meta NAME=\"k\" content=\"v\">\r\n</head>\r\n<body>"
                   "\r\nx\r\n</body>\r\n</html>"}),
    RowName<SetMetaRow>);

TEST(SetMeta, TwiceLeavesOneElementWithSecondContent) {
    std::string doc = "<html><head></head><body></body></html>";
    doc = SetMeta(doc, "name", "keywords", "a");
    // The second call must recognize the element the first one wrote, with its upper-case NAME;
    // otherwise each change of the keywords would add another element.
    doc = SetMeta(doc, "name", "keywords", "b");
    EXPECT_EQ(Count(LowerCase(doc), "<meta"), 1);
    EXPECT_NE(doc.find("<meta NAME=\"keywords\" content=\"b\">"), std::string::npos) << doc;
}

struct RemoveMetaRow {
    const char* name;
    std::string document, expected;
};

class RemoveMetaTest : public testing::TestWithParam<RemoveMetaRow> {};

TEST_P(RemoveMetaTest, TakesTheElementAndItsLine) {
    EXPECT_EQ(RemoveMeta(GetParam().document, "name", "pragma"), GetParam().expected);
}

// An element alone on its line takes the indent and one line break with it, so no empty line is
// left. Beside other text only the element itself goes. On the last line there is no break after
// it, so the one before it is removed instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoveMetaTest,
    testing::Values(
        RemoveMetaRow{"AloneOnItsLine",
                      "<head>\r\n <meta name=Pragma content=\"\">\r\n <title>t</title>",
                      "<head>\r\n <title>t</title>"},
        RemoveMetaRow{"BesideOtherText", "<head><meta name='pragma' content=no-cache><title>",
                      "<head><title>"},
        RemoveMetaRow{"LastLine", "<head>\n<meta name=pragma>", "<head>"},
        RemoveMetaRow{"NoneLeavesTheDocument", "<head><meta name=robots content=all>",
                      "<head><meta name=robots content=all>"}),
    RowName<RemoveMetaRow>);

struct CharsetDeclarationRow {
    const char* name;
    std::string document, expected;
};

class CharsetDeclarationTest : public testing::TestWithParam<CharsetDeclarationRow> {};

TEST_P(CharsetDeclarationTest, WritesTheFormTheDocumentUses) {
    // The name is passed in upper case and written just so, whereas DocumentCharset gives names in
    // lower case.
    EXPECT_EQ(SetCharsetDeclaration(GetParam().document, "UTF-8"), GetParam().expected);
}

// A declaration already present is changed in place, in whichever form it has; if both forms are
// there, both are set, so that they cannot contradict each other. Inside a content value only the
// part after "charset=" is replaced; without such a part one is appended, and the value, which now
// holds a blank, gets quotes. With no declaration at all the doctype decides: the short HTML5 one
// gets the charset attribute, a page without it the http-equiv form.
INSTANTIATE_TEST_SUITE_P(
    Rows, CharsetDeclarationTest,
    testing::Values(
        CharsetDeclarationRow{"MetaCharsetInPlace",
                              "<!DOCTYPE html><html><head><meta charset='windows-1250'>",
                              "<!DOCTYPE html><html><head><meta charset='UTF-8'>"},
        CharsetDeclarationRow{"ContentTypeParameterInPlace",
                              "<head><META HTTP-EQUIV=Content-Type CONTENT=\"text/html; "
                              "CHARSET=iso-8859-2\" id=c>",
                              "<head><META HTTP-EQUIV=Content-Type CONTENT=\"text/html; "
                              "CHARSET=UTF-8\" id=c>"},
        CharsetDeclarationRow{"ContentTypeWithoutCharset",
                              "<head><meta http-equiv=content-type content=text/html>",
                              "<head><meta http-equiv=content-type content=\"text/html; "
                              "charset=UTF-8\">"},
        CharsetDeclarationRow{"BothFormsBothSet",
                              "<head><meta charset=utf-8><meta http-equiv=Content-Type "
                              "content=\"text/html;charset=utf-8\">",
                              "<head><meta charset=\"UTF-8\"><meta http-equiv=Content-Type "
                              "content=\"text/html;charset=UTF-8\">"},
        CharsetDeclarationRow{"NoneInAnHtml5Page",
                              "<!doctype html>\r\n<html><head><title>t</title></head><body></body>"
                              "</html>",
                              "<!doctype html>\r\n<html><head>\r\n <meta charset=\"UTF-8\"><title>t"
                              "</title></head><body></body></html>"},
        CharsetDeclarationRow{"NoneInAnOlderPage",
                              "<html><head><title>t</title></head><body></body></html>",
                              "<html><head>\r\n <meta HTTP-EQUIV=\"Content-Type\" "
                              "content=\"text/html; CHARSET=UTF-8\"><title>t</title></head><body>"
                              "</body></html>"}),
    RowName<CharsetDeclarationRow>);

// --- LINK elements --------------------------------------------------------------------------

struct HeadLinkRow {
    const char* name;
    std::string document, expected;
};

class SetHeadLinkTest : public testing::TestWithParam<HeadLinkRow> {};

// The element expected for the arguments the test below passes; attribute order and quotes have to
// match exactly what SetHeadLink writes.
const char* const kStyleLink = "<link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\">";

TEST_P(SetHeadLinkTest, ReplacesOrInserts) {
    const auto& row = GetParam();
    EXPECT_EQ(SetHeadLink(row.document, "stylesheet", "text/css", "s.css"), row.expected);
}

// A LINK of the same relation, compared without regard to case, is replaced whole, so its old
// spelling is lost, unlike with SetMeta. Otherwise the new element goes before the first tag in
// the head, followed by a line break; other relations stay. In the fragment row the skeleton comes
// first, and the first tag found after its empty head begins is the head's own closing tag.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetHeadLinkTest,
    testing::Values(HeadLinkRow{"ReplacesSameRelation",
                                "<head><LINK REL=\"StyleSheet\" href=\"old.css\"></head>",
                                std::string("<head>") + kStyleLink + "</head>"},
                    HeadLinkRow{"InsertedBeforeFirstTagOfHead",
                                "<html><head>\r\n<title>t</title></head><body></body></html>",
                                std::string("<html><head>\r\n") + kStyleLink +
                                    "\r\n<title>t</title></head><body></body></html>"},
                    HeadLinkRow{"OtherRelationKept",
                                "<html><head><link rel=icon href=f.ico></head><body></body></html>",
                                std::string("<html><head>") + kStyleLink +
                                    "\r\n<link rel=icon href=f.ico></head><body></body></html>"},
                    HeadLinkRow{"FragmentGetsSkeleton", "x",
                                std::string("<html>\r\n<head>\r\n") + kStyleLink +
                                    "\r\n</head>\r\n<body>\r\nx\r\n</body>\r\n</html>"}),
    RowName<HeadLinkRow>);

// --- Character set --------------------------------------------------------------------------

struct CharsetRow {
    const char* name;
    std::string document, expected;
};

class DocumentCharsetTest : public testing::TestWithParam<CharsetRow> {};

TEST_P(DocumentCharsetTest, ReadsEitherMetaFormOfTheHead) {
    // The result is in lower case, so callers can compare it directly; no declaration gives an
    // empty string.
    EXPECT_EQ(DocumentCharset(GetParam().document), GetParam().expected);
}

// The first declaration in document order wins, whichever form it has. One in a comment, in a
// script or after the head does not count, as it does not declare anything for the document. The
// head tag itself may be missing: several rows consist of the bare element. A META whose name is
// "charset" is not a declaration, since there the word is a value and not an attribute.
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentCharsetTest,
    testing::Values(
        CharsetRow{"HttpEquivLowerCased",
                   "<meta http-equiv=Content-Type content=\"text/html; charset=ISO-8859-2\">",
                   "iso-8859-2"},
        CharsetRow{"Html5Form", "<head><meta charset=\"UTF-8\"><title>x</title></head>", "utf-8"},
        CharsetRow{"Html5Unquoted", "<head><META CHARSET=utf-8 /></head>", "utf-8"},
        CharsetRow{"SingleQuotesNoSpace",
                   "<meta http-equiv='content-type' content='text/html;charset=windows-1250'>",
                   "windows-1250"},
        CharsetRow{"FirstFormWins",
                   "<meta charset=\"utf-8\"><meta http-equiv=content-type "
                   "content=\"text/html; charset=iso-8859-2\">",
                   "utf-8"},
        CharsetRow{"NoCharsetInContent", "<meta http-equiv=content-type content=text/html>", ""},
        CharsetRow{"OtherMetaIgnored", "<meta name=\"charset\" content=\"utf-8\">", ""},
        CharsetRow{"NoneInTheDocument", "<html><head><title>x</title></head></html>", ""},
        CharsetRow{"InACommentNotCounted", "<!-- <meta charset=\"iso-8859-2\"> --><head></head>",
                   ""},
        CharsetRow{"InAScriptNotCounted",
                   "<head><script>w('<meta charset=koi8-r>')</script><meta charset=utf-8>",
                   "utf-8"},
        CharsetRow{"AfterTheHeadNotCounted",
                   "<head></head><body><meta charset=\"iso-8859-2\"></body>", ""}),
    RowName<CharsetRow>);

struct FileCharsetRow {
    const char* name;
    std::string before;  // the text before the declaration
    std::size_t fill;    // bytes of filler before it
    std::string expected;
};

class FileCharsetTest : public testing::TestWithParam<FileCharsetRow> {};

TEST_P(FileCharsetTest, ReadsTheWholeHead) {
    const auto& row = GetParam();
    TempDir dir;
    const std::string fileName = dir.File("doc.html");
    // The filler sits in a comment ahead of everything else, so the declaration moves back by the
    // fill count without the markup changing. The long body keeps the end of the file well away
    // from the end of the head.
    const std::string bytes = "<!-- " + std::string(row.fill, 'x') + " -->" + row.before +
                              "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                              "charset=UTF-8\"></head><body>" +
                              std::string(70000, 'y');
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before FileCharset opens it.
    std::ofstream(fileName, std::ios::binary) << bytes;
    EXPECT_EQ(FileCharset(fileName), row.expected);
}

// The head has to be read to its end, however long: with 200000 bytes of filler a reader that
// gives up after a fixed smaller block would find nothing. In the last row the declaration follows
// the closed head and must not count, although it lies near the start.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileCharsetTest,
    testing::Values(FileCharsetRow{"Early", "<head>", 10, "utf-8"},
                    FileCharsetRow{"AfterALongLicenceComment", "<head>", 1200, "utf-8"},
                    FileCharsetRow{"BeyondTheFirstRead", "<head>", 200000, "utf-8"},
                    FileCharsetRow{"AfterTheHead", "<head></head><body>", 1200, ""}),
    RowName<FileCharsetRow>);

TEST(FileCharset, MissingFileGivesNothing) {
    TempDir dir;
    EXPECT_EQ(FileCharset(dir.File("missing.html")), "");
    // Reading a folder fails, and that must give the same empty answer as a missing file, not an
    // exception.
    EXPECT_EQ(FileCharset(dir.Path()), "") << "a folder";
}

TEST(FindTagEnd, SkipsQuotedValuesButNotAnOpenQuote) {
    // Positions count from 1 and the second argument is that of the opening bracket, here 2. The
    // brackets at 22 and 36 lie in quoted values, one of each quote kind, so the tag ends at 38.
    EXPECT_EQ(FindTagEnd("x<body onload=\"if (a > b) f()\" id='>'>y", 2), 38);
    // Blanks may stand between the equals sign and the quote; the value still counts as quoted and
    // its bracket at 14 is skipped.
    EXPECT_EQ(FindTagEnd("<a title = \"1>2\">", 1), 17);
    // A quote opens a value only after an equals sign. Taking this apostrophe for one would hide
    // the real end at 11.
    EXPECT_EQ(FindTagEnd("<body it's>x>", 1), 11) << "a quote that starts no value";
    // The quote at 14 is never closed, so skipping to its end would swallow the rest of the
    // document; the search falls back to the first bracket, at 16.
    EXPECT_EQ(FindTagEnd("<body onload=\"x>y", 1), 16) << "an open quote: the first \">\"";
    EXPECT_EQ(FindTagEnd("<body", 1), -1);
    // A start beyond the text gives -1 as well, the same answer as for a tag without an end, so
    // callers need to test for one value only.
    EXPECT_EQ(FindTagEnd("<b>", 9), -1);
}

}  // namespace
