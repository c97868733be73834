/*
 * Guards a text that one thread changes while another copies it. The mutex stays locked from Hold
 * to Release, and Release leaves the text's address and length for AppendText, which copies under
 * the same mutex. Close ends this for good.
 */
#include "TextSnapshot.h"

#include <cstring>

void TextSnapshot::Hold() {
    if (held_ || closed_) return;
    mutex_.lock();
    held_ = true;
}

void TextSnapshot::Release(const char* first, std::size_t firstLength, const char* second,
                           std::size_t secondLength, std::uint64_t changes) {
    if (!held_) return;
    first_ = first;
    firstLength_ = firstLength;
    second_ = second;
    secondLength_ = secondLength;
    changes_ = changes;
    told_ = true;
    held_ = false;
    mutex_.unlock();
}

void TextSnapshot::Close() {
    if (closed_) return;
    closed_ = true;
    // Hold may have locked it already, and a std::mutex must not be locked twice by one thread.
    if (!held_) mutex_.lock();
    open_ = false;
    held_ = false;
    mutex_.unlock();
}

bool TextSnapshot::AppendText(std::string& out, std::uint64_t& changes) {
    const std::size_t start = out.size();
    std::size_t room = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!open_ || !told_) break;
            const std::size_t length = firstLength_ + secondLength_;
            // Room starts at 0, so a text of 32000 bytes first goes round once to get 38096 bytes.
            if (length <= room) {
                // Only the copy under the lock: the memory was made ready before it.
                if (firstLength_ > 0) std::memcpy(&out[start], first_, firstLength_);
                if (secondLength_ > 0)
                    std::memcpy(&out[start + firstLength_], second_, secondLength_);
                out.resize(start + length);
                changes = changes_;
                return true;
            }
            room = length + length / 16 + 4096;  // typing goes on meanwhile
        }
        out.resize(start + room);
    }
    out.resize(start);
    return false;
}
