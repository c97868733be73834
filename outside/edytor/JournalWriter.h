#pragma once
// Writes and removes journals on a thread of its own, so the disk never holds up typing. Jobs
// run in the order given; a write that has not started yet is replaced by a later job for the
// same file, so a slow disk writes the newest text and skips the ones in between.

#include "JournalRecord.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class JournalWriter {
public:
    JournalWriter();
    // Finishes every job given, then stops.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Write(const std::string& path, JournalRecord record);
    void Remove(const std::string& path);
    // Waits until every job given so far is done.
    void Drain();
    // Writes that failed since the start (a full disk, a folder taken away).
    unsigned long Failures() const;

private:
    struct Job {
        bool remove = false;
        JournalRecord record;
    };
    void Put(const std::string& path, Job job);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> order_;
    std::map<std::string, Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    unsigned long failures_ = 0;
    std::thread thread_;
};
