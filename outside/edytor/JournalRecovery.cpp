// The recovery calls of the engine (EditorRecovery.h): the journals left by copies of the
// program that are gone, claimed while the program deals with them.

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "JournalFiles.h"
#include "JournalKeeper.h"
#include "JournalRecord.h"
#include "JournalSession.h"
#include "LineBreaks.h"
#include "SourceEditor.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <exception>
#include <map>

#include "EditorRecovery.h"

namespace {

// Sessions whose lock this process holds while their journals are dealt with.
std::map<std::string, int>& Claimed() {
    // Maps a session's id to the descriptor that holds its lock. ScanJournals adds entries, and
    // only EndRecovery closes the descriptors and empties the map, so restoring and discarding
    // have to happen between the two.
    static std::map<std::string, int> claimed;
    return claimed;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sets at most one of the two flags: missing when the file is gone now, changed when it is there
// but differs from what the record noted.
void CheckDisk(const JournalRecord& record, RecoveredDocument& document) {
    if (record.fileName.find('/') == std::string::npos) return;  // never saved
    struct stat info {};
    const bool exists = ::stat(record.fileName.c_str(), &info) == 0;
    if (!exists) {
        // A file that was not there at the last read or save either is not reported as missing.
        document.missingOnDisk = record.baseExists;
        return;
    }
    // Seconds are widened to 64 bits before the multiplication so that it cannot overflow a
    // narrower time type; 5 s and 20 ns give 5000000020, the unit of baseMtimeNs.
    const std::int64_t mtime =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // A file that has appeared since counts as changed too. Any difference in time is enough,
    // older as well as newer, since a file put back from a copy may carry an earlier time.
    document.changedOnDisk = !record.baseExists || mtime != record.baseMtimeNs ||
                             static_cast<std::int64_t>(info.st_size) != record.baseSize;
}

// Journals that are no regular file (a link, a pipe) are not read: put aside under a name that
// is not offered again.
void SetAside(const std::string& path, const char* suffix) {
    std::string aside = path;
    // The last eight characters give way to the suffix, so "abcdefghijkl" with ".foreign" becomes
    // "abcd.foreign". The path must have at least eight characters; with fewer the position wraps
    // round and replace throws.
    aside.replace(aside.size() - 8, 8, suffix);
    (void)::rename(path.c_str(), aside.c_str());
}

// Works in two passes: first it takes the locks of sessions nobody holds, then it reads the
// journals of the claimed sessions only. In this order no live writer is changing a journal while
// it is read.
void ScanJournals(RecoveryScan& scan) {
    TJournalKeeper& keeper = TJournalKeeper::Instance();
    const std::string folder = keeper.Folder();
    const FolderCheck check = CheckPrivateFolder(folder);
    // With no folder there is nothing to recover, which is no trouble to report.
    if (check.trust == FolderTrust::Missing) return;
    if (check.trust == FolderTrust::Refused) {
        scan.folderWarning = "Folder kopii niezapisanych zmian \"" + folder + "\" " + check.reason +
                             ", więc program go nie używa: po awarii programu niezapisanych zmian "
                             "nie będzie można odzyskać. Usuń go lub popraw i uruchom program "
                             "ponownie.";
        keeper.NoteTroubleReported();
        return;
    }
    // Anyone could have put or changed files in it while it was open: none is taken as ours.
    const bool wasOpen = check.trust == FolderTrust::MadePrivate;
    if (wasOpen)
        scan.skipped.push_back("Folder kopii niezapisanych zmian był dostępny dla innych "
                               "użytkowników; odebrano im dostęp, a zapisy z niego pokazano jako "
                               "obce.");
    const std::string own = keeper.Session().Id();
    for (const JournalName& file : ListSessionFiles(folder)) {
        // A session claimed by an earlier scan is passed over: flock treats a second open of the
        // same file as a rival even within one process, and the map keeps one descriptor for each
        // session.
        if (file.session == own || Claimed().count(file.session)) continue;
        const int fd = TryLockSession(folder, file.session);
        // Held: a copy of the program that is running.
        if (fd >= 0) Claimed().emplace(file.session, fd);
    }
    for (const JournalName& journal : ListJournals(folder)) {
        if (!Claimed().count(journal.session)) continue;
        JournalFile opened = OpenJournal(journal.path);
        if (!opened.regular) {
            scan.skipped.push_back("Pominięto zapis \"" + BaseName(journal.path) +
                                   "\": nie jest zwykłym plikiem (na przykład jest dowiązaniem "
                                   "symbolicznym); odłożono go.");
            SetAside(journal.path, ".foreign");
            continue;
        }
        std::string bytes;
        // A failed read is handled as a truncated journal, so it is reported and set aside below
        // like one that does not decode.
        const JournalDecoded decoded = ReadAndClose(opened.fd, bytes)
                                           ? DecodeJournal(bytes)
                                           : JournalDecoded{JournalStatus::Truncated, {}};
        if (decoded.status != JournalStatus::Ok) {
            scan.skipped.push_back("Pominięto zapis \"" + BaseName(journal.path) +
                                   "\": " + JournalStatusText(decoded.status) + ".");
            // Set aside so it is not offered again; a newer program's journal is left for it.
            if (decoded.status != JournalStatus::NewerVersion) SetAside(journal.path, ".damaged");
            continue;
        }
        const JournalRecord& record = decoded.record;
        // The status is still Ok here, so the document is offered with the text up to the damage
        // and the message only warns of the loss.
        if (decoded.damagedChanges)
            scan.skipped.push_back("Zapis \"" + BaseName(journal.path) + "\" (" +
                                   record.fileName +
                                   ") jest w części uszkodzony: odzyskano tekst sprzed "
                                   "uszkodzenia, a ostatnie zmiany mogły przepaść.");
        RecoveredDocument document;
        document.journal = journal.path;
        document.fileName = record.fileName;
        document.encoding = record.encoding;
        document.bom = record.bom;
        document.lineBreak = record.lineBreak;
        document.text = record.text;
        document.changedAtMs = record.changedAtMs;
        document.owner = opened.owner;
        document.distrust = opened.reason;
        // Adds to a reason already given, as in "reason; folder był dostępny dla innych". Any text
        // in distrust sends the document to the foreign list, so an opened folder makes every
        // journal found in this scan foreign.
        if (wasOpen)
            document.distrust += (document.distrust.empty() ? "" : "; ") +
                                 std::string("folder był dostępny dla innych");
        CheckDisk(record, document);
        (document.distrust.empty() ? scan.documents : scan.foreign).push_back(std::move(document));
    }
    // Oldest change first in both lists; documents with equal times keep the order in which the
    // journals were listed.
    for (auto* list : {&scan.documents, &scan.foreign})
        std::stable_sort(list->begin(), list->end(),
                         [](const RecoveredDocument& a, const RecoveredDocument& b) {
                             return a.changedAtMs < b.changedAtMs;
                         });
}

bool Restore(const RecoveredDocument& recovered) {
    // The whole record again: the state of the file the changes were made against goes with it.
    // Ours only while it still is: a file swapped since the list was made is not taken.
    const JournalFile opened = OpenJournal(recovered.journal);
    if (!opened.regular) return false;
    // A journal that was listed with a reason for distrust may be restored although it is not
    // ours, since the reason was there to be shown. One listed without a reason must still be
    // ours.
    if (!opened.ours && recovered.distrust.empty()) {
        ::close(opened.fd);
        return false;
    }
    std::string bytes;
    if (!ReadAndClose(opened.fd, bytes)) return false;
    const JournalDecoded decoded = DecodeJournal(bytes);
    if (decoded.status != JournalStatus::Ok) return false;
    const JournalRecord& record = decoded.record;
    // The window is touched only after the journal has been read and decoded, so a bad journal
    // leaves no empty document behind.
    TEditorWindow* window = EnsureEditorWindow();
    if (!window->isVisible()) window->show();
    TEditDocument* document = window->AddDocument();
    TSourceEditor* editor = document->Editor();
    // Anything other than "LF", an empty value included, is taken as CRLF.
    editor->SetDocumentLineBreak(record.lineBreak == "LF" ? LineBreak::LF : LineBreak::CRLF);
    editor->LoadUnicode(record.text);
    document->SetFileName(record.fileName);
    EditFileState state;
    state.charset = record.encoding;
    state.declared = record.declared;
    state.bom = record.bom;
    // The state recorded in the journal is used, not that of the file as it is now, so a change
    // made on disk in the meantime is not hidden. With no file then, the size is -1, which no real
    // file has.
    state.modifiedNs = record.baseExists ? record.baseMtimeNs : 0;
    state.size = record.baseExists ? record.baseSize : -1;
    document->SetFileState(state);
    // The restored text is not what the file on disk holds, so the document has to count as
    // unsaved.
    editor->SetDocumentModified(true);
    TJournalKeeper& keeper = TJournalKeeper::Instance();
    // The new journal is asked for before the old one is given up. The other way round, a crash in
    // between could leave the text in neither.
    keeper.JournalNow(document);
    keeper.RemoveAfterWrites(recovered.journal);
    window->Activate(document);
    return true;
}

// True only while this process holds the lock of the document's session. Null gives false, and so
// does every document once EndRecovery has emptied the map.
bool Claims(const RecoveredDocument* document) {
    return document && Claimed().count(SessionOfName(BaseName(document->journal))) != 0;
}

}  // namespace

void FindRecoverableDocuments(RecoveryScan* scan) {
    if (!scan) return;
    try {
        // If the scan throws, the documents and messages gathered up to then stay in the caller's
        // lists.
        ScanJournals(*scan);
    } catch (const std::exception&) {
    }
}

bool RestoreRecoveredDocument(const RecoveredDocument* document) {
    try {
        return Claims(document) && Restore(*document);
    } catch (const std::exception&) {
        return false;
    }
}

void DiscardRecoveredDocument(const RecoveredDocument* document) {
    try {
        // The journal is not deleted here but handed to the keeper, so EndRecovery drains before
        // it looks at what is left. A null or unclaimed document is ignored.
        if (Claims(document)) TJournalKeeper::Instance().RemoveAfterWrites(document->journal);
    } catch (const std::exception&) {
    }
}

void EndRecovery() {
    try {
        TJournalKeeper& keeper = TJournalKeeper::Instance();
        // Removals asked for by restoring and discarding must be finished before the folder is
        // listed, or their journals would still seem to be kept.
        keeper.Drain();
        const std::string folder = keeper.Folder();
        const std::vector<JournalName> left = ListJournals(folder);
        const std::vector<JournalName> files = ListSessionFiles(folder);
        for (auto& [session, fd] : Claimed()) {
            // What a killed writer left half done.
            for (const JournalName& file : files)
                if (file.session == session && BaseName(file.path)[0] == '.')
                    ::unlink(file.path.c_str());
            // A session with a journal still listed, such as one neither restored nor discarded,
            // keeps its lock file; only the lock is released.
            const bool kept = std::any_of(left.begin(), left.end(), [&](const JournalName& j) {
                return j.session == session;
            });
            // The lock file is deleted while the lock is still held. If the descriptor were closed
            // first, another copy could take the lock and then have its file deleted from under
            // it.
            if (!kept) ::unlink(SessionLockPath(folder, session).c_str());
            ::close(fd);
        }
        // The descriptors are closed by now, and entries left here would let Claims vouch for
        // sessions that are no longer locked.
        Claimed().clear();
    } catch (const std::exception&) {
    }
}
