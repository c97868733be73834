#pragma once
// The W3C Nu checker run on this machine (Java and vnu.jar), when both are installed: the same
// problems as tidy gives, in the checker's own (English) words. Not needed for the program.

#include "TidyValidation.h"

#include <string>

// The checker's jar: the setting "Editor Options"/"NuJar" when it names a file, else the first
// of the usual places that holds one; "" when there is none.
std::string NuCheckerJar();
// Java and the jar are both there.
bool NuCheckerAvailable();
// The setting "Walidator" asks for the Nu checker and it is available.
bool UseNuChecker();
// Runs the checker on the UTF-8 text (it may take seconds: Java starts); any thread.
[[nodiscard]] ValidationResult ValidateWithNu(const std::string& utf8);
// The checker's JSON report as problems.
[[nodiscard]] ValidationResult ParseNuReport(const std::string& json);
