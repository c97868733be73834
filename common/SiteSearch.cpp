/*
 * Searches the files of a site folder on several threads and reports each file that has matches
 * through a callback. The calling thread walks the folder and pushes batches of paths into a
 * bounded queue; the workers pop them, read and decode each file, or take the text of an open
 * document instead, and collect the matches with line, column and the part of the line to show.
 * The workers leave only when the queue is closed and empty, so it must be closed before they are
 * joined. The stop flag is looked at on both sides of the queue.
 */
#include "SiteSearch.h"

#include "SiteFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// A long line is shown as a part around its match.
constexpr std::size_t kLineShown = 400;
// Both limits count bytes, not characters, which is why the cuts are moved to character starts
// afterwards.
constexpr std::size_t kShownBefore = 120;

enum class ReadOutcome { Ok, TooLarge, Unreadable };

ReadOutcome ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& bytes,
                          FileStamp& stamp) {
    // O_NONBLOCK keeps the open from waiting for a writer if the path has become a pipe since the
    // walk. The fstat on the open descriptor then refuses everything but a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return ReadOutcome::Unreadable;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ReadOutcome::Unreadable;
    }
    // A file of exactly the limit is still read.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        close(fd);
        return ReadOutcome::TooLarge;
    }
    // Taken from the open descriptor before reading, so the stamp describes the file as it was
    // when the read began. ReplaceInFile later compares such a stamp.
    stamp.size = info.st_size;
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
                       info.st_mtim.tv_nsec;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One read may give fewer bytes than asked for, hence the loop. Bytes added to the file
        // after the fstat are not read.
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return ReadOutcome::Unreadable;
        }
        if (n == 0) break;  // the file got shorter meanwhile
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes that resize put in for a part that was not read; left in, they could
    // make LooksBinary reject the file.
    bytes.resize(done);
    close(fd);
    return ReadOutcome::Ok;
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return std::string();
    return buffer;
}

bool IsContinuation(char c) {
    // Continuation bytes have the form 10xxxxxx. "ż" is C5 BC: BC masked with C0 gives 80, while
    // C5 gives C0 and so starts the character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Moves back to the start of a UTF-8 character.
std::size_t CharacterStart(const std::string& text, std::size_t at, std::size_t floor) {
    while (at > floor && at < text.size() && IsContinuation(text[at])) --at;
    return at;
}

// Paths go to the workers in batches, so a queue of many small files costs few wake-ups.
using Batch = std::vector<std::string>;
constexpr std::size_t kBatch = 64;

// Bounded hand-over from the walking thread to the workers. Push waits while the queue is full,
// which keeps a fast walk from piling up paths, and Pop waits while it is empty and open.
class Queue {
public:
    explicit Queue(std::size_t capacity) : capacity_(capacity) {}
    void Push(Batch path) {
        std::unique_lock<std::mutex> lock(mutex_);
        notFull_.wait(lock, [this] { return items_.size() < capacity_; });
        items_.push_back(std::move(path));
        notEmpty_.notify_one();
    }
    bool Pop(Batch& path) {
        std::unique_lock<std::mutex> lock(mutex_);
        notEmpty_.wait(lock, [this] { return !items_.empty() || closed_; });
        // Looks at the items rather than at closed_, so batches still waiting when the queue
        // closes are handed out first.
        if (items_.empty()) return false;
        path = std::move(items_.front());
        items_.pop_front();
        notFull_.notify_one();
        return true;
    }
    // Must follow the last Push, which does not look at closed_. All waiting workers are woken,
    // since each has to see the end for itself; one left asleep would hold up the join.
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        notEmpty_.notify_all();
    }
    // Drops what is waiting (a stop), so the walker is not held up.
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.clear();
        notFull_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<Batch> items_;
    std::size_t capacity_;
    bool closed_ = false;
};

bool HasUtf16Mark(const std::string& bytes) {
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

bool IsAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

bool LooksBinary(const std::string& bytes) {
    // UTF-16 text normally has a zero byte in every ASCII character, so its mark is looked for
    // before zero bytes are.
    if (HasUtf16Mark(bytes)) return false;
    // Only the first 8000 bytes are looked at. An empty file is not binary.
    return std::memchr(bytes.data(), 0, std::min<std::size_t>(bytes.size(), 8000)) != nullptr;
}

bool FindSiteMatches(const TextMatcher& matcher, const std::string& text,
                     std::vector<SiteMatch>& matches) {
    long long line = 1;
    std::size_t lineStart = 0;
    std::size_t counted = 0;  // line breaks are counted up to here
    return matcher.Find(text, [&](const TextMatch& found) {
        // Line breaks between the previous match and this one.
        while (counted < found.start) {
            const void* nl = std::memchr(text.data() + counted, '\n', found.start - counted);
            if (!nl) {
                counted = found.start;
                break;
            }
            counted = static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) + 1;
            ++line;
            lineStart = counted;
        }
        SiteMatch match;
        match.start = found.start;
        match.length = found.length;
        match.line = line;
        // Columns start at 1 and count characters: continuation bytes are passed over, so a "ż"
        // before the match adds one, not two.
        long long column = 1;
        for (std::size_t i = lineStart; i < found.start; ++i)
            if (!IsContinuation(text[i])) ++column;
        match.column = column;
        // Searched from the start of the match, so a match over several lines is shown only up to
        // the end of its first line.
        std::size_t lineEnd = text.find('\n', found.start);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        if (lineEnd > lineStart && text[lineEnd - 1] == '\r') --lineEnd;
        std::size_t shownStart = lineStart;
        std::size_t shownEnd = lineEnd;
        // In a line of 5000 bytes with a short match at 1000, the part from 880 to 1280 is shown.
        // A match reaching past 1280 extends the part to its own end, and one within the first 120
        // bytes leaves the start at the line's start.
        if (lineEnd - lineStart > kLineShown) {
            if (found.start > lineStart + kShownBefore)
                shownStart = CharacterStart(text, found.start - kShownBefore, lineStart);
            shownEnd = std::min(lineEnd, std::max(shownStart + kLineShown,
                                                  found.start + found.length));
            // An end inside a character moves back to where that character starts, but never to
            // before the match.
            shownEnd = std::min(lineEnd, CharacterStart(text, shownEnd, found.start));
        }
        match.lineText.assign(text, shownStart, shownEnd - shownStart);
        match.lineMatchStart = found.start - shownStart;
        // A match beginning at the "\n" of a "\r\n" lies past the shown end, because the "\r" was
        // cut off. The test then gives length 0 where the unsigned subtraction would wrap round.
        match.lineMatchLength =
            std::min(found.length, shownEnd > found.start ? shownEnd - found.start : 0);
        matches.push_back(std::move(match));
        return true;
    });
}

SiteSearchOutcome RunSiteSearch(const SiteSearchRequest& request,
                                const std::function<void(SiteFileResult&&)>& found,
                                SiteSearchProgress& progress, const std::atomic<bool>& stop) {
    // One matcher serves all workers, which call Find on it at the same time.
    const TextMatcher matcher(request.rules);
    if (!matcher.Valid()) return SiteSearchOutcome::InvalidRules;
    unsigned threads = request.threads ? request.threads : std::thread::hardware_concurrency();
    // hardware_concurrency may return 0. Without at least one worker nothing would empty the
    // queue, and Push would wait forever once it was full.
    threads = std::max(1u, threads);

    // An ASCII literal with its case kept: in every encoding but UTF-16 an ASCII character is
    // its own byte and no other byte decodes to one, so a file whose bytes lack the text cannot
    // hold it, and needs no decision of its encoding.
    const bool bytesFirst = request.rules.matchCase && !request.rules.regularExpression &&
                            IsAscii(request.rules.text);
    // Up to 64 batches of at most 64 paths wait here, 4096 paths in all.
    Queue queue(64);
    std::mutex foundMutex;
    std::atomic<bool> matchFailed{false};
    auto work = [&] {
        std::string bytes;
        Batch batch;
        while (queue.Pop(batch))
        for (const std::string& path : batch) {
            // Leaves only the current batch; the worker goes on popping, and dropping, batches
            // until the queue is closed and empty.
            if (stop.load(std::memory_order_relaxed)) break;
            SiteFileResult result;
            std::string text;
            if (!request.openTexts.empty()) {
                // The keys of openTexts are looked up by resolved path, so an open document is
                // found even when the folder was given through a link. Its text replaces the
                // file's content and skips the checks for size and binary data.
                const auto open = request.openTexts.find(RealPath(path));
                if (open != request.openTexts.end()) {
                    text = open->second;
                    result.openDocument = true;
                    result.encoding.charset = "utf-8";
                }
            }
            if (!result.openDocument) {
                const ReadOutcome read = ReadWholeFile(path, request.sizeLimit, bytes, result.stamp);
                if (read == ReadOutcome::TooLarge) {
                    ++progress.skippedTooLarge;
                    continue;
                }
                if (read == ReadOutcome::Unreadable) {
                    ++progress.unreadable;
                    continue;
                }
                if (LooksBinary(bytes)) {
                    ++progress.skippedBinary;
                    continue;
                }
                if (bytesFirst && !HasUtf16Mark(bytes) &&
                    !memmem(bytes.data(), bytes.size(), request.rules.text.data(),
                            request.rules.text.size())) {
                    // A file ruled out by its bytes still counts as searched. Its raw size is
                    // added here, while a decoded file adds the size of its text.
                    progress.bytesSearched += static_cast<long long>(bytes.size());
                    ++progress.filesSearched;
                    continue;
                }
                result.encoding = DecideFileEncoding(bytes, path);
                text = DecodeFileBytes(std::move(bytes), result.encoding);
            }
            // A failure is only noted: matches found before it are still reported and the other
            // files are still searched.
            if (!FindSiteMatches(matcher, text, result.matches)) matchFailed = true;
            progress.bytesSearched += static_cast<long long>(text.size());
            ++progress.filesSearched;
            if (!result.openDocument) bytes = std::move(text);  // keeps its memory for the next
            if (result.matches.empty()) continue;
            ++progress.filesMatched;
            progress.matches += static_cast<long long>(result.matches.size());
            result.path = path;
            // The callback runs on a worker thread, but for one file at a time; while it runs,
            // other workers with a result wait.
            std::lock_guard<std::mutex> lock(foundMutex);
            found(std::move(result));
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    // Started before the walk, so files are searched while the folder is still being read, and the
    // bounded queue has someone to empty it.
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);

    SiteWalkCounts counts;
    const SiteFiles files(request.folder, SplitFilePatterns(request.patterns));
    Batch batch;
    const bool walked = files.Walk(
        [&](const std::string& path) {
            if (stop.load(std::memory_order_relaxed)) return false;
            batch.push_back(path);
            if (batch.size() >= kBatch) {
                queue.Push(std::move(batch));
                // A moved-from vector has no promised content, so a fresh one makes sure the next
                // batch starts empty.
                batch = Batch();
            }
            return true;
        },
        counts, &stop);
    // The walk pushes only full batches; this hands over the remaining 1 to 63 paths.
    if (!batch.empty() && !stop) queue.Push(std::move(batch));
    progress.skippedLinks += counts.linksOutside;
    if (stop) queue.Clear();
    queue.Close();
    // The workers use the queue, the matcher and other locals by reference, so each must have
    // ended before any return below.
    for (std::thread& worker : workers) worker.join();
    // Walk gives true for a stopped walk, so false means only that the folder could not be read. A
    // stop is reported ahead of a failed match, as the search is then incomplete anyway.
    if (!walked) return SiteSearchOutcome::NoFolder;
    if (stop) return SiteSearchOutcome::Stopped;
    if (matchFailed) return SiteSearchOutcome::MatchFailed;
    return SiteSearchOutcome::Finished;
}
