#pragma once
// The key bindings as the program uses them. The user's ShortCut.def (UserData) holds only the
// bindings he changed, in the shipped file's form: an entry for keys the shipped file binds
// takes that entry's place, the others come after. So a binding added to the installed file
// by an update reaches every user who did not bind those keys himself.

#include "platform/IniFile.h"

#include <string>

// The shipped bindings at `shippedPath` with the user's over them, as one profile in the file's
// form ("ShortCut": Count, Key<N>_Mode, Key<N>_Char, Key<N>_command). A path that is no
// shipped data is read as it is.
IniFile LayeredShortCuts(const std::string& shippedPath);
