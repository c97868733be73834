// The functions the program file exports for plug-ins and the outside libraries, bound by name
// (dlsym(RTLD_DEFAULT, ...)). The text calls of the same table (ReplaceTextArea, SetText, GetText,
// SetSelText, SetSelLength, SetSelStart, GetSelLength, GetSelText, GetSelStart, GetEditedBuffor,
// InsertHTMLTag) are the editor engine's own exports, found the same way because the engine is
// loaded with the program; defining them here again would make the engine call itself.

#include "commands/CommandDispatcher.h"
#include "common/MessageBoxes.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/ProgramHost.h"

#include <exception>
#include <string>

#define KETRA_PROGRAM_API __attribute__((visibility("default")))

extern "C" {

// Runs the command identifier (compared without regard to case); unknown ones do nothing.
KETRA_PROGRAM_API void ExecuteKetraCommand(const char* commandId) {
    try {
        const std::string id = commandId ? std::string(commandId) : std::string();
        ExecuteCommand(id, ProgramHost());
        // A key binding of the editor ends as a bar's command does: typing goes on in the text.
        if (!CommandOpensToolWindow(id)) FocusEditor();
    } catch (const std::exception& error) {
        // Reported as any other failing command would be; nothing crosses into the caller.
        Messages().ShowMessage(error.what(), MessageKind::Error);
    } catch (...) {
        Messages().ShowMessage("Nieznany błąd polecenia.", MessageKind::Error);
    }
}

// name: a length-prefixed text (one length byte, then at most 255 characters). The name is
// copied and opened in a new edit window, converted from the set the file declares.
KETRA_PROGRAM_API void OpenEditFileA(const unsigned char* name) {
    if (!name) return;
    const std::string copy(reinterpret_cast<const char*>(name + 1), name[0]);
    try {
        // Through the program's own Open, so the file is read in the set it declares.
        HostApplication& host = ProgramHost();
        if (host.openDocument)
            (void)host.openDocument(copy);
        else
            (void)OpenEditFile(copy);  // the engine reports a file it cannot read
    } catch (...) {
    }
}

}  // extern "C"
