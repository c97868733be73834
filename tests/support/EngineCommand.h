#pragma once
// The main program's command path on the real editor engine (offscreen): a document in an edit
// window, a command run through the dispatcher with the dialog libraries of a System folder, and
// the text that came of it (GoogleTest inside a QApplication only).

#include "commands/CommandContext.h"
#include "commands/CommandRunner.h"
#include "commands/EngineCalls.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "tests/support/TempDir.h"

#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class EngineCommandTest : public testing::Test {
protected:
    void SetUp() override {
        config_ = std::make_unique<TempConfigHome>(true);
        host_.mainWindow = &window_;
        host_.title = QStringLiteral("Ketra");
        ExecuteEditor(&host_);
        NewEditFile();
        ASSERT_TRUE(ISEditor());
    }

    void TearDown() override {
        SetModifiedFlagTo(false);
        while (ISEditor() && CloseCurrentWindow()) {
        }
        UnloadEditor();
    }

    // The whole text, selected, then the command.
    std::string RunOnSelectedText(const std::string& text, const std::string& commandId,
                                  const std::string& systemFolder) {
        SetText(text);
        SetSelStart(0);
        SetSelLength(static_cast<int>(text.size()));
        EngineCalls engine;
        CommandContext context{host_, engine, systemFolder, std::string(),
                               [](const std::string&) { return std::string(); }};
        RunCommand(commandId, context);
        return GetText();
    }

    // The text with the caret at caret (nothing selected), then the command.
    std::string RunAtCaret(const std::string& text, int caret, const std::string& commandId,
                           const std::string& systemFolder) {
        SetText(text);
        SetSelStart(caret);
        EngineCalls engine;
        CommandContext context{host_, engine, systemFolder, std::string(),
                               [](const std::string&) { return std::string(); }};
        RunCommand(commandId, context);
        return GetText();
    }

private:
    std::unique_ptr<TempConfigHome> config_;
    QMainWindow window_;
    HostApplication host_;
};
