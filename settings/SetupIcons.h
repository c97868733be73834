#pragma once
// The pictures of the settings dialog: one per node of the option tree and the tag glyph of the
// tag definitions list, drawn here so that they look the same on every desktop theme.

#include <QIcon>
#include <QPixmap>

enum class SetupIcon {
    General,
    Editing,
    Assistance,
    Hints,
    Keyboard,
    View,
    Toolbars,
    Browser,
    Tag
};

QPixmap SetupPixmap(SetupIcon icon, int side = 16);
QIcon SetupIconFor(SetupIcon icon);
