// The command table as the dispatcher runs it: the pair commands, identifiers in any case, the
// identifiers that do nothing, the floating dialogs and the quick table text.

#include "CommandTesting.h"
#include "commands/CommandDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what an identifier given to Run does to a recording editor: which calls it makes, with
// which texts, and what the document becomes. The rows of pair commands drive one parameterized
// test, and each row runs on a new fixture with its own editor and message boxes. The Dispatcher
// tests then cover identifiers as such: matched in any case, sent with no edit window open, or
// ignored. Where one test runs several identifiers they share one editor, whose list of calls
// keeps growing unless the test clears it. The quick table text is checked as a plain function,
// without a fixture.
struct PairCase {
    // Becomes part of the test's name, so GoogleTest needs it unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* id;
    const char* start;
    // Empty for a command that closes nothing, such as command_br; the selected text then simply
    // follows the start text.
    const char* end;
};

// Every pair command, with its texts written out independently of the table in the code.
const PairCase kPairs[] = {
    {"Bold", "command_boldfont", "<b>", "</b>"},
    {"Italic", "command_italicfont", "<i>", "</i>"},
    {"Underline", "command_underlinefont", "<u>", "</u>"},
    {"Strike", "command_strikelinefont", "<strike>", "</strike>"},
    {"Paragraph", "command_paragraph", "<p>", "</p>"},
    {"Nbsp", "command_nbsp", "&nbsp;", ""},
    {"Br", "command_br", "<br>", ""},
    {"Small", "command_small", "<small>", "</small>"},
    {"Big", "command_big", "<big>", "</big>"},
    {"Pre", "command_pre", "<pre>", "</pre>"},
    {"Sup", "command_sup", "<sup>", "</sup>"},
    {"Sub", "command_sub", "<sub>", "</sub>"},
    {"Strong", "command_boldfonts", "<strong>", "</strong>"},
    {"Em", "command_italicfontem", "<em>", "</em>"},
    {"Teletype", "command_contfont", "<tt>", "</tt>"},
    {"H1", "command_h1", "<h1>", "</h1>"},
    {"H2", "command_h2", "<h2>", "</h2>"},
    {"H3", "command_h3", "<h3>", "</h3>"},
    {"H4", "command_h4", "<h4>", "</h4>"},
    {"H5", "command_h5", "<h5>", "</h5>"},
    {"H6", "command_h6", "<h6>", "</h6>"},
    {"Table", "command_table", "<table>", "</table>"},
    {"HeaderCell", "command_th", "<th>", "</th>"},
    {"Row", "command_tr", "<tr>", "</tr>"},
    {"Cell", "command_td", "<td>", "</td>"},
    {"Caption", "command_caption", "<caption>", "</caption>"},
    {"FrameTarget", "command_frametarget", "<base target=\"", "\">"},
    {"NoFrames", "command_noframe", "<noframes>", "</noframes>"},
    {"InlineFrame", "command_iframe", "<iframe>", "</iframe>"},
    {"Frame", "command_frame", "<frame>", ""},
    {"Frameset", "command_frameset", "<frameset>", "</frameset>"},
    {"UnorderedList", "command_ul", "<ul>\r\n", "\r\n</ul>"},
    {"OrderedList", "command_ol", "<ol>\r\n", "\r\n</ol>"},
    {"ListItem", "command_li", " <li>", ""},
    {"DefinitionList", "command_dl", "<dl>\r\n <dt>\r\n  <dd>", "\r\n</dl>\r\n"},
    {"DefinitionTerm", "command_dt", "<dt>", ""},
    {"DefinitionData", "command_dd", "<dd>", ""},
    {"Menu", "command_m", "<menu>\r\n", "\r\n</menu>"},
    {"Header", "command_header", "<header>\r\n", "\r\n</header>"},
    {"Nav", "command_nav", "<nav>\r\n", "\r\n</nav>"},
    {"Main", "command_main", "<main>\r\n", "\r\n</main>"},
    {"Article", "command_article", "<article>\r\n", "\r\n</article>"},
    {"Section", "command_section", "<section>\r\n", "\r\n</section>"},
    {"Aside", "command_aside", "<aside>\r\n", "\r\n</aside>"},
    {"Footer", "command_footer", "<footer>\r\n", "\r\n</footer>"},
    {"Figure", "command_figure", "<figure>\r\n", "\r\n<figcaption></figcaption>\r\n</figure>"},
    {"FigureCaption", "command_figcaption", "<figcaption>", "</figcaption>"},
    {"Details", "command_details", "<details>\r\n<summary></summary>\r\n", "\r\n</details>"},
    {"Summary", "command_summary", "<summary>", "</summary>"},
    {"Mark", "command_mark", "<mark>", "</mark>"},
    {"Time", "command_time", "<time datetime=\"\">", "</time>"},
    {"Submit", "command_formsubmit", "<input type=\"submit\" name=\"\" value=\"\">", ""},
    {"SubmitImage", "command_formsubmitimage", "<input type=\"image\" src=\"\" align=\"\">", ""},
    {"Reset", "command_formreset", "<input type=\"reset\" name=\"\" value=\"\">", ""},
    {"Button", "command_formbutton", "<input type=\"button\" name=\"\" value=\"\">", ""},
    {"TextField", "command_formtext", "<input type=\"text\" name=\"\" value=\"\" size=\"\">", ""},
    {"Password", "command_formpass", "<input type=\"password\" name=\"\" value=\"\" size=\"\">",
     ""},
    {"Hidden", "command_formhidden", "<input type=\"hidden\" name=\"\" value=\"\" size=\"\">", ""},
    {"TextArea", "command_formtextarea", "<textarea>\r\n", "\r\n</textarea>"},
    {"Radio", "command_formradiobutton", "<input type=\"radio\" name=\"\" value=\"\">", ""},
    {"CheckBox", "command_formcheckbox", "<input type=\"checkbox\" name=\"\" value=\"\">", ""},
    {"List", "command_formlist", "<select>\r\n <option>", "\r\n</select>"},
};

// CommandTest already brings testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PairCommand : public CommandTest, public testing::WithParamInterface<PairCase> {};

TEST_P(PairCommand, WrapsTheSelectionInItsPair) {
    editor.text = "ab word cd";
    // Offset 3 and length 4 select "word", with text left on both sides to show that the
    // surroundings stay as they were.
    editor.selStart = 3;
    editor.selLength = 4;
    Run(GetParam().id);
    const std::string start = GetParam().start;
    const std::string end = GetParam().end;
    // Comparing the whole list also proves that the command made this one call and no other.
    EXPECT_EQ(editor.calls, std::vector<std::string>{"InsertHTMLTag(" + start + "|" + end + ")"});
    // For Bold this is "ab <b>word</b> cd"; for Nbsp, whose end is empty, "ab &nbsp;word cd". The
    // selected word is kept in both.
    EXPECT_EQ(editor.text, "ab " + start + "word" + end + " cd");
    EXPECT_TRUE(boxes.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PairCommand, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<PairCase>& info) {
                             return std::string(info.param.name);
                         });

class Dispatcher : public CommandTest {};

// The three spellings differ only in the case of their letters and must all reach the row of
// command_boldfont.
TEST_F(Dispatcher, IdentifiersMatchInAnyCase) {
    for (const char* id : {"Command_BoldFont", "COMMAND_BOLDFONT", "command_BOLDfont"}) {
        // One editor serves the whole loop, so without this the second spelling would be compared
        // with two recorded calls.
        editor.calls.clear();
        Run(id);
        EXPECT_EQ(editor.calls, std::vector<std::string>{"InsertHTMLTag(<b>|</b>)"}) << id;
    }
}

// Pair commands do not depend on ISEditor, unlike the dialog commands in LibraryCommand_test.cpp,
// which stop when it returns false.
TEST_F(Dispatcher, PairsAreSentWithoutAnEditWindow) {
    editor.editorOpen = false;
    Run("command_br");
    EXPECT_EQ(editor.calls, std::vector<std::string>{"InsertHTMLTag(<br>|)"});
}

// Identifiers are compared whole and untrimmed: a space before or after command_boldfont, or the
// shorter command_bold, must not find its row.
TEST_F(Dispatcher, UnknownAndInertIdentifiersDoNothing) {
    editor.text = "<p>text</p>";
    for (const char* id :
         {"", "command_separator", "command_quicktable", "command_popuptable", "command_bold",
          " command_boldfont", "command_boldfont ", "command_h7"}) {
        Run(id);
        // The calls are not cleared between identifiers, so after one failure the later ones fail
        // too; the first one reported is the cause. The quotes make the empty identifier and the
        // outer spaces visible.
        EXPECT_TRUE(editor.calls.empty()) << '"' << id << '"';
    }
    EXPECT_EQ(editor.text, "<p>text</p>");
    EXPECT_TRUE(boxes.Messages().empty());
    // The fixture's starting value, which the style sheet chooser overwrites as soon as it is
    // called.
    EXPECT_EQ(chooserFolder, "(not asked)");
}

TEST_F(Dispatcher, FloatingDialogsGetTheHostAndInsertNothing) {
    Run("command_colordialog");
    EXPECT_EQ(editor.dialogHost, &host);
    // Cleared so that the second check cannot pass on the host left by the first dialog.
    editor.dialogHost = nullptr;
    Run("Command_SpecialCharDialog");
    EXPECT_EQ(editor.dialogHost, &host);
    EXPECT_EQ(editor.calls,
              (std::vector<std::string>{"ExecuteColorDialog", "ExecuteSpecialCharDialog"}));
}

// The System folder is empty here, so both commands must work through the editor's own calls
// without any dialog library.
TEST_F(Dispatcher, PageChecksGoToTheEngine) {
    Run("command_validate");
    Run("COMMAND_CLEANUP");
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"ValidateDocument", "CleanUpDocument"}));
}

// Unequal counts tell the arguments apart: 2 and 3 give two rows of three cells, while swapped
// they would give three rows of two. The row's start tag is indented by one space and its end tag
// is not.
TEST(QuickTable, RowsFirstUpperCaseTagsCrLf) {
    EXPECT_EQ(QuickTableHTML(2, 3),
              "<TABLE>\r\n"
              " <TR>\r\n  <TD></TD>\r\n  <TD></TD>\r\n  <TD></TD>\r\n</TR>\r\n"
              " <TR>\r\n  <TD></TD>\r\n  <TD></TD>\r\n  <TD></TD>\r\n</TR>\r\n"
              "</TABLE>\r\n");
    // The smallest table, with one row and one cell, still has all its line breaks, including the
    // last one.
    EXPECT_EQ(QuickTableHTML(1, 1), "<TABLE>\r\n <TR>\r\n  <TD></TD>\r\n</TR>\r\n</TABLE>\r\n");
}

}  // namespace
