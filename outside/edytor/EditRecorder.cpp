/*
 * Collects edits between calls of Take, or only the fact that some were lost.
 */
#include "EditRecorder.h"

void EditRecorder::Start() {
    // Stop clears everything, including the recording flag, so the flag must be set after it.
    Stop();
    recording_ = true;
}

void EditRecorder::Stop() {
    edits_.clear();
    bytes_ = 0;
    recording_ = false;
    overflowed_ = false;
}

void EditRecorder::Add(std::uint64_t change, std::size_t position, std::size_t removed,
                       const char* inserted, std::size_t insertedLength) {
    if (!recording_ || overflowed_) return;
    // After a gap the remaining edits could not be replayed, so all are dropped and further ones
    // ignored until Take.
    if ((insertedLength > 0 && !inserted) || bytes_ + insertedLength > limit_) {
        overflowed_ = true;
        edits_.clear();
        bytes_ = 0;
        return;
    }
    JournalEdit edit;
    edit.change = change;
    edit.position = position;
    edit.removed = removed;
    if (insertedLength > 0) edit.inserted.assign(inserted, insertedLength);
    // The 32 added for each edit make deletions count too: at the default limit of 4194304, 131073
    // pure deletions are held and the next one overflows.
    bytes_ += insertedLength + 32;
    edits_.push_back(std::move(edit));
}

EditRecorder::Taken EditRecorder::Take() {
    Taken taken;
    taken.edits.swap(edits_);
    taken.overflowed = overflowed_;
    bytes_ = 0;
    overflowed_ = false;
    return taken;
}
