#pragma once
// The frame every dialog function of the dialog libraries runs its dialog in: the result starts
// empty, the main program's host is adopted for the call and put back on every path, the
// library's platform layer (settings store, message boxes) is up for the call, and no exception
// leaves it. A failure inside the dialog empties the result again and is reported with the
// library error naming the library's file, through the library's message boxes.

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"

#include <optional>

// Runs body(*result). A null result runs nothing: there is nowhere to put the answer.
template <typename Record, typename Body>
void RunDialogFrame(const char* libraryFile, Record* result, HostApplication* app,
                    Body&& body) noexcept {
    if (!result) return;
    AdoptedHost adopted(app);
    // Outlives the catch below, so the report still finds the boxes.
    std::optional<PlatformScope> platform;
    try {
        *result = Record{};
        platform.emplace();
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
