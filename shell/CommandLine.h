#pragma once
// The document named on the command line.

#include <string>

// Parameters 1 ... argc-1 joined with single spaces, so a path with spaces that the shell split
// into several parameters is whole again. The bytes stay as they came (UTF-8 file names).
std::string JoinParameters(int argc, const char* const* argv);

// The name as the running copy must see it: a relative name is taken from this process's
// working folder, which the running copy does not share. Empty stays empty.
std::string AbsoluteParameter(const std::string& joined);
