#pragma once
// The files the settings dialog works on. The program uses the ones below its own folder;
// tests point the dialog at copies.

#include "toolbars/KeyboardIO.h"

#include <string>

struct SetupPaths {
    std::string definitionsFile;  // the tag definitions file
    std::string toolbarFolder;    // "tools.dat" and the "*.tlb" files
    KeyboardFiles keyboard;       // "ShortCut.def" and "Locked.def"
};

SetupPaths DefaultSetupPaths();
