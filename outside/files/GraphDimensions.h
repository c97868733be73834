#pragma once
// The size of a picture read from its header, never by decoding it: GIF, JPEG (the walk over
// its segments up to the frame header; a picture its Exif data turns by a quarter has its
// sides as shown, swapped), PNG, BMP, WebP (lossy, lossless and extended) and SVG
// (width and height of the root element, the view box where they are missing or relative).
// Anything else, and a file cut or damaged before the size, gives 0 x 0. Every read is checked
// against the end of the data, so a hostile file cannot make it read outside.

#include <string>

struct GraphSize {
    int width = 0;
    int height = 0;
};

// fileName: UTF-8 path.
[[nodiscard]] GraphSize GraphDimensionsOfFile(const std::string& fileName);
[[nodiscard]] GraphSize GraphDimensionsOfBytes(const std::string& bytes);
