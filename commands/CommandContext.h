#pragma once
// What a command works with: the host passed on to the dialogs, the editor, where the libraries
// and the tag definitions are, and the program's open dialog for a style sheet. The program
// fills it from its own folder (ExecuteCommand); tests point it at their own folders.

#include <functional>
#include <string>

struct HostApplication;
class EditorCalls;

struct CommandContext {
    HostApplication& host;
    EditorCalls& editor;
    std::string systemFolder;     // folder of the dialog libraries (program folder + "/System")
    std::string definitionsFile;  // the tag definitions file
    // Asks for a style sheet, starting in the folder ("" for none); the chosen file's UTF-8
    // path, "" when cancelled.
    std::function<std::string(const std::string& folder)> chooseStyleSheet;
};
