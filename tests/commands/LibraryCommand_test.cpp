// The commands served by dialog libraries, run against the stand-in dialog library: what each
// dialog function is given, how its result goes into the document, and what happens when the
// library or the function is missing or no edit window is open.

#include "CommandTesting.h"
#include "fixtures/DialogFixture.h"
#include "platform/LibraryLoader.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

const char* const kLibraries[] = {"tagdialogs.so", "tabledialogs.so", "framedialogs.so", "forms.so",
                                  "graph.so"};

const std::string kFile = "/home/ala/strona/index.html";
const std::string kDocument = "<!DOCTYPE html>\r\n<html><body>\r\nTekst</body></html>";
// Follows from the short DOCTYPE in kDocument; a change there changes the arguments expected in
// the dialog table.
const std::string kKind = "kind:HTML5";  // what the dialogs that read only the kind see
const std::string kNoTags = "tags:";     // the tags a dialog lists: the page has none

// The message names the bare file, not its path in the System folder.
std::string LibraryError(const std::string& library) {
    return "Błąd dostępu do biblioteki \"" + library + "\"!. Funkcja nie może zostać zrealizowana!";
}

// Every library file is the stand-in; the test keeps it loaded to script it.
class LibraryCommand : public CommandTest {
protected:
    LibraryCommand() {
        for (const char* library : kLibraries) InstallLibrary(KETRA_DIALOG_FIXTURE, library);
        const auto loaded = fixture_.Load(SystemFolder() + "/tagdialogs.so");
        // A constructor cannot use ASSERT, which returns from the function, so a failed load is
        // only reported here and the code below has to cope with it.
        EXPECT_TRUE(loaded.ok) << loaded.error;
        auto scriptOf = fixture_.FindFunction<FixtureScriptProc>(kFixtureScriptFunction);
        // Falls back to the spare record when the function is not found, so that tests fail on
        // their checks and not on a null pointer. The reset that follows removes answers and
        // recorded calls left from an earlier test.
        script = scriptOf ? scriptOf() : &spare_;
        *script = FixtureScript{};
        editor.fileName = kFile;
        editor.text = kDocument;
    }

    // Points into the loaded library, or at spare_, and is never null once the constructor has
    // run.
    FixtureScript* script = nullptr;

private:
    // Keeps the library loaded for the whole test. Without it the library could go away at the end
    // of the command, and script would point to memory that is gone.
    LibraryLoader fixture_;
    FixtureScript spare_;
};

struct DialogCase {
    const char* name;
    const char* id;
    const char* function;
    std::vector<std::string> arguments;  // after the result record and the host
    // Counts GetText and GetEditedBuffor only; asking for the document's kind, head or tags does
    // not add to it.
    int wholeTextReads;                  // of the editor: only for dialogs that read all of it
};

// The zeros in the last column require these dialogs to be served without a copy of the whole
// text: the file name, the kind and the listed tags are enough. TextPaste gets nothing beyond the
// result record and the host.
const std::vector<DialogCase> kDialogs = {
    {"Anchor", "command_anchor", "ExecuteAnchorDialog", {kFile, "", "", "", kNoTags}, 0},
    {"Image", "command_img", "ExecuteIMGDialog", {kFile, "", "", "", kNoTags}, 0},
    {"Line", "command_hr", "ExecuteHRDialog", {kFile, kKind}, 0},
    {"BaseFont", "command_basefont", "ExecuteBaseFontDialog", {kFile, kNoTags}, 0},
    {"Font", "command_font", "ExecuteFontDialog", {kFile, kNoTags}, 0},
    {"Embed", "command_embededitor", "ExecuteEmbedDialog", {kFile, "", kKind}, 0},
    {"TextPaste", "command_pastetextfromclipboard", "ExecuteTextPasteDialog", {}, 0},
    {"Table", "command_tableeditor", "ExecuteTableDialog", {kFile, kKind}, 0},
    {"HeaderCell", "command_theditor", "ExecuteTHDialog", {kFile, kKind}, 0},
    {"Row", "command_treditor", "ExecuteTRDialog", {kFile, kKind}, 0},
    {"Cell", "command_tdeditor", "ExecuteTDDialog", {kFile, kKind}, 0},
    {"Frameset", "command_frameseteditor", "ExecuteFramesetDialog", {kFile, kKind}, 0},
    {"Frame", "command_frameeditor", "ExecuteFrameDialog", {kFile, kKind}, 0},
    {"InlineFrame", "command_iframeeditor", "ExecuteIFrameDialog", {kFile, kKind}, 0},
    {"Form", "command_formeditor", "ExecuteFormDialog", {kFile, kNoTags}, 0},
    {"ImagePaste", "command_pasteimagefromclipboard", "ExecuteImgPasteDialog", {kFile}, 0},
};

// Inherits the scripted library from LibraryCommand and adds only the table row as its parameter.
class TagDialogCommand : public LibraryCommand, public testing::WithParamInterface<DialogCase> {};

TEST_P(TagDialogCommand, CallsItsFunctionAndInsertsTheResult) {
    // Set before Run because the dialog answers at once, without a window or a user.
    script->tag = {"<x a=\"1\">", "</x>"};
    Run(GetParam().id);
    // Must be an ASSERT, as the next line reads the first element.
    ASSERT_EQ(script->calls.size(), 1u);
    const FixtureCall& call = script->calls[0];
    EXPECT_EQ(call.function, GetParam().function);
    EXPECT_EQ(call.app, &host);
    EXPECT_EQ(call.arguments, GetParam().arguments);
    EXPECT_EQ(editor.wholeTextReads, GetParam().wholeTextReads);
    EXPECT_EQ(editor.calls, std::vector<std::string>{"InsertHTMLTag(<x a=\"1\">|</x>)"});
    EXPECT_TRUE(boxes.Messages().empty());
}

// The answer is scripted all the same, so an empty list of calls shows that the command stopped
// before reaching the library, and without a message.
TEST_P(TagDialogCommand, DoesNothingWithoutAnEditWindow) {
    editor.editorOpen = false;
    script->tag = {"<x>", "</x>"};
    Run(GetParam().id);
    EXPECT_TRUE(script->calls.empty());
    EXPECT_TRUE(editor.calls.empty());
    EXPECT_TRUE(boxes.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, TagDialogCommand, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

// The script's tag stays as the constructor reset it. A result without start and end text means
// cancel, although the function itself was called.
TEST_F(LibraryCommand, CancelledDialogChangesNothing) {
    Run("command_anchor");
    EXPECT_EQ(script->calls.size(), 1u);
    EXPECT_TRUE(editor.calls.empty());
}

// One non-empty half is enough for an insertion; the command must not judge by the start tag
// alone.
TEST_F(LibraryCommand, AnEndTagAloneIsInserted) {
    script->tag = {"", "</x>"};
    Run("command_font");
    EXPECT_EQ(editor.calls, std::vector<std::string>{"InsertHTMLTag(|</x>)"});
}

TEST_F(LibraryCommand, IdentifiersMatchInAnyCase) {
    script->tag = {"<hr>", ""};
    Run("Command_HR");
    EXPECT_EQ(editor.calls, std::vector<std::string>{"InsertHTMLTag(<hr>|)"});
}

struct MissingCase {
    const char* name;
    const char* id;
    const char* library;
};

// Based on CommandTest and not LibraryCommand, so the System folder has no libraries in it.
class MissingLibrary : public CommandTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingLibrary, ShowsTheLibraryErrorAndLeavesTheDocument) {
    editor.text = kDocument;
    Run(GetParam().id);
    // One message per command, not one for the library and another for the function.
    EXPECT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.LastMessage(), LibraryError(GetParam().library));
    EXPECT_TRUE(editor.calls.empty());
}

// One command for each library, plus the BODY and META editors, whose results are handled
// differently from those of the tag dialogs.
INSTANTIATE_TEST_SUITE_P(
    Libraries, MissingLibrary,
    testing::Values(MissingCase{"TagDialogs", "command_anchor", "tagdialogs.so"},
                    MissingCase{"TableDialogs", "command_tdeditor", "tabledialogs.so"},
                    MissingCase{"FrameDialogs", "command_frameeditor", "framedialogs.so"},
                    MissingCase{"Forms", "command_formeditor", "forms.so"},
                    MissingCase{"Graph", "command_pasteimagefromclipboard", "graph.so"},
                    MissingCase{"BodyEditor", "command_bodyeditor", "tagdialogs.so"},
                    MissingCase{"MetaEditor", "command_quickstart", "tagdialogs.so"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// Also avoids LibraryCommand, whose own loader would keep the file loaded and spoil the check for
// unloading.
class LibraryWithoutTheFunction : public CommandTest {};

TEST_F(LibraryWithoutTheFunction, ShowsTheLibraryErrorAndUnloadsIt) {
    // A library that loads but lacks the dialog's function; the user sees the same message as for
    // an absent file.
    InstallLibrary(KETRA_EMPTY_FIXTURE, "tagdialogs.so");
    const std::string path = SystemFolder() + "/tagdialogs.so";
    Run("command_img");
    EXPECT_EQ(boxes.LastMessage(), LibraryError("tagdialogs.so"));
    EXPECT_TRUE(editor.calls.empty());
    // With RTLD_NOLOAD, dlopen loads nothing and returns a handle only if the library is already
    // in the process, so null proves that it was released.
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

class LibraryLifetime : public CommandTest {};

TEST_F(LibraryLifetime, TheLibraryIsUnloadedAfterTheCommand) {
    InstallLibrary(KETRA_DIALOG_FIXTURE, "tabledialogs.so");
    const std::string path = SystemFolder() + "/tabledialogs.so";
    editor.text = kDocument;
    Run("command_tableeditor");
    // Shows that the library was really found and used; otherwise the check below would hold for a
    // library that was never loaded.
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

// --- BODY editor ---------------------------------------------------------------------------------

TEST_F(LibraryCommand, BodyEditorReplacesExactlyTheBodyStartTag) {
    const std::string document =
        "<HTML><HEAD></HEAD><BODY BGCOLOR=\"white\" TEXT=black>\r\n<p>x</p></BODY></HTML>";
    editor.text = document;
    script->body.BodyTag = "<body bgcolor=\"red\">";
    Run("command_bodyeditor");
    ASSERT_EQ(script->calls.size(), 1u);
    // The dialog and the change read the text only through the body tag.
    EXPECT_EQ(script->calls[0].arguments,
              (std::vector<std::string>{kFile,
                                        "<HTML><HEAD></HEAD><BODY BGCOLOR=\"white\" TEXT=black>"}));
    EXPECT_EQ(editor.wholeTextReads, 0);
    EXPECT_EQ(editor.text, "<HTML><HEAD></HEAD><body bgcolor=\"red\">\r\n<p>x</p></BODY></HTML>");
    // The three head tags before BODY take 6 + 6 + 7 = 19 characters, and the BODY start tag is 33
    // long. The selection ends at its closing bracket, so the CR LF behind it is not touched.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"SetSelStart(19)", "SetSelLength(33)",
                                                      "SetSelText(<body bgcolor=\"red\">)"}));
}

// The script supplies only a start tag, and the selected "Tekst" (offset 3, length 5) still comes
// out with a body end tag after it.
TEST_F(LibraryCommand, BodyEditorWithoutABodyTagWrapsTheSelection) {
    editor.text = "<p>Tekst</p>";
    editor.selStart = 3;
    editor.selLength = 5;
    script->body.BodyTag = "<body text=\"navy\">";
    Run("command_bodyeditor");
    EXPECT_EQ(editor.text, "<p><body text=\"navy\">Tekst</body></p>");
}

// BodyTag stays empty in the script, which stands for a cancelled dialog.
TEST_F(LibraryCommand, BodyEditorCancelledChangesNothing) {
    Run("command_bodyeditor");
    EXPECT_EQ(script->calls.size(), 1u);
    EXPECT_TRUE(editor.calls.empty());
    EXPECT_EQ(editor.text, kDocument);
}

// --- META editor ---------------------------------------------------------------------------------

TEST_F(LibraryCommand, MetaEditorWithOnlyATitle) {
    editor.text =
        "<html><head>\r\n<meta name=\"keywords\" content=\"stare\">\r\n<title>Stary</title>"
        "</head><body></body></html>";
    script->meta.Accepted = 1;
    script->meta.Title = "Nowy";
    // Only the title's bit is set, so the keywords element stays although the record has no
    // keywords.
    script->meta.ChangedFields = kMetaTitle;
    editor.selStart = 84;  // in the body, after the change
    Run("command_quickstart");
    ASSERT_EQ(script->calls.size(), 1u);
    EXPECT_EQ(script->calls[0].function, "ExecuteMetaEditorDialog");
    EXPECT_EQ(editor.text,
              "<html><head>\r\n<meta name=\"keywords\" content=\"stare\">\r\n<title>Nowy</title>"
              "</head><body></body></html>");
    // Only what differs is replaced; the caret stays in the body.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"ReplaceTextArea(61|4|Now)", "SetSelStart(83)"}));
}

// Accepted is set but ChangedFields is not, so pressing OK alone must not touch the document, even
// with RevisitAfter filled in.
TEST_F(LibraryCommand, MetaEditorOkWithoutAChangeLeavesTheTextAlone) {
    editor.text = "<html><head><title>Stary</title></head><body></body></html>";
    script->meta.Accepted = 255;
    script->meta.Title = "Stary";
    script->meta.RevisitAfter = "30 Days";
    Run("command_quickstart");
    EXPECT_TRUE(editor.calls.empty()) << "no SetText: no undo step, not modified";
}

// The values are filled in but Accepted is not set, so they must be ignored even though the dialog
// ran.
TEST_F(LibraryCommand, MetaEditorNotAcceptedChangesNothing) {
    script->meta.Title = "Nowy";
    script->meta.Keywords = "a, b";
    Run("command_quickstart");
    EXPECT_EQ(script->calls.size(), 1u);
    EXPECT_TRUE(editor.calls.empty());
}

}  // namespace
