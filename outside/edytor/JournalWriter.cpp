/*
 * Runs journal writes and removals on one worker thread. Put files a job under its path and wakes
 * Run, which takes jobs from the front of the queue and does the disk work without the mutex. The
 * mutex guards the queue, the flags and the failure count.
 */
#include "JournalWriter.h"

#include "JournalFiles.h"

#include <unistd.h>

// The thread is the last member declared, so everything Run touches is built before it starts.
JournalWriter::JournalWriter() : thread_([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JournalWriter::Write(const std::string& path, JournalRecord record) {
    Job job;
    job.record = std::move(record);
    Put(path, std::move(job));
}

void JournalWriter::Remove(const std::string& path) {
    Job job;
    job.remove = true;
    Put(path, std::move(job));
}

void JournalWriter::Put(const std::string& path, Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = pending_.find(path);
        if (it == pending_.end()) {
            pending_.emplace(path, std::move(job));
            order_.push_back(path);
        } else {
            // The newer job takes over the older one's place in the queue, so the path is never
            // queued twice.
            it->second = std::move(job);
        }
    }
    wake_.notify_one();
}

void JournalWriter::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The running job has already left the queue; busy_ stands for it.
    idle_.wait(lock, [this] { return order_.empty() && !busy_; });
}

unsigned long JournalWriter::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

void JournalWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        // Stopping takes effect only once the queue is empty, so the destructor loses no job.
        if (order_.empty()) {
            if (stopping_) return;
            continue;
        }
        const std::string path = order_.front();
        order_.pop_front();
        Job job = std::move(pending_[path]);
        pending_.erase(path);
        busy_ = true;
        lock.unlock();
        bool ok = true;
        if (job.remove)
            ::unlink(path.c_str());
        else
            ok = WriteFileWhole(path, EncodeJournal(job.record));
        lock.lock();
        busy_ = false;
        if (!ok) ++failures_;
        if (order_.empty()) idle_.notify_all();
    }
}
