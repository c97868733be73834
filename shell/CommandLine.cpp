#include "shell/CommandLine.h"

#include <unistd.h>
#include <climits>

std::string JoinParameters(int argc, const char* const* argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) joined += ' ';
        if (argv[i]) joined += argv[i];
    }
    return joined;
}

std::string AbsoluteParameter(const std::string& joined) {
    if (joined.empty() || joined[0] == '/') return joined;
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return joined;
    std::string folder = buffer;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + joined;
}
