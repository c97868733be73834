// The library's own entry point; the dialogs live in their own units.

#include "tagdialogs/TagDialogs.h"

extern "C" void initTagDialogsLibrary() {}
