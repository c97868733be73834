/*
 * Follows each watched document through its signals and decides when its journal is written,
 * extended or removed. A change starts the document's timer, the timer calls Write, and Write
 * hands either a new base or the recorded edits to the writer, which does the disk work in its own
 * thread. What was last handed over is kept beside the document (state, change count), and
 * comparing it with the present tells whether there is anything to write. The texts must be
 * released before anyone waits for the writer, as Drain and Shutdown do.
 */
#include "JournalKeeper.h"

#include "EditDocument.h"
#include "JournalFiles.h"
#include "LineBreaks.h"
#include "SourceEditor.h"

#include "common/MessageBoxes.h"

#include <Qsci/qsciscintillabase.h>

#include <QDateTime>
#include <QTimer>

#include <cstring>

namespace {

// The text, the change count and the time of change are left out: they move with each edit, and
// the comparison is about what edits do not carry.
bool SameState(const JournalRecord& a, const JournalRecord& b) {
    return a.fileName == b.fileName && a.encoding == b.encoding && a.declared == b.declared &&
           a.bom == b.bom && a.lineBreak == b.lineBreak && a.baseExists == b.baseExists &&
           a.baseMtimeNs == b.baseMtimeNs && a.baseSize == b.baseSize;
}

}  // namespace

TJournalKeeper& TJournalKeeper::Instance() {
    // Lives until the engine ends it (Shutdown); never destroyed at exit, when Qt is gone.
    static TJournalKeeper* keeper = new TJournalKeeper;
    return *keeper;
}

std::string TJournalKeeper::Folder() const {
    return folder_.empty() ? RecoveryFolder() : folder_;
}

// The writer is made at first use, also after Shutdown has dropped it, so the counters read a
// missing writer as 0.
JournalWriter& TJournalKeeper::Writer() {
    if (!writer_) writer_ = std::make_unique<JournalWriter>();
    return *writer_;
}

unsigned long TJournalKeeper::WriteFailures() const {
    return writer_ ? writer_->Failures() : 0;
}

std::string TJournalKeeper::ComponentText(QsciScintillaBase* editor) {
    const auto length =
        static_cast<std::size_t>(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    // The bound keeps length - gap, an unsigned difference, from wrapping.
    const auto gap = std::min(length, static_cast<std::size_t>(editor->SendScintilla(
                                          QsciScintillaBase::SCI_GETGAPPOSITION)));
    std::string text(length, '\0');
    // Each half lies on one side of the gap, so neither read moves text around.
    auto copy = [&](std::size_t from, std::size_t count) {
        if (count == 0) return;
        const auto* bytes = reinterpret_cast<const char*>(editor->SendScintilla(
            QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from),
            static_cast<long>(count)));
        std::memcpy(text.data() + from, bytes, count);
    };
    copy(0, gap);
    copy(gap, length - gap);
    return text;
}

// Each call connects the signals anew, so a document is to be watched once.
void TJournalKeeper::Watch(TEditDocument* document) {
    if (!enabled_) return;
    Watched& watched = watched_[document];
    watched.document = document;
    watched.timer = new QTimer(document);
    watched.timer->setSingleShot(true);
    // The slots hold only this address and look the entry up again. When destroyed is emitted the
    // TEditDocument part is already gone, so the pointer serves as a key and nothing is called
    // through it.
    const QObject* key = document;
    connect(watched.timer, &QTimer::timeout, this, [this, key] {
        auto it = watched_.find(key);
        if (it != watched_.end()) Write(it->second);
    });
    connect(document->Editor(), &TSourceEditor::documentTextChanged, this, [this, key] {
        auto it = watched_.find(key);
        if (it != watched_.end()) TextChanged(it->second);
    });
    connect(document, &TEditDocument::nameOrStateChanged, this, [this, key] {
        auto it = watched_.find(key);
        if (it != watched_.end()) StateChanged(it->second);
    });
    connect(document, &QObject::destroyed, this, [this, key] {
        auto it = watched_.find(key);
        if (it == watched_.end()) return;
        // Forget uses the entry alone, never the document, which makes it fit for this moment.
        Forget(it->second);
        watched_.erase(it);
    });
}

// With an interval of 1000 ms, changes at 0, 400 and 900 ms lead to one write at about 1000 ms,
// holding all three; the next change starts the timer again.
void TJournalKeeper::TextChanged(Watched& watched) {
    TSourceEditor* editor = watched.document->Editor();
    watched.changedAtMs = QDateTime::currentMSecsSinceEpoch();
    // A throttle, not a debounce: steady typing still reaches the disk every interval.
    if (editor->DocumentModified() && editor->ChangeCount() != watched.journaledAt &&
        !watched.timer->isActive())
        watched.timer->start(intervalMs_);
}

void TJournalKeeper::StateChanged(Watched& watched) {
    TSourceEditor* editor = watched.document->Editor();
    if (!editor->DocumentModified()) {
        // Just read or saved: nothing to recover.
        watched.timer->stop();
        // With recording stopped and the journal forgotten, the next change leads to a new base,
        // not to edits appended to a removed file.
        editor->RecordedEdits().Stop();
        Forget(watched);
        return;
    }
    // A new name or state reaches the journal with the next write.
    if (watched.hasJournal && !SameState(StateOf(watched), watched.state) &&
        !watched.timer->isActive())
        watched.timer->start(intervalMs_);
    else
        TextChanged(watched);
}

// Gives everything but the text and the change count, which reach the writer separately.
JournalRecord TJournalKeeper::StateOf(const Watched& watched) const {
    TSourceEditor* editor = watched.document->Editor();
    const EditFileState& file = watched.document->FileState();
    JournalRecord state;
    state.fileName = watched.document->FileName();
    state.encoding = file.charset;
    state.declared = file.declared;
    state.bom = file.bom;
    state.lineBreak = editor->DocumentLineBreak() == LineBreak::LF ? "LF" : "CRLF";
    // The time is 0 when no change was seen yet, as when JournalNow runs right after Watch; the
    // present then stands in for it.
    state.changedAtMs =
        watched.changedAtMs != 0 ? watched.changedAtMs : QDateTime::currentMSecsSinceEpoch();
    // A negative size is taken as "no file on disk".
    state.baseExists = file.size >= 0;
    state.baseMtimeNs = file.modifiedNs;
    state.baseSize = file.size;
    return state;
}

// An unmodified document is never written, even with always set. Without always, the call also
// ends when both the change count and the state match what was last handed over.
void TJournalKeeper::Write(Watched& watched, bool always) {
    TSourceEditor* editor = watched.document->Editor();
    const JournalRecord state = StateOf(watched);
    if (!editor->DocumentModified() ||
        (!always && editor->ChangeCount() == watched.journaledAt &&
         (!watched.hasJournal || SameState(state, watched.state))))
        return;
    // The writer fails in its own thread, after the Write that asked for the work has returned, so
    // an earlier failure is noticed here.
    ReportTrouble();
    // The session opens with the first write that has something to store. After a failed open
    // journaledAt stays as it was, so a later change tries again.
    if (!session_.IsOpen() && !session_.Open(Folder())) {
        failedOpen_ = true;
        ReportTrouble();
        return;
    }
    // Forget leaves the path in place, so a document saved and changed again goes on using the
    // same journal name.
    if (watched.path.empty()) watched.path = session_.JournalPath(next_++);
    EditRecorder& recorded = editor->RecordedEdits();
    // Taken before the choice, because the result also tells of an overflow. When a base follows,
    // these edits are dropped: the text already contains them.
    EditRecorder::Taken taken = recorded.Take();
    if (!watched.hasJournal || always || taken.overflowed || !recorded.Recording()) {
        // A new base: the writer copies the text, which holds every edit up to then.
        recorded.Start();
        Writer().Base(watched.path, state, editor->Snapshot());
    } else {
        JournalBatch batch;
        batch.edits = std::move(taken.edits);
        // The edits may be empty here, when only the name or another part of the state has
        // changed.
        batch.stateChanged = !SameState(state, watched.state);
        batch.state = state;
        batch.changedAtMs = state.changedAtMs;
        batch.changes = editor->ChangeCount();
        batch.length = static_cast<std::uint64_t>(
            editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        Writer().Append(watched.path, std::move(batch));
    }
    // Marked as journaled when handed over, not when on disk; a write that fails later shows up in
    // WriteFailures.
    watched.state = state;
    watched.journaledAt = editor->ChangeCount();
    watched.hasJournal = true;
}

void TJournalKeeper::ReportTrouble() {
    // Once a session: the user should know the work is not kept, not be told at every key.
    if (reported_ || (!failedOpen_ && WriteFailures() == 0)) return;
    reported_ = true;
    const std::string folder = Folder();
    // Put off to the event loop, so that no message box opens in the middle of Write. The folder
    // is captured by value, as this function has returned by then.
    QTimer::singleShot(0, this, [folder] {
        Messages().ShowMessage("Nie można zapisywać kopii niezapisanych zmian w folderze \"" +
                                   folder +
                                   "\". Po awarii programu tych zmian nie będzie można "
                                   "odzyskać; zapisuj dokumenty.",
                               MessageKind::Warning);
    });
}

void TJournalKeeper::JournalNow(TEditDocument* document) {
    auto it = watched_.find(document);
    if (it == watched_.end()) return;
    it->second.timer->stop();
    Write(it->second, true);
}

void TJournalKeeper::RemoveAfterWrites(const std::string& journal) {
    Writer().Remove(journal);
}

void TJournalKeeper::Forget(Watched& watched) {
    if (watched.hasJournal) Writer().Remove(watched.path);
    watched.hasJournal = false;
    watched.journaledAt = 0;
}

std::string TJournalKeeper::JournalOf(const TEditDocument* document) const {
    auto it = watched_.find(document);
    return it != watched_.end() && it->second.hasJournal ? it->second.path : std::string();
}

void TJournalKeeper::ReleaseTexts() {
    for (auto& [key, watched] : watched_) watched.document->Editor()->ReleaseText();
}

void TJournalKeeper::Drain() {
    if (!writer_) return;
    // Has to come before the wait: the writer may be waiting for a text that only this thread can
    // let go, and both would then stand still.
    ReleaseTexts();
    writer_->Drain();
}

// The order matters: the removals are queued, the texts released, the writer finishes its jobs and
// ends, and only then is the session closed, when no job can touch its files any more. The flags
// are cleared so that a later session can warn again.
void TJournalKeeper::Shutdown() {
    for (auto& [key, watched] : watched_) {
        watched.timer->stop();
        Forget(watched);
    }
    ReleaseTexts();
    writer_.reset();  // finishes every job first
    session_.Close();
    failedOpen_ = false;
    reported_ = false;
}
