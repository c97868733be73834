#pragma once
// The dialog libraries loaded once the program is idle after its start and kept loaded, so the
// first dialog a command opens does not wait for the dynamic loader: a command's own load then
// only takes another reference, and its unload leaves the code in place.

#include "platform/LibraryLoader.h"

#include <string>
#include <vector>

class QObject;

class DialogLibraryPreload {
public:
    // Loads the libraries of systemFolder `idleMs` after the call, on `owner`'s thread; nothing
    // happens when owner is gone by then. A library that cannot be loaded is left to its
    // command, which reports it.
    void Schedule(QObject* owner, const std::string& systemFolder, int idleMs);
    // Loads them now; returns how many are loaded.
    int LoadNow(const std::string& systemFolder);

private:
    std::vector<LibraryLoader> libraries_;
};
