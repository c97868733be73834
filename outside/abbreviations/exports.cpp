// The library's call as the editor engine makes it.

#include "AbbreviationEngine.h"

#include "common/ExportGuard.h"

// Resets result before the guarded call, so it never keeps what an earlier call left there; a null
// result ends the call at once.
extern "C" __attribute__((visibility("default"))) void KetraExpandAbbreviation(
    AbbreviationExpansion* result, const std::string& line, std::size_t caret,
    const std::string& indent) {
    if (!result) return;
    *result = AbbreviationExpansion();
    GuardedExport("abbreviations.so", [&] {
        *result = ExpandAbbreviationWith(AbbreviationScriptPath(), line, caret, indent);
    });
}
