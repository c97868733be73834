#pragma once
// How the three parts of a header or footer line ("&l", "&c", "&r") share the printable width:
// each gets its third; a part may use the room a neighbour leaves free, the centre part stays
// centred, and two parts never overlap (a gap stays between them). A part wider than its room is
// cut by the caller (with an ellipsis). Plain geometry in the printer's units.

struct HeaderPartRoom {
    double left = 0;
    double centre = 0;
    double right = 0;
};

// The room of each part given the whole width, the gap between two parts and the width each
// part needs (0 for a part that is absent or blank).
[[nodiscard]] HeaderPartRoom ShareHeaderWidth(double total, double gap, double left,
                                              double centre, double right);
