// Styling between events: the whole document gets coloured without being shown, a view far
// past the styled text is coloured before it is painted, and after a change the styles, line
// states and fold levels are exactly those of a document lexed afresh, whether the restyling
// could stop early (the lexer's state came back) or had to run on.

#include "SourceEditor.h"

#include <Qsci/qscilexerhtml.h>

#include "tests/support/QtApplicationEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

using Sci = QsciScintillaBase;

// Text, tags over lines, a style sheet, a script with braces, comments and nesting; long
// enough that lexing all of it takes far longer than one step.
std::string Document() {
    const std::string block =
        "<div class=\"a\">\r\n"
        "<p align=\"left\">Tekst akapitu, <b>pogrubiony</b> i <i>pochylony</i>.</p>\r\n"
        "<a href=\"strona.html\"\r\n"
        "   title=\"dwie linie\">odnośnik</a>\r\n"
        "<!-- komentarz\r\n"
        "     w dwóch liniach -->\r\n"
        "<style>\r\n"
        "p.x { color: #102030; }\r\n"
        "</style>\r\n"
        "<script>\r\n"
        "function f(a) {\r\n"
        "  return a * 2 + \"tekst\";\r\n"
        "}\r\n"
        "</script>\r\n"
        "<table><tr><td>Łódź</td></tr></table>\r\n"
        "</div>\r\n";
    std::string text = "<html>\r\n<head><title>Próba</title></head>\r\n<body>\r\n";
    while (text.size() < 2'000'000) text += block;
    return text + "</body>\r\n</html>\r\n";
}

struct Styling {
    std::string styledText;  // text and style bytes, one after the other
    std::vector<int> lineStates;
    std::vector<int> levels;
};

Styling Read(TSourceEditor& editor) {
    Styling styling;
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    styling.styledText.assign(static_cast<std::size_t>(2 * length + 2), '\0');
    // The component's text range: two positions and the buffer.
    struct {
        long cpMin;
        long cpMax;
        char* lpstrText;
    } range{};
    range.cpMin = 0;
    range.cpMax = length;
    range.lpstrText = styling.styledText.data();
    editor.SendScintilla(Sci::SCI_GETSTYLEDTEXT, 0UL, &range);
    const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
        styling.lineStates.push_back(static_cast<int>(editor.SendScintilla(Sci::SCI_GETLINESTATE, line)));
        styling.levels.push_back(static_cast<int>(editor.SendScintilla(Sci::SCI_GETFOLDLEVEL, line)));
    }
    return styling;
}

// What lexing the text from its start gives.
Styling Fresh(const std::string& utf8) {
    TSourceEditor editor;
    editor.LoadUnicode(utf8);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    return Read(editor);
}

bool WholeTextStyled(TSourceEditor& editor) {
    return editor.SendScintilla(Sci::SCI_GETENDSTYLED) == editor.SendScintilla(Sci::SCI_GETLENGTH);
}

// Runs events, waiting between them, until the whole text is styled (false after 10 s).
bool StyleInBackground(TSourceEditor& editor) {
    QElapsedTimer wall;
    wall.start();
    while (!WholeTextStyled(editor)) {
        if (wall.elapsed() > 10000) return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

std::string UnicodeText(TSourceEditor& editor) {
    return editor.UnicodeBytes();
}

void ExpectSame(const Styling& actual, const Styling& expected) {
    ASSERT_EQ(actual.styledText.size(), expected.styledText.size());
    // The first differing byte, not two megabytes of output.
    std::size_t at = 0;
    while (at < actual.styledText.size() && actual.styledText[at] == expected.styledText[at]) ++at;
    EXPECT_EQ(at, actual.styledText.size()) << "styles differ from byte " << at / 2;
    EXPECT_EQ(actual.lineStates, expected.lineStates);
    EXPECT_EQ(actual.levels, expected.levels);
}

TEST(BackgroundStyling, ColoursTheWholeDocumentWithoutBeingShown) {
    const std::string text = Document();
    TSourceEditor editor;
    editor.LoadUnicode(text);
    ASSERT_FALSE(WholeTextStyled(editor));
    ASSERT_TRUE(StyleInBackground(editor));
    ExpectSame(Read(editor), Fresh(text));
}

enum class Kept { AtOnce, AfterRelexing, Either };

struct Change {
    const char* name;
    const char* anchor;  // the change is at its first place after the first block
    std::size_t offset;
    const char* removed;  // the text there that goes
    const char* inserted;
    // The lexer's state comes back soon after the change, so the rest is kept at once; or it
    // never does (the nesting changed), so everything after is lexed again.
    Kept kept;
};

class ChangedDocument : public testing::TestWithParam<Change> {};

TEST_P(ChangedDocument, IsStyledAsIfLexedAfresh) {
    const Change change = GetParam();
    const std::string text = Document();
    TSourceEditor editor;
    editor.LoadUnicode(text);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    const std::size_t at = text.find(change.anchor, text.find("<div", 100)) + change.offset;
    const std::string removed = change.removed;
    ASSERT_EQ(text.compare(at, removed.size(), removed), 0);
    if (!removed.empty())
        editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at),
                             static_cast<long>(removed.size()));
    if (*change.inserted)
        editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), change.inserted);
    ASSERT_FALSE(WholeTextStyled(editor));
    // The step after the change, as after a key.
    QCoreApplication::processEvents();
    if (change.kept != Kept::Either) {
        EXPECT_EQ(WholeTextStyled(editor), change.kept == Kept::AtOnce);
    }
    ASSERT_TRUE(StyleInBackground(editor));
    ExpectSame(Read(editor), Fresh(UnicodeText(editor)));
}

const Change kChanges[] = {
    {"LetterInText", "Tekst", 3, "", "x", Kept::AtOnce},
    {"LetterInTagName", "<table", 2, "", "x", Kept::AtOnce},
    {"LineBreakInText", "Tekst", 5, "", "\r\n", Kept::AtOnce},
    {"CommentLinesDeleted", "<!-- komentarz", 0,
     "<!-- komentarz\r\n     w dwóch liniach -->\r\n", "", Kept::AtOnce},
    {"CommentOpenedEarlier", "<p align", 0, "", "<!--", Kept::AtOnce},
    {"TagOverLinesClosedEarly", "   title=", 0, "", ">", Kept::Either},
    {"QuoteOpensAnAttributeValue", "align=", 6, "", "\"", Kept::Either},
    {"ScriptOpenedEarlier", "<p align", 0, "", "<script>", Kept::Either},
    {"ScriptStartDeleted", "<script>", 0, "<script>\r\n", "", Kept::Either},
    {"NewNestingLevel", "<p align", 0, "", "<div>", Kept::AfterRelexing},
    {"EndOfNestingDeleted", "</div>", 0, "</div>\r\n", "", Kept::AfterRelexing},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangedDocument, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

// Runs events, waiting between them, until the styles are those of the text lexed afresh
// (false after 10 s): with views lexed on their own, the styled end says nothing.
bool StyledAsIfLexedAfresh(TSourceEditor& editor) {
    const Styling fresh = Fresh(UnicodeText(editor));
    QElapsedTimer wall;
    wall.start();
    for (;;) {
        const Styling now = Read(editor);
        if (now.styledText == fresh.styledText && now.lineStates == fresh.lineStates &&
            now.levels == fresh.levels)
            return true;
        if (wall.elapsed() > 10000) {
            ExpectSame(now, fresh);
            return false;
        }
        for (int k = 0; k < 50; ++k) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
    }
}

int StyleAt(TSourceEditor& editor, std::size_t at) {
    return static_cast<int>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
}

TEST(BackgroundStyling, AViewFarPastTheStyledTextIsStyledOnItsOwnAndLaterFromTheStart) {
    const std::string text = Document();
    TSourceEditor editor;
    editor.resize(800, 600);
    editor.show();
    editor.LoadUnicode(text);
    QCoreApplication::processEvents();
    const std::size_t middle = text.find("<div", text.size() / 2);
    const std::size_t last = text.rfind("</div>");
    // To the end before anything lexed the text on the way.
    editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(text.size()));
    editor.viewport()->repaint();
    EXPECT_EQ(StyleAt(editor, last), QsciLexerHTML::Tag);
    EXPECT_EQ(StyleAt(editor, middle), QsciLexerHTML::Default) << "everything before it lexed";
    // Back to the middle: its lines are styled before they are painted.
    editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(middle));
    editor.viewport()->repaint();
    EXPECT_EQ(StyleAt(editor, middle), QsciLexerHTML::Tag);
    // Changes in a view lexed on its own and between the views.
    editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(middle), "<div>x");
    editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(text.size() / 4), "<!--");
    editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(last), 8L);
    editor.viewport()->repaint();
    EXPECT_TRUE(StyledAsIfLexedAfresh(editor));
}

TEST(BackgroundStyling, AViewInsideAScriptOpenedAboveItIsColouredAsScript) {
    std::string text = Document();
    text += "<script>\r\n";
    for (int line = 0; line < 3000; ++line) text += "var a = 1; if (a) { a = f(a); }\r\n";
    text += "</script>\r\n";
    TSourceEditor editor;
    editor.resize(800, 600);
    editor.show();
    editor.LoadUnicode(text);
    QCoreApplication::processEvents();
    editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(text.size()));
    editor.viewport()->repaint();
    EXPECT_EQ(StyleAt(editor, text.rfind("if (a)")), QsciLexerHTML::JavaScriptKeyword);
    EXPECT_TRUE(StyledAsIfLexedAfresh(editor));
}

TEST(BackgroundStyling, ManyChangesFromTheEndBackAreStyledAsIfLexedAfresh) {
    // As a replacement of every match does it: the last first.
    const std::string text = Document();
    TSourceEditor editor;
    editor.LoadUnicode(text);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    std::vector<std::size_t> places;
    for (std::size_t at = text.find("<b>"); at != std::string::npos; at = text.find("<b>", at + 1))
        places.push_back(at + 1);
    ASSERT_GT(places.size(), 1000u);
    editor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    for (auto it = places.rbegin(); it != places.rend(); ++it)
        editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(*it), "s");
    editor.SendScintilla(Sci::SCI_ENDUNDOACTION);
    EXPECT_TRUE(StyledAsIfLexedAfresh(editor));
}

TEST(BackgroundStyling, UndoingAChangeGivesTheFirstStylesBack) {
    const std::string text = Document();
    TSourceEditor editor;
    editor.LoadUnicode(text);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    const Styling before = Read(editor);
    editor.SendScintilla(Sci::SCI_INSERTTEXT, 50UL, "<div><!--");
    ASSERT_TRUE(StyleInBackground(editor));
    editor.SendScintilla(Sci::SCI_UNDO);
    ASSERT_TRUE(StyleInBackground(editor));
    ExpectSame(Read(editor), before);
}

}  // namespace
