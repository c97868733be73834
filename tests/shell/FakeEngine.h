#pragma once
// Stands in for the editor engine, the resource manager and the floating dialogs: one document
// of plain text (a file opened is read as it is), and a log of every call the program makes, in
// order.

#include "edytor.h"

#include <string>
#include <vector>

class QWidget;

struct FakeEngine {
    std::vector<std::string> calls;  // "ExecuteEditor", "OpenEditFile:<name>", "JumpToLine:-1" ...
    bool editor = false;             // an edit window exists (ISEditor)
    bool closeAll = true;            // what CloseAllWindows answers
    std::string text;                // the current document
    int selStart = 0;
    int selLength = 0;
    int lines = 12;
    std::string fileName;
    bool modified = false;      // SetModifiedFlagTo
    EditFileState state;        // OpenEditDocument, SetEditFileState
    std::string openElsewhere;  // a file another document holds (IsFileOpenElsewhere)
    // The text as OpenEditDocument gave it, while GetText still gives what it gave then.
    std::string openedUnicode;
    std::string openedText;
    std::string temporaryFile;  // what SaveTemporary answers
    QWidget* editorWindow = nullptr;

    void Reset();
    // Index of the first call equal to name (or starting with name + ":"); -1 when not made.
    int IndexOf(const std::string& name) const;
    bool Called(const std::string& name) const { return IndexOf(name) >= 0; }
};

FakeEngine& Engine();
