#include "shell/CommandLine.h"

std::string JoinParameters(int argc, const char* const* argv)
{
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            joined += ' ';
        if (argv[i])
            joined += argv[i];
    }
    return joined;
}
