#pragma once
// Whether a file whose name holds the text is mapped into this process (/proc/self/maps), or a
// library is held by the dynamic loader: for checks that a library is not loaded before it is
// needed, and is kept or let go when it should be.

#include <dlfcn.h>

#include <fstream>
#include <string>

inline bool IsMapped(const char* name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// True while the dynamic loader holds the library (a path or a soname); asks without loading it.
inline bool IsLoaded(const std::string& library) {
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}
