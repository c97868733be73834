#pragma once
// Fonts of a printout. A stored name is used when such a family is installed; "FixedSys" (a font
// of another system) and any name not installed become the system's fixed-pitch family, since a
// font the system substitutes on its own may be proportional and would break the columns.

#include <QFont>
#include <QString>

#include <string>

struct PrintFontSettings;

// The installed family equal to name without regard to case, or "" when none is.
QString InstalledFamily(const std::string& name);
// The family a stored name prints in; always one the fixed-pitch font boxes list, when there is
// any.
QString PrintFamily(const std::string& name);
// The font of the settings: family as above, size in points, the styles.
QFont PrintFont(const PrintFontSettings& settings);
