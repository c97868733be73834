#pragma once
// The declarations of a style attribute's value ("color: red; font-size:12pt"), split at ";" as
// every reader of a style value splits it. Plain text, Windows-1250.

#include <string>
#include <vector>

struct StyleDeclaration {
    std::string text;       // the piece between two ";", as written
    bool declares = false;  // the piece holds a ":"
    std::string property;   // before the ":", without blanks around, as written
    std::string value;      // after the ":", without blanks around
};

// Every piece in order, blank ones (as after a last ";") included.
[[nodiscard]] std::vector<StyleDeclaration> StyleDeclarations(const std::string& style);
