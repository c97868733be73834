// The font, META, BODY and text paste commands run from the main program's dispatcher against
// the built library, with the user played at its windows: what reaches the document.

#include "CommandTesting.h"
#include "common/TextUtils.h"
#include "tests/outside_files/ModalDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Finds a widget by its object name, so these names are part of what the tests rely on. The check
// is an EXPECT because the ASSERT macros return without a value and cannot stand in a function
// that returns one; the name in the message tells which widget was missing before a caller uses
// the null pointer.
template <typename Widget>
Widget* Child(QWidget* window, const char* name) {
    auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void PressOk(QWidget* window) {
    Child<QPushButton>(window, "OK")->click();
}

// The members of this class are built before the constructor's body runs, so the temporary
// configuration is in place when the library is installed, and it goes before the base fixture
// does.
class DocumentDialogCommand : public CommandTest {
protected:
    DocumentDialogCommand() {
        InstallLibrary(KETRA_TAGDIALOGS_LIBRARY, "tagdialogs.so");
        editor.fileName = folder.File("strona.html");
    }

    // Runs the command with the steps played at its windows.
    void RunWith(const char* command, std::vector<ModalDriver::Step> steps) {
        // The steps are queued before the command runs, because they must be waiting when its
        // modal window comes up. Done() afterwards catches a command that returned without opening
        // each window it was given a step for.
        ModalDriver user;
        for (auto& step : steps) user.Then(std::move(step));
        Run(command);
        EXPECT_TRUE(user.Done()) << command << ": a window did not come up";
    }

    TempConfigHome config;
};

// Two runs over one document: the first writes a head into text that has none, the second reads
// the values back. Characters special to HTML must be escaped on the way out and decoded on the
// way in, or the second run would show "&gt;" in the field or escape it again.
TEST_F(DocumentDialogCommand, MetaEditorMakesAHeadAndItsValuesSurviveTheNextEdit) {
    editor.text = "<p>Tekst</p>";
    RunWith("command_quickstart", {[](QWidget* window) {
                Child<QLineEdit>(window, "Title")->setText(QStringLiteral("Cennik <2024>"));
                Child<QPlainTextEdit>(window, "Description")
                    ->setPlainText(QStringLiteral("Ceny > 100 \"netto\" & więcej"));
                PressOk(window);
            }});
    const std::string once = editor.text;
    EXPECT_NE(once.find("<head>"), std::string::npos) << once;
    // The document holds one byte per character, so the letter after "wi" is the byte EA of
    // Windows-1250. The literal is split there because "c" and "e" are hex digits and would
    // otherwise be taken into the escape.
    EXPECT_NE(once.find("<meta NAME=\"Description\" content=\"Ceny &gt; 100 &quot;netto&quot; "
                        "&amp; wi\xEA" "cej\">"),
              std::string::npos)
        << once;
    // The text is lowered before the search, so an element written in another case cannot slip
    // past these two checks.
    EXPECT_EQ(LowerCase(once).find("revisit-after"), std::string::npos) << "not set by the user";
    EXPECT_EQ(LowerCase(once).find("pragma"), std::string::npos) << "not set by the user";
    EXPECT_NE(once.find("<title>Cennik &lt;2024&gt;</title>"), std::string::npos) << once;
    EXPECT_NE(once.find("<p>Tekst</p>"), std::string::npos);

    QString shown;
    RunWith("command_quickstart", {[&](QWidget* window) {
                shown = Child<QPlainTextEdit>(window, "Description")->toPlainText();
                PressOk(window);
            }});
    EXPECT_EQ(shown, QStringLiteral("Ceny > 100 \"netto\" & więcej"));
    EXPECT_EQ(editor.text, once) << "OK without a change leaves every byte";
}

// An HTML5 page with <meta charset> and META written in single quotes: the code page shows,
// a new one replaces the declaration in place, a changed field replaces its element, and
// nothing else of the head changes.
TEST_F(DocumentDialogCommand, MetaEditorWritesInPlaceTheFormThePageUses) {
    // The head mixes forms on purpose: a charset declaration, an upper case element in single
    // quotes, an unquoted name and CRLF line ends. Rebuilding the head from the fields would lose
    // at least one of them.
    const std::string head =
        "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n  <meta charset=\"utf-8\">\r\n"
        "  <META NAME='keywords' CONTENT='a, b'>\r\n  <meta name=viewport "
        "content=\"width=device-width\">\r\n  <title>Strona</title>\r\n</head>\r\n";
    editor.text = head + "<body><p>x</p></body>\r\n</html>\r\n";
    QString codePage, keywords;
    RunWith("command_quickstart", {[&](QWidget* window) {
                codePage = Child<QComboBox>(window, "CodePage")->currentText();
                keywords = Child<QPlainTextEdit>(window, "Keywords")->toPlainText();
                Child<QComboBox>(window, "CodePage")->setCurrentIndex(0);  // Windows-1250
                Child<QPlainTextEdit>(window, "Keywords")->setPlainText(QStringLiteral("c"));
                PressOk(window);
            }});
    EXPECT_EQ(codePage, QStringLiteral("UTF-8"));
    EXPECT_EQ(keywords, QStringLiteral("a, b"));
    // Only two values differ from the input: "utf-8" becomes "Windows-1250" inside the same
    // charset attribute, and 'a, b' becomes 'c' with its upper case names and single quotes kept.
    // The viewport element, which the test does not touch in the dialog, keeps its bytes.
    EXPECT_EQ(editor.text,
              "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n  <meta charset=\"Windows-1250\">"
              "\r\n  <META NAME='keywords' CONTENT='c'>\r\n  <meta name=viewport "
              "content=\"width=device-width\">\r\n  <title>Strona</title>\r\n</head>\r\n"
              "<body><p>x</p></body>\r\n</html>\r\n");
}

TEST_F(DocumentDialogCommand, BodyEditorReplacesAnUpperCaseBodyTagKeepingTheRest) {
    // The quoted onload value contains a ">", so the end of the tag must be looked for outside
    // quotes. Stopping at the first ">" would cut the tag at "a " and leave the rest as page text.
    editor.text = "<HTML><BODY BGCOLOR=\"#abc\" onload=\"if (a > b) go()\">x</BODY></HTML>";
    RunWith("command_bodyeditor", {[](QWidget* window) {
                auto* text = Child<QComboBox>(window, "TextColor");
                const int green = text->findData(0x008000);
                text->setCurrentIndex(green);
                // Qt sends activated only for a choice made by the user, not for setCurrentIndex,
                // so the test sends it itself to play that choice.
                emit text->activated(green);
                PressOk(window);
            }});
    EXPECT_EQ(editor.text,
              "<HTML><BODY BGCOLOR=\"#abc\" onload=\"if (a > b) go()\" text=\"Green\">x</BODY>"
              "</HTML>");
}

// Goes through the wizard with its third way of pasting, which gives a list. Two lines become two
// items, and the line break that ends the text does not add an empty third.
TEST_F(DocumentDialogCommand, TextPasteTakesTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("pierwszy\ndrugi\n"));
    RunWith("command_pastetextfromclipboard", {[](QWidget* window) {
                EXPECT_EQ(Child<QPlainTextEdit>(window, "ClipboardText")->toPlainText(),
                          QStringLiteral("pierwszy\ndrugi\n"));
                Child<QListWidget>(window, "PasteAs")->setCurrentRow(2);
                auto* next = Child<QPushButton>(window, "Next");
                next->click();
                next->click();
            }});
    ASSERT_FALSE(editor.calls.empty());
    // The bar in the recorded call divides the text before the cursor from the text after it.
    // Nothing follows it here, as the whole list is in the first part.
    EXPECT_EQ(editor.calls.back(), "InsertHTMLTag(<ul>\r\n <li>pierwszy\r\n <li>drugi\r\n</ul>|)");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pierwszy\ndrugi\n"));
}

TEST_F(DocumentDialogCommand, FontDialogsInsertTheirTags) {
    editor.text = "<basefont size=\"2\">x";
    // One step serves both commands, since the two windows name their size widgets alike.
    const auto typeSize = [](QWidget* window) {
        Child<QComboBox>(window, "SizeSign")->setCurrentText(QStringLiteral("+"));
        Child<QLineEdit>(window, "SizeNumber")->setText(QStringLiteral("2"));
        PressOk(window);
    };
    RunWith("command_font", {typeSize});
    RunWith("command_basefont", {typeSize});
    ASSERT_EQ(editor.calls.size(), 2u);
    // The size goes out as "+2", sign included, and is not worked out against the basefont already
    // in the document. The font tag has an end tag after the bar; basefont has none, so its second
    // part is empty.
    EXPECT_EQ(editor.calls[0], "InsertHTMLTag(<font size=\"+2\">|</font>)");
    EXPECT_EQ(editor.calls[1], "InsertHTMLTag(<basefont size=\"+2\">|)");
}

TEST_F(DocumentDialogCommand, CancelLeavesTheDocumentAlone) {
    editor.text = "<html><head><title>t</title></head><body>x</body></html>";
    QApplication::clipboard()->setText(QStringLiteral("schowek"));
    // The calls are never cleared between rounds, so an insertion by one command would also fail
    // the rounds after it. The text is compared at the end as well, to catch a change that did not
    // go through a recorded call.
    for (const char* command : {"command_font", "command_basefont", "command_quickstart",
                                "command_bodyeditor", "command_pastetextfromclipboard"}) {
        RunWith(command, {ModalDriver::Cancel()});
        EXPECT_TRUE(editor.calls.empty()) << command;
    }
    EXPECT_EQ(editor.text, "<html><head><title>t</title></head><body>x</body></html>");
    EXPECT_TRUE(boxes.LastMessage().empty()) << boxes.LastMessage();
}

}  // namespace
