/*
 * Builds the message for a failed library call, puts the reason on its own line when one is given,
 * and swallows whatever that throws.
 */
#include "common/ExportGuard.h"

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"

#include <string>

void ReportExportFailure(const char* libraryFile, const char* reason) noexcept {
    try {
        std::string text = LibraryErrorText(libraryFile ? libraryFile : "");
        if (reason && *reason) text += std::string("\nPrzyczyna: ") + reason;
        Messages().ShowMessage(text, MessageKind::Error);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}
