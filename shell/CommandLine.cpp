/*
 * Turns command line arguments into one document name. QtArgumentCount finds where Qt's share
 * ends, DocumentParameters joins what is left, and AbsoluteParameter completes a relative name.
 */
#include "shell/CommandLine.h"

#include <unistd.h>
#include <climits>
#include <cstring>
#include <vector>

namespace {

std::string Joined(const std::vector<const char*>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += parts[i];
    }
    return joined;
}

}  // namespace

int QtArgumentCount(int argc, const char* const* argv) {
    // For "prog -style x -- a" the result is 3, also the index of "--".
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], "--") == 0) return i;
    return argc;
}

std::string DocumentParameters(int qtArgc, const char* const* qtArgv, int argc,
                               const char* const* argv, int dashes) {
    std::vector<const char*> parts;
    for (int i = 1; i < qtArgc; ++i)
        if (qtArgv[i] && qtArgv[i][0] != '-') parts.push_back(qtArgv[i]);
    // Starts behind the "--"; when dashes equals argc the loop does not run.
    for (int i = dashes + 1; i < argc; ++i)
        if (argv[i]) parts.push_back(argv[i]);
    return Joined(parts);
}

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
    // Without a known working folder the name stays relative.
    if (!::getcwd(buffer, sizeof buffer)) return joined;
    std::string folder = buffer;
    // In the root folder the slash is already there.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + joined;
}
