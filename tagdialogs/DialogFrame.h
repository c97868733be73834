#pragma once
// The frame every dialog function of the dialog libraries runs its dialog in: the result starts
// empty, the main program's host is adopted for the call and put back on every path, and no
// exception leaves the call. A failure inside the dialog empties the result again and is
// reported with the library error naming the library's file.

#include "common/TextUtils.h"
#include "platform/HostApplication.h"

// Runs body(*result). A null result runs nothing: there is nowhere to put the answer.
template <typename Record, typename Body>
void RunDialogFrame(const char* libraryFile, Record* result, HostApplication* app,
                    Body&& body) noexcept {
    if (!result) return;
    AdoptedHost adopted(app);
    try {
        *result = Record{};
        body(*result);
    } catch (...) {
        *result = Record{};
        try {
            ShowLibraryError(libraryFile);
        } catch (...) {
            // Nothing is left to tell the user with.
        }
    }
}
