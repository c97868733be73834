#pragma once
// A command served by a dialog of a library: with an edit window open, load the library from
// the System folder, find the dialog function, call it with the current document, unload the
// library and put the result into the document. A library that cannot be loaded or lacks the
// function is reported with the library error naming its file; the document is left untouched.

struct CommandContext;
struct LibraryDialog;

void RunLibraryCommand(const LibraryDialog& dialog, CommandContext& context);
