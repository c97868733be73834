#pragma once
// What the command tests share: a program folder of their own (System/ and the tag definitions
// file inside a temporary folder), the recording editor, a host and scripted message boxes.

#include "RecordingEditor.h"
#include "commands/CommandContext.h"
#include "commands/CommandRunner.h"
#include "platform/HostApplication.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <string>

class CommandTest : public testing::Test {
protected:
    CommandTest() { ::mkdir(SystemFolder().c_str(), 0700); }

    std::string SystemFolder() const { return folder.File("System"); }
    std::string DefinitionsFile() const { return folder.File("VadeVeVaruz.dat"); }

    // Puts the library file into System/ under the name (a link to the built file).
    void InstallLibrary(const std::string& builtFile, const std::string& name) {
        ASSERT_EQ(::symlink(builtFile.c_str(), (SystemFolder() + "/" + name).c_str()), 0) << name;
    }

    void Run(const std::string& commandId) { RunCommand(commandId, context); }

    TempDir folder;
    RecordingEditor editor;
    HostApplication host;
    ScopedScriptedMessageBoxes boxes;
    std::string chooserFolder = "(not asked)";
    std::string chosenStyleSheet;
    CommandContext context{host, editor, SystemFolder(), DefinitionsFile(),
                           [this](const std::string& start) {
                               chooserFolder = start;
                               return chosenStyleSheet;
                           }};
};
