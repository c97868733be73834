#pragma once
// Writes and removes journals on a thread of its own, so the disk never holds up typing. A
// journal is a base (the whole text, copied from its source when this thread gets to it) and
// then the edits appended as they come (see JournalRecord.h). Jobs for one file run in the order
// given; a base not started yet takes the place of the edits given before it (the text it copies
// holds them), so a slow disk skips work rather than piling it up.
//
// The base goes through AtomicFile (a private file: 0600, synced, renamed, its folder synced); the
// edits are appended to it with O_APPEND after the file opened is checked to be the one just
// written and ours (a regular file of this user, 0600, one name), and synced (fdatasync) after
// each batch. An append that fails is cut off again and a new base follows; so does a batch that
// does not follow the journal's last edit, and one after which the text's length is not what the
// component holds. A new base is also written when the edits outgrow half of the base.

#include "JournalRecord.h"
#include "TextSnapshot.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Edits of one document since the last batch, and its state when it changed.
struct JournalBatch {
    std::vector<JournalEdit> edits;
    bool stateChanged = false;
    JournalRecord state;  // its text unused
    std::int64_t changedAtMs = 0;
    // The component when the batch was made: its change count and text length, to tell that the
    // edits are all there were.
    std::uint64_t changes = 0;
    std::uint64_t length = 0;
};

class JournalWriter {
public:
    JournalWriter();
    // Finishes every job given, then stops.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // A new base from the text's source with this state (its text unused).
    void Base(const std::string& path, JournalRecord state, std::shared_ptr<TextSource> text);
    void Append(const std::string& path, JournalBatch batch);
    void Remove(const std::string& path);
    // Waits until every job given so far is done.
    void Drain();
    // Writes that failed since the start (a full disk, a folder taken away).
    unsigned long Failures() const;
    // Bases written since the start (tests and the benchmark).
    unsigned long BasesWritten() const;

private:
    struct Job {
        bool remove = false;
        bool base = false;
        std::shared_ptr<TextSource> source;
        JournalRecord state;
        bool stateChanged = false;
        std::vector<JournalEdit> edits;
        bool batch = false;
        std::int64_t changedAtMs = 0;
        std::uint64_t changes = 0;
        std::uint64_t length = 0;
    };
    // A journal on disk, as this thread knows it.
    struct Journal {
        int fd = -1;
        std::shared_ptr<TextSource> source;
        JournalRecord state;
        std::uint64_t changes = 0;  // the last change in the file
        std::uint64_t length = 0;   // the text's length after it
        std::uint32_t baseCrc = 0;
        std::uint64_t baseSize = 0;
        std::uint64_t appended = 0;  // bytes of records after the base
        bool broken = true;          // no sound base to append to
    };
    enum class Outcome { Done, Failed, Gone };

    void Put(const std::string& path, const std::function<void(Job&)>& change);
    void Run();
    void Process(const std::string& path, Job& job);
    Outcome WriteBase(const std::string& path, Journal& journal);
    bool AppendEdits(Journal& journal, const Job& job);
    void Close(Journal& journal);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> order_;
    std::map<std::string, Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    unsigned long failures_ = 0;
    unsigned long bases_ = 0;
    std::map<std::string, Journal> journals_;  // this thread's only
    std::thread thread_;
};
