#pragma once
// Keeps a recovery journal for every open document that has unsaved changes. A change starts a
// timer; when it runs out, the first time the writer thread is asked for a base (it copies the
// text itself, see TextSnapshot.h), later the edits the component recorded since are handed to it
// to append. So a journal is on disk about one interval after a change, a key costs the disk a
// few dozen bytes, and nothing is written while nothing changes. A saved, closed or discarded
// document loses its journal; a clean end of the engine leaves none.

#include "JournalSession.h"
#include "JournalWriter.h"

#include <QObject>

#include <map>
#include <memory>
#include <string>

class QTimer;
class TEditDocument;
class QsciScintillaBase;

class TJournalKeeper : public QObject {
public:
    static TJournalKeeper& Instance();

    // Journals the document from now on, until it is destroyed.
    void Watch(TEditDocument* document);
    // Writes the document's journal at once (a restored document must not wait for a change).
    void JournalNow(TEditDocument* document);
    // The journal of a restored document goes after its new journal is written.
    void RemoveAfterWrites(const std::string& journal);
    // Waits for the writer: every journal asked for so far is on disk or removed.
    void Drain();
    // The clean end: every journal gone, the session's lock removed.
    void Shutdown();

    // Off: documents watched from now on get no journal (the benchmark's comparison).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Time from a change to its journal (tests shorten it).
    void SetIntervalMs(int ms) { intervalMs_ = ms; }
    int IntervalMs() const { return intervalMs_; }
    // The folder in use; RecoveryFolder() when the session opens unless set before.
    void SetFolder(const std::string& folder) { folder_ = folder; }
    std::string Folder() const;
    const JournalSession& Session() const { return session_; }
    // The journal file of a watched document, "" when it has none now.
    std::string JournalOf(const TEditDocument* document) const;
    unsigned long WriteFailures() const;
    // Bases written since the start (tests and the benchmark).
    unsigned long BasesWritten() const { return writer_ ? writer_->BasesWritten() : 0; }
    // The user was already told that journals cannot be kept (a refused folder): no second
    // warning at the first change.
    void NoteTroubleReported() { reported_ = true; }

    // The component's text as it is now, UTF-8, copied without moving its gap.
    static std::string ComponentText(QsciScintillaBase* editor);

private:
    TJournalKeeper() = default;
    struct Watched {
        TEditDocument* document = nullptr;
        std::string path;
        QTimer* timer = nullptr;
        unsigned long journaledAt = 0;  // the editor's change count in the journal
        bool hasJournal = false;
        JournalRecord state;  // the state in the journal (no text)
        long long changedAtMs = 0;  // the last change seen
    };
    void TextChanged(Watched& watched);
    void StateChanged(Watched& watched);
    void Write(Watched& watched, bool always = false);
    JournalRecord StateOf(const Watched& watched) const;
    // Every watched component lets its text go: the writer may be waiting for one.
    void ReleaseTexts();
    void Forget(Watched& watched);
    JournalWriter& Writer();
    // A warning, once, when journals cannot be written.
    void ReportTrouble();

    std::map<const QObject*, Watched> watched_;
    std::unique_ptr<JournalWriter> writer_;
    JournalSession session_;
    std::string folder_;
    unsigned long next_ = 1;
    int intervalMs_ = 1000;
    bool enabled_ = true;
    bool failedOpen_ = false;
    bool reported_ = false;
};
