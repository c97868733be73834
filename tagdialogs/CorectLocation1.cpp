// The file location corrector's export.

#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagDialogs.h"

extern "C" void CorectFileLocation(std::string* result, HostApplication* app,
                                   const std::string& documentFileName,
                                   const std::string& sourcePath) {
    if (!result) return;
    AdoptedHost adopted(app);
    (void)documentFileName;
    // Until the wizard is offered the file stays where it is.
    *result = sourcePath;
}
