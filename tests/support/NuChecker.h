#pragma once
// The W3C Nu Html Checker (npm vnu-jar, run with Java; scripts/setup installs both) over pages
// the tests built. One run checks them all: starting Java takes about a second.

#include <string>
#include <utility>
#include <vector>

struct NuPage {
    std::string name;  // shown with the errors
    std::string html;  // UTF-8, a whole page
};

// The checker's errors (warnings left out), one line each, "" when every page passes. A checker
// that cannot be run is an error too, so a machine without it never passes silently.
[[nodiscard]] std::string NuCheckerErrors(const std::vector<NuPage>& pages);

// A whole HTML5 page around the markup (UTF-8), for checking what a dialog inserts.
[[nodiscard]] std::string Html5Page(const std::string& bodyMarkup);
