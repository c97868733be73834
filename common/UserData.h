#pragma once
// Shipped data below the program folder (tool pages and catalogue, ShortCut.def, Locked.def,
// VadeVeVaruz.dat, templates) are the defaults and are never written: an installed program
// folder belongs to root and serves every user. What a user changes goes to ConfigFolder()
// under the same relative path ("Resources/Definitions/Toolbars/…") and holds only that: each
// file the user changed or added, and a list of the shipped files he removed. Everything else
// is read from the installed copy, so an update of the program reaches him.
//
// The layered folders (tool pages, templates with their subfolders) are layered file by file;
// each file of the services folder stands on its own. A user folder from the time whole copies
// were made still works: its files are read as the user's. Paths outside these are used as
// they are, so tests and other callers with files of their own are not affected.

#include <string>
#include <vector>

// $XDG_CONFIG_HOME/orma (an absolute XDG_CONFIG_HOME only), else ~/.config/orma.
std::string ConfigFolder();
// The program's own state (recovery journals, the session, the plug-in loading record):
// $XDG_STATE_HOME/orma/Ketra2000 (an absolute XDG_STATE_HOME only), else ~/.local/state/...
std::string StateFolder();

// The path to read shipped data at `path` from: the user's file when he has one; for a file he
// removed, its place in his folder (which does not exist). A folder is its shipped path: list
// it with ListDataFolder.
std::string ReadPath(const std::string& path);

// Where the user's file for `path` lies, whether it exists or not (for messages).
std::string WriteTarget(const std::string& path);

// The path to write shipped data at `path` to: the user's file, made first as a copy of the
// shipped one when missing, so it can be changed in place (the folders above it are created).
// For a folder, the user's folder. "" when it cannot be made; nothing is written then.
[[nodiscard]] std::string WritePath(const std::string& path);

// The same without the copy: the user's file starts empty, for data written whole or kept as
// the user's changes only (the key bindings).
[[nodiscard]] std::string OverridePath(const std::string& path);

struct DataEntry {
    std::string name;
    std::string path;  // to pass to ReadPath, WritePath …: the shipped folder's path + name
    bool folder = false;
};
// What a layered folder holds for the user: the shipped entries and his own, less the ones he
// removed, sorted by name; hidden names (".…") are left out. Any other folder: its own
// entries.
std::vector<DataEntry> ListDataFolder(const std::string& folder);

// Removes the user's file and, when the shipped data has the file, notes it as removed, so it
// no longer shows. False when that cannot be written.
[[nodiscard]] bool RemoveDataFile(const std::string& path);

// True when the user has a file of his own in the place of shipped data at `path` (a file, or
// anything below a folder), or removed some of it.
bool HasUserOverride(const std::string& path);

// The shipped data counts again: the user's files that stand for shipped ones and his removal
// notes at or below `path` are removed. What the user made himself (no shipped file of that
// name) stays. False when something could not be removed.
[[nodiscard]] bool RestoreShippedData(const std::string& path);
