#pragma once
// The edits of a component's text from Start on, in the order made, until taken: what a journal
// appends. Past a limit of bytes held, the texts are dropped and only that is kept; the journal
// then takes a new copy of the whole text instead.

#include "JournalRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EditRecorder {
public:
    // Records from now on, nothing held.
    void Start();
    // Records nothing, nothing held.
    void Stop();
    bool Recording() const { return recording_; }
    // `inserted` null with a length: the text was not told, so the edits cannot be replayed.
    void Add(std::uint64_t change, std::size_t position, std::size_t removed,
             const char* inserted, std::size_t insertedLength);

    struct Taken {
        std::vector<JournalEdit> edits;
        bool overflowed = false;  // edits were dropped: a whole copy is needed
    };
    // What was recorded since Start or the last Take; recording goes on.
    Taken Take();
    void SetLimit(std::size_t bytes) { limit_ = bytes; }

private:
    std::vector<JournalEdit> edits_;
    std::size_t bytes_ = 0;
    std::size_t limit_ = 4 << 20;
    bool recording_ = false;
    bool overflowed_ = false;
};
