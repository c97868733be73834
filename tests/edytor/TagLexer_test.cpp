// The lexer's known tags and attributes come from the tag definitions: with the shipped ones
// the elements and attributes of HTML5 are coloured as known, a name no definition has as
// unknown, as before.

#include "SourceEditor.h"

#include <Qsci/qscilexerhtml.h>

#include "tests/support/QtApplicationEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

using Sci = QsciScintillaBase;

int StyleAt(TSourceEditor& editor, const std::string& text, const std::string& word) {
    return static_cast<int>(
        editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(text.find(word) + 1)));
}

TEST(TagLexer, KnowsTheNamesOfTheDefinitions) {
    const std::string text =
        "<section hidden><video controls poster=\"p.jpg\"></video><p>x</p><blink>y</blink>"
        "</section>";
    TSourceEditor editor;
    editor.SetDefinitionsPath(KETRA_SHIPPED_DEFINITIONS);
    editor.setText(QString::fromStdString(text));
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    EXPECT_EQ(StyleAt(editor, text, "section"), QsciLexerHTML::Tag);
    EXPECT_EQ(StyleAt(editor, text, "video"), QsciLexerHTML::Tag);
    EXPECT_EQ(StyleAt(editor, text, "<p>"), QsciLexerHTML::Tag);
    EXPECT_EQ(StyleAt(editor, text, "poster"), QsciLexerHTML::Attribute);
    EXPECT_EQ(StyleAt(editor, text, "hidden"), QsciLexerHTML::Attribute);
    EXPECT_EQ(StyleAt(editor, text, "blink"), QsciLexerHTML::UnknownTag);
}

}  // namespace
