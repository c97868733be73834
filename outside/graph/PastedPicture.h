#pragma once
// The texts of the picture paste dialog that do not need a window.

#include <string>

// "obrazek1.png", "obrazek2.png" ...: the first name not taken in the folder (UTF-8 path; an
// empty folder takes the first).
[[nodiscard]] std::string ProposedPictureName(const std::string& folder);

// <IMG SRC="src" WIDTH="width" HEIGHT="height">; src is document text (Windows-1250).
[[nodiscard]] std::string PastedPictureTag(const std::string& src, int width, int height);
