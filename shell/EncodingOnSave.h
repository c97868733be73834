#pragma once
// The questions a save asks about the current document's encoding, before its bytes are made:
// declaring the encoding of a page that declares none while it holds letters beyond ASCII, and,
// when characters the encoding lacks stand where "&#N;" would change what they mean (a script,
// a style, an address, a style sheet or script file), saving in UTF-8 instead.

#include "edytor.h"

#include <string>

struct EncodingSettlement {
    bool proceed = true;  // false: the user cancelled the save
    // The notice for the status bar once saved ("" none): references were written.
    std::string notice;
};

// For the current document about to be saved as `fileName`; may change its text (the
// declaration, one undo step) and its state (the encoding, the declined offer).
EncodingSettlement SettleEncodingBeforeSave(const std::string& fileName, EditFileState& state);
