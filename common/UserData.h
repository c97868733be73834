#pragma once
// Shipped data below the program folder (tool pages and catalogue, ShortCut.def, Locked.def,
// VadeVeVaruz.dat, templates) are the defaults and are never written: an installed program
// folder belongs to root and serves every user. A user's change goes to a copy under
// ConfigFolder() with the same relative path ("Resources/Definitions/Toolbars/…"), made from the
// shipped data on the first change and read in its place from then on.
//
// What is copied as a whole: the tool pages folder and the templates folder (their listing is
// part of the data); each file of the services folder on its own. Paths outside these are used
// as they are, so tests and other callers with files of their own are not affected.

#include <string>

// $XDG_CONFIG_HOME/orma (an absolute XDG_CONFIG_HOME only), else ~/.config/orma.
std::string ConfigFolder();

// The path to read shipped data at `path` from: the user's copy when one was made.
std::string ReadPath(const std::string& path);

// Where WritePath writes for `path`, without making the copy (for messages).
std::string WriteTarget(const std::string& path);

// The path to write shipped data at `path` to: the user's copy, made first when missing (the
// folders above it are created). "" when the copy cannot be made; nothing is written then.
[[nodiscard]] std::string WritePath(const std::string& path);
