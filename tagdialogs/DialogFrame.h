#pragma once
// The frame every dialog function of the dialog libraries runs its dialog in: the result starts
// empty, the main program's host is adopted for the call and put back on every path, the
// platform layer (settings store, message boxes) is up for the call, and no exception leaves it.
// A failure inside the dialog empties the result again and is reported by the one export guard.

#include "common/ExportGuard.h"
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
    // Outlives the guard, so the report still finds the boxes.
    std::optional<PlatformScope> platform;
    const bool done = GuardedExport(libraryFile, false, [&] {
        *result = Record{};
        platform.emplace();
        body(*result);
        return true;
    });
    if (!done) *result = Record{};
}
