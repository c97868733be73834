#pragma once
// The temporary files the file writer leaves beside a document when its process dies in the
// middle of a save (a kill, a crash, a power cut). Their names say whose they are:
//   .<document name>.ketra~<host>~<process id>~<number>.tmp       the new text being written
//   .<document name>.ketra~<host>~<process id>~<number>.tmp.old   a link to the old file
// so a later writer can tell the leftovers of dead processes from the files of a live one.

#include <string>

// A fresh temporary name for the file `base` in `folder` (folder + "/" + the name); `number`
// makes names of one process differ.
std::string WriterTemporaryPath(const std::string& folder, const std::string& base,
                                unsigned number);

// Removes the leftovers beside the file at path that belong to processes of this host that no
// longer run: regular files of this user, never another's, never a live writer's.
void RemoveDeadWriterLeftovers(const std::string& path);
