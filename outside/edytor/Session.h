#pragma once
// The documents open at exit, kept in the program's state folder (StateFolder()/session.ini)
// and opened again at the next start: each file with its caret and selection, its first line
// on screen, its folded parts and its bookmarks, and which one was current. New documents never
// saved are not in it: the recovery journal keeps those.
//
// Format: an INI file; [Session] Count=N, Current=index (1-based); [DocumentK] File= (UTF-8
// path), Anchor=, Caret= (bytes), FirstLine=, Folded= and Bookmarks= (line numbers from 0,
// separated by ","). Unknown keys are ignored, so later versions may add their own.

#include <string>
#include <vector>

struct SessionDocument {
    std::string file;
    long anchor = 0;
    long caret = 0;
    int firstLine = 0;
    std::vector<int> folded;
    std::vector<int> bookmarks;
};

struct SessionState {
    std::vector<SessionDocument> documents;
    int current = 0;  // index into documents
};

std::string SessionFile();
[[nodiscard]] bool WriteSession(const std::string& path, const SessionState& session);
SessionState ReadSession(const std::string& path);

// The engine's documents as a session, and the session opened again: the files that no longer
// exist are skipped and named in `missing`; the number of documents opened.
SessionState CurrentSession();
int RestoreSession(const SessionState& session, std::vector<std::string>& missing);
