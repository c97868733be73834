// The dispatcher on the real editor engine (System/edytor.so, offscreen): what the shipped entry
// point does to a document, and the BODY editor's positions on text with CRLF line breaks.

#include "commands/CommandContext.h"
#include "commands/CommandDispatcher.h"
#include "commands/CommandRunner.h"
#include "commands/EngineCalls.h"
#include "edytor.h"
#include "fixtures/DialogFixture.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QMainWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>

namespace {

// The engine, its main window and the host are static and shared by the whole suite, while each
// test opens its own document in SetUp and closes it in TearDown. Tests must therefore leave no
// engine state behind for the next one.
class EngineDispatch : public testing::Test {
protected:
    // The order matters: the configuration home is in place before the engine starts, and the host
    // has its window and title before ExecuteEditor receives it.
    static void SetUpTestSuite() {
        config_ = new TempConfigHome(true);
        window_ = new QMainWindow;
        host_ = new HostApplication;
        host_->mainWindow = window_;
        host_->title = QStringLiteral("Ketra");
        ExecuteEditor(host_);
    }

    // The engine was given the host pointer, so it is unloaded while the host and the window still
    // exist. The configuration home goes last.
    static void TearDownTestSuite() {
        UnloadEditor();
        delete host_;
        delete window_;
        delete config_;
    }

    void SetUp() override {
        ASSERT_NE(ExportEditor(), nullptr);
        NewEditFile();
        ASSERT_TRUE(ISEditor());
    }

    // The modified flag is cleared first so that the document is not closed as a changed one. The
    // loop also stops when a close is refused, so it cannot run forever.
    void TearDown() override {
        SetModifiedFlagTo(false);
        while (ISEditor() && CloseCurrentWindow()) {
        }
    }

    // The text has to be set first, because start and length are positions in the new text.
    void Select(const std::string& text, int start, int length) {
        SetText(text);
        SetSelStart(start);
        SetSelLength(length);
    }

    HostApplication& Host() { return *host_; }
    // Not static, unlike the engine, so each test starts with its own message list.
    ScopedScriptedMessageBoxes boxes;

private:
    static TempConfigHome* config_;
    static QMainWindow* window_;
    static HostApplication* host_;
};

TempConfigHome* EngineDispatch::config_ = nullptr;
QMainWindow* EngineDispatch::window_ = nullptr;
HostApplication* EngineDispatch::host_ = nullptr;

TEST_F(EngineDispatch, PairWrapsTheSelection) {
    Select("ab word cd", 3, 4);
    ExecuteCommand("Command_BoldFont", Host());
    EXPECT_EQ(GetText(), "ab <b>word</b> cd");
}

TEST_F(EngineDispatch, AlignmentInPlainTextWrapsTheSelection) {
    Select("<p>one two</p>", 7, 3);
    ExecuteCommand("command_alignright", Host());
    EXPECT_EQ(GetText(), "<p>one <p align=right>two</p></p>");
}

// The library is named by its file name alone, without a folder, and the document must stay as it
// was.
TEST_F(EngineDispatch, MissingLibraryIsReportedByItsFileName) {
    Select("<p>x</p>", 3, 1);
    ExecuteCommand("command_tdeditor", Host());
    EXPECT_EQ(boxes.LastMessage(),
              "Błąd dostępu do biblioteki \"tabledialogs.so\"!. Funkcja nie "
              "może zostać zrealizowana!");
    EXPECT_EQ(GetText(), "<p>x</p>");
}

TEST_F(EngineDispatch, UnknownIdentifierLeavesTheDocument) {
    Select("<p>x</p>", 3, 1);
    ExecuteCommand("command_separator", Host());
    ExecuteCommand("", Host());
    EXPECT_EQ(GetText(), "<p>x</p>");
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(EngineDispatch, AlignmentChangesTheTagsTheShippedDefinitionsList) {
    EngineCalls engine;
    CommandContext context{Host(), engine, "", KETRA_SHIPPED_DEFINITIONS, nullptr};
    Select("<p class=\"k\">x</p>\r\n<b>y</b>", 2, 0);
    RunCommand("command_aligncenter", context);
    EXPECT_EQ(GetText(), "<p class=\"k\" align=\"center\">x</p>\r\n<b>y</b>");
    // Both CR and LF count as characters: after the first command the b tag starts at 35, so 37
    // lies inside it, just before its ">".
    SetSelStart(37);
    RunCommand("command_aligncenter", context);
    EXPECT_EQ(GetText(), "<p class=\"k\" align=\"center\">x</p>\r\n<b><center></center>y</b>");
}

TEST_F(EngineDispatch, BodyEditorReplacesTheTagBehindLineBreaks) {
    TempDir folder;
    const std::string system = folder.File("System");
    ASSERT_EQ(::mkdir(system.c_str(), 0700), 0);
    const std::string library = system + "/tagdialogs.so";
    ASSERT_EQ(::symlink(KETRA_DIALOG_FIXTURE, library.c_str()), 0);
    // The test loads the same path that the command will load, to reach the script inside the
    // library. It depends on both loads sharing one copy, so that the values set here are the ones
    // the dialog call returns.
    LibraryLoader fixture;
    ASSERT_TRUE(fixture.Load(library).ok);
    FixtureScript* script = fixture.FindFunction<FixtureScriptProc>(kFixtureScriptFunction)();
    *script = FixtureScript{};
    script->body.BodyTag = "<body bgcolor=\"red\">";

    // The BODY tag starts at position 23 when each break counts as two characters. Counting a
    // break as one would give 21 and cut into the text before it.
    SetText("<html>\r\n<head></head>\r\n<BODY TEXT=black>\r\nx\r\n</BODY>\r\n</html>");
    EngineCalls engine;
    CommandContext context{Host(), engine, system, folder.File("none.dat"), nullptr};
    RunCommand("command_bodyeditor", context);
    EXPECT_EQ(GetText(),
              "<html>\r\n<head></head>\r\n<body bgcolor=\"red\">\r\nx\r\n</BODY>\r\n</html>");
}

}  // namespace
