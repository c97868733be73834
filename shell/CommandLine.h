#pragma once
// The document named on the command line.
//
// Qt takes its own options ("-reverse", "-style" …) out of the arguments it is given, so it is
// given only those before "--": every argument after "--", and every argument Qt left that does
// not begin with "-", names the document. A document called "-reverse" is opened as
// `Ketra2000 -- -reverse`.

#include <string>

// The number of arguments Qt may look at: those before the first "--" (argv[0] included).
int QtArgumentCount(int argc, const char* const* argv);

// The document's name: the arguments 1 … qtArgc-1 that Qt left and that do not begin with "-",
// then every argument after the "--" at argv[dashes] (dashes == argc: none), joined with single
// spaces, so a path with spaces that the shell split into several parameters is whole again.
// The bytes stay as they came (UTF-8 file names).
std::string DocumentParameters(int qtArgc, const char* const* qtArgv, int argc,
                               const char* const* argv, int dashes);

// Parameters 1 ... argc-1 joined with single spaces.
std::string JoinParameters(int argc, const char* const* argv);

// The name as the running copy must see it: a relative name is taken from this process's
// working folder, which the running copy does not share. Empty stays empty.
std::string AbsoluteParameter(const std::string& joined);
