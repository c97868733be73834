#pragma once
// The one guard of every function a library exports: nothing thrown crosses into the caller, the
// caller gets the fallback result, and the user always hears of the failure in Polish: the
// library error naming the library's file and, for an exception that gives one, its reason.

#include <exception>

// Shows the failure; never throws (with nothing left to show it with, it is dropped).
void ReportExportFailure(const char* libraryFile, const char* reason) noexcept;

template <typename Result, typename Body>
Result GuardedExport(const char* libraryFile, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        ReportExportFailure(libraryFile, e.what());
    } catch (...) {
        ReportExportFailure(libraryFile, nullptr);
    }
    return fallback;
}

template <typename Body>
void GuardedExport(const char* libraryFile, Body&& body) noexcept {
    GuardedExport(libraryFile, 0, [&] {
        body();
        return 0;
    });
}
