// "Edytuj znacznik..." through the main program's command path on the real engine: the tag under
// the caret opens in its library's dialog, OK replaces just that start tag in one undo step, a
// caret in an end tag edits its start tag, and a caret elsewhere gives a notice and no change.

#include "edytor.h"
#include "tests/support/EngineCommand.h"
#include "tests/support/NextDialog.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs command_edittag at a known caret and compares the whole document afterwards, so a change
// outside the tag shows up as well as a wrong one inside it. The parameterised cases register a
// handler that fills one field and presses OK, run the command, then take back one undo step. The
// plain tests cover the ways in which nothing may change: a notice, or OK with no field touched.
// The handler or the scripted message boxes must be in place before the command starts, because
// the text is compared as soon as the call returns.
struct CommandCase {
    const char* name;
    const char* text;  // "|" marks the caret
    const char* field;
    const char* value;
    const char* edited;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// The expected texts pin how little may be rewritten. A changed attribute keeps its place and
// gains double quotes, as name=m becomes name="n", while its neighbours keep their quotes, case
// and line breaks. An attribute the tag did not have goes in last, right before the ">".
const CommandCase kCases[] = {
    {"TableCellOfTheTableLibrary",
     "<table class=t>\r\n<tr><td wid|th=10 id=a>x</td></tr>\r\n</table>", "WIDTH", "20",
     "<table class=t>\r\n<tr><td width=\"20\" id=a>x</td></tr>\r\n</table>"},
    {"InlineFrameOfTheFrameLibrary", "<p>a</p><iframe src=a.html\r\n  |name=m></iframe>", "NAME",
     "n", "<p>a</p><iframe src=a.html\r\n  name=\"n\"></iframe>"},
    {"LinkOfTheTagLibrary", "<A HR|EF='a.html' class=x>tekst</A>", "Target", "_blank",
     "<A HREF='a.html' class=x target=\"_blank\">tekst</A>"},
    {"CaretInAnEndTagEditsItsStartTag",
     "<tr><td a=1>x</td><td b=2><b>y</b></t|d></tr>", "WIDTH", "5",
     "<tr><td a=1>x</td><td b=2 width=\"5\"><b>y</b></td></tr>"},
    {"CaretRightBeforeTheTag", "x|<hr size=2>", "Length", "50%",
     "x<hr size=2 WIDTH=\"50%\">"},
    {"QuotedGreaterThanInsideTheTag", "<td onclick=\"a > b\" w|idth=1>", "WIDTH", "2",
     "<td onclick=\"a > b\" width=\"2\">"},
};

class EditTagCommand : public EngineCommandTest, public testing::WithParamInterface<CommandCase> {
protected:
    // The caret is the index of the first "|", which is then removed: "x|<hr size=2>" runs as
    // "x<hr size=2>" with caret 1. A text without the mark makes erase throw std::out_of_range.
    std::string Run(const std::string& marked) {
        std::string text = marked;
        const std::size_t caret = text.find('|');
        text.erase(caret, 1);
        original_ = text;
        return RunAtCaret(text, static_cast<int>(caret), "command_edittag", KETRA_SYSTEM_DIR);
    }

    std::string original_;
};

// The field is looked up by its exact, case-sensitive object name. A combo box gets its text typed
// in, so the value need not be one of its items.
void Set(QDialog* dialog, const char* field, const char* value) {
    const QString name = QString::fromLatin1(field);
    if (auto* line = dialog->findChild<QLineEdit*>(name))
        line->setText(QString::fromUtf8(value));
    else if (auto* list = dialog->findChild<QComboBox*>(name))
        list->setEditText(QString::fromUtf8(value));
    else
        ADD_FAILURE() << "no field " << field;
}

TEST_P(EditTagCommand, ReplacesTheStartTagInOneUndoStep) {
    const CommandCase c = GetParam();
    OnNextDialog([c](QDialog* dialog) {
        Set(dialog, c.field, c.value);
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(Run(c.text), c.edited);
    // A single undo must restore the whole text; an edit split into two steps would leave it half
    // changed here.
    DoDocumentUndo();
    EXPECT_EQ(GetText(), original_);
}

INSTANTIATE_TEST_SUITE_P(Tags, EditTagCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

class EditTagNotice : public EngineCommandTest {};

TEST_F(EditTagNotice, CaretOutsideAKnownTagChangesNothing) {
    const struct {
        const char* text;
        int caret;
        const char* notice;
    } cases[] = {
        {"<p>tekst</p>", 5, "Kursor nie stoi w znaczniku. Umieść go w znaczniku, który chcesz "
                            "edytować."},
        {"<p class=x>tekst</p>", 4, "Znacznika <p> nie można edytować w oknie dialogowym."},
        {"tekst</td>", 7, "Brak znacznika otwierającego dla </td>."},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so the last message cannot come from the case before.
        ScopedScriptedMessageBoxes boxes;
        EXPECT_EQ(RunAtCaret(c.text, c.caret, "command_edittag", KETRA_SYSTEM_DIR), c.text);
        EXPECT_EQ(boxes.LastMessage(), c.notice) << c.text;
    }
}

// Not even an undo step: the one undo left takes back the text put in by the test.
TEST_F(EditTagNotice, OkWithoutChangesMakesNoEdit) {
    // Capitals, an unquoted value, single quotes and a line break would all be likely to change if
    // the tag were rebuilt instead of left alone.
    const std::string text = "<TABLE border=0\r\n  class='x'>";
    OnNextDialog([](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(RunAtCaret(text, 3, "command_edittag", KETRA_SYSTEM_DIR), text);
    DoDocumentUndo();
    EXPECT_EQ(GetText(), "");
}

}  // namespace
