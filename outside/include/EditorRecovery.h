#pragma once
// Recovery of unsaved documents after the program ended without closing them (a crash, a kill,
// a lost session, a power cut): the engine keeps a journal of every document with unsaved
// changes in $XDG_STATE_HOME/orma/Ketra2000/recovery and, at the next start, hands the ones no
// running copy owns to the program, which asks the user.
//
// Calling form as in edytor.h. FindRecoverableDocuments claims the journals it lists until
// EndRecovery, so a copy started at the same time does not list them too.

#include <string>
#include <vector>

#include "edytor.h"

struct RecoveredDocument {
    std::string journal;    // the journal file; identifies the document in the calls below
    std::string fileName;   // UTF-8 path, or "nowy.html" for a document never saved
    std::string encoding;   // the file encoding the document had; "" when undecided
    bool bom = false;       // its file started with a UTF-8 byte order mark
    std::string lineBreak;  // "CRLF" or "LF"
    std::string text;       // the recovered text, UTF-8
    long long changedAtMs = 0;  // time of the last change, milliseconds since the epoch
    // The file is not as it was when the document was last read or saved.
    bool changedOnDisk = false;
    bool missingOnDisk = false;
    // A journal not known to be ours (another user's file, open permissions, a folder that was
    // open to others): why, in Polish, and the file's owner. Never restored without the user
    // choosing it twice.
    std::string distrust;
    std::string owner;
};

struct RecoveryScan {
    std::vector<RecoveredDocument> documents;  // ours, oldest change first
    std::vector<RecoveredDocument> foreign;    // "obce lub niebezpieczne", oldest change first
    // One Polish note (UTF-8) for each journal that could not be read; it is set aside.
    std::vector<std::string> skipped;
    // Polish, when the recovery folder is not used at all (a link, another user's folder ...).
    std::string folderWarning;
};

extern "C" {

KETRA_EDYTOR_API void FindRecoverableDocuments(RecoveryScan* scan);
// Opens the document in the editor window with the recovered text, under its own file name,
// modified and not saved; its old journal goes once the new one is written. A journal found
// ours is restored only while it still is; one of the foreign list only when given from it.
KETRA_EDYTOR_API bool RestoreRecoveredDocument(const RecoveredDocument* document);
// Removes the journal: its changes are lost.
KETRA_EDYTOR_API void DiscardRecoveredDocument(const RecoveredDocument* document);
// Lets go of the claimed journals; the ones neither restored nor discarded stay for next time.
KETRA_EDYTOR_API void EndRecovery();

}  // extern "C"
