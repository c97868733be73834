/*
 * Collects journal requests by path and carries them out on one background thread. Base, Append
 * and Remove go through Put, which merges each request into the path's waiting Job; Run takes the
 * paths in turn and gives each Job to Process with the mutex released. Process writes a whole base
 * or appends edits, and turns to a new base when appending is refused. The queue, flags and
 * counters are shared under mutex_, while the open journals belong to the thread until the
 * destructor has joined it.
 */
#include "JournalWriter.h"

#include "JournalFiles.h"

#include <unistd.h>
#include <algorithm>

namespace {

// Edits are appended until they outgrow this share of the base (and this much at least): then
// reading them back costs more than writing the text again.
constexpr std::uint64_t kShareDivisor = 2;
constexpr std::uint64_t kLeastAppended = 64 * 1024;

}  // namespace

// The thread may enter Run at once, which works because thread_ is the last member declared: the
// mutex, the queue and the flags are built before it.
JournalWriter::JournalWriter() : thread_([this] { Run(); }) {}

// Run returns only when the queue is empty, so jobs already given are still written. After the
// join no other thread uses journals_, and it needs no lock.
JournalWriter::~JournalWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    for (auto& [path, journal] : journals_) Close(journal);
}

void JournalWriter::Base(const std::string& path, JournalRecord state,
                         std::shared_ptr<TextSource> text) {
    state.text.clear();
    Put(path, [&](Job& job) {
        // The text it copies holds every edit given before it.
        job.base = true;
        job.source = std::move(text);
        job.state = std::move(state);
        job.stateChanged = false;
        job.edits.clear();
        // The remove flag is left alone: a removal still waiting for this path is carried out by
        // Process before the new base is written.
        job.batch = false;
    });
}

void JournalWriter::Append(const std::string& path, JournalBatch batch) {
    Put(path, [&](Job& job) {
        for (JournalEdit& edit : batch.edits) job.edits.push_back(std::move(edit));
        if (batch.stateChanged) {
            batch.state.text.clear();
            job.state = std::move(batch.state);
            job.stateChanged = !job.base;  // a base not written yet takes it instead
        }
        job.batch = true;
        // Merged batches keep only the last time, count and length, because these describe the
        // text after all the edits: batches ending at changes 5 and 8 become one ending at 8.
        job.changedAtMs = batch.changedAtMs;
        job.changes = batch.changes;
        job.length = batch.length;
    });
}

void JournalWriter::Remove(const std::string& path) {
    Put(path, [](Job& job) {
        // Starting from an empty Job drops a base or edits that were still waiting, so they are
        // not written only to be deleted.
        job = Job();
        job.remove = true;
    });
}

void JournalWriter::Put(const std::string& path, const std::function<void(Job&)>& change) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = pending_.find(path);
        // A path stands in order_ once for as long as it has a pending Job; later requests change
        // that Job and keep its place in the queue. The change runs under the mutex, so it must
        // not call Put.
        if (it == pending_.end()) {
            it = pending_.emplace(path, Job()).first;
            order_.push_back(path);
        }
        change(it->second);
    }
    wake_.notify_one();
}

void JournalWriter::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, since the job taken last may still be writing; busy_ covers
    // that time.
    idle_.wait(lock, [this] { return order_.empty() && !busy_; });
}

unsigned long JournalWriter::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

unsigned long JournalWriter::BasesWritten() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bases_;
}

void JournalWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) {
            if (stopping_) return;
            continue;
        }
        const std::string path = order_.front();
        order_.pop_front();
        // The Job leaves the map before the mutex is released, so a request that comes during the
        // writing starts a new Job and is not lost.
        Job job = std::move(pending_[path]);
        pending_.erase(path);
        busy_ = true;
        lock.unlock();
        Process(path, job);
        lock.lock();
        busy_ = false;
        if (order_.empty()) idle_.notify_all();
    }
}

void JournalWriter::Close(Journal& journal) {
    if (journal.fd >= 0) ::close(journal.fd);
    journal.fd = -1;
    // Marks the journal as unfit for appending until WriteBase succeeds again.
    journal.broken = true;
}

void JournalWriter::Process(const std::string& path, Job& job) {
    unsigned long failed = 0;
    unsigned long based = 0;
    if (job.remove) {
        auto it = journals_.find(path);
        if (it != journals_.end()) {
            Close(it->second);
            journals_.erase(it);
        }
        ::unlink(path.c_str());
    }
    // The order is fixed: remove, then base, then batch. One merged Job can hold all three, when a
    // path is removed, begun anew and then edited.
    if (job.base) {
        Journal& journal = journals_[path];
        journal.source = std::move(job.source);
        journal.state = std::move(job.state);
        const Outcome outcome = WriteBase(path, journal);
        failed += outcome == Outcome::Failed;
        based += outcome == Outcome::Done;
    }
    auto it = journals_.find(path);
    // A batch for a path with no journal, never begun or just removed, is dropped.
    if (job.batch && it != journals_.end()) {
        Journal& journal = it->second;
        if (job.stateChanged) journal.state = job.state;
        // The time of the last change does not go back, even if the clock was set back between
        // batches.
        journal.state.changedAtMs = std::max(journal.state.changedAtMs, job.changedAtMs);
        if (!AppendEdits(journal, job)) {
            // The file holds what it held before; a whole copy instead.
            const Outcome outcome = WriteBase(path, journal);
            failed += outcome == Outcome::Failed;
            based += outcome == Outcome::Done;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    failures_ += failed;
    bases_ += based;
}

JournalWriter::Outcome JournalWriter::WriteBase(const std::string& path, Journal& journal) {
    // Closing first leaves the journal broken if any step below fails, so the next batch tries a
    // whole base again.
    Close(journal);
    if (!journal.source) return Outcome::Gone;
    std::uint64_t changes = 0;
    std::uint64_t textLength = 0;
    const std::string bytes = EncodeJournalBase(
        journal.state, [&](std::string& out, std::uint64_t& at) {
            // The output already holds the fields encoded before the text, so the text's length is
            // the growth: from 200 to 1200 bytes is 1000.
            const std::size_t before = out.size();
            if (!journal.source->AppendText(out, at)) return false;
            textLength = out.size() - before;
            changes = at;
            return true;
        });
    if (bytes.empty()) return Outcome::Gone;  // the document went meanwhile
    if (!WriteFileWhole(path, bytes)) return Outcome::Failed;
    const int fd = OpenJournalToAppend(path, bytes.size());
    if (fd < 0) return Outcome::Failed;
    journal.fd = fd;
    journal.changes = changes;
    journal.length = textLength;
    journal.baseCrc = JournalBaseCrc(bytes);
    journal.baseSize = bytes.size();
    journal.appended = 0;
    journal.broken = false;
    return Outcome::Done;
}

// Works on copies of the count and length and updates the journal only after the bytes are synced,
// so a refusal leaves its bookkeeping as it was.
bool JournalWriter::AppendEdits(Journal& journal, const Job& job) {
    if (journal.broken) return false;
    std::string bytes;
    std::uint64_t changes = journal.changes;
    std::uint64_t length = journal.length;
    for (const JournalEdit& edit : job.edits) {
        // With the base at change 10, edits 9 and 10 are skipped and 11 is appended, but 12
        // straight after 10 is refused. Position is compared with the length first, so that the
        // subtraction for removed cannot wrap below zero.
        if (edit.change <= changes) continue;  // the base holds it
        // One missing would shift every later place: the text is copied whole instead.
        if (edit.change != changes + 1 || edit.position > length ||
            edit.removed > length - edit.position)
            return false;
        bytes += EncodeJournalEdit(edit, job.changedAtMs, journal.baseCrc);
        changes = edit.change;
        // Later edits are placed in the text as this one leaves it: 100 bytes less 10 removed plus
        // 4 inserted is 94.
        length = length - edit.removed + edit.inserted.size();
    }
    // A change the component made without telling it, as far as the length shows it.
    if (changes == job.changes && length != job.length) return false;
    if (job.stateChanged) {
        JournalRecord state = journal.state;
        // The state record follows the edits and carries the count of the last of them, without
        // adding a change of its own.
        state.changes = changes;
        bytes += EncodeJournalState(state, journal.baseCrc);
    }
    if (bytes.empty()) return true;
    // A base of 1 MiB allows 512 KiB of records; one of 100 KiB allows 64 KiB, as its half would
    // be less than the minimum.
    const std::uint64_t share = std::max(kLeastAppended, journal.baseSize / kShareDivisor);
    if (journal.appended + bytes.size() > share) return false;
    if (!AppendSynced(journal.fd, bytes, journal.baseSize + journal.appended)) return false;
    journal.appended += bytes.size();
    journal.changes = changes;
    journal.length = length;
    return true;
}
