#pragma once
// Whether a file whose name holds the text is mapped into this process (/proc/self/maps): for
// checks that a library is not loaded before it is needed.

#include <fstream>
#include <string>

inline bool IsMapped(const char* name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}
