#pragma once
// The text of one editing component, copied on another thread (the journal's writer) without a
// copy on the window's thread and never in the middle of a change. The window's thread holds the
// lock from the first notice of a change, and before anything that may move the component's
// bytes, until its event loop comes round again; then it tells where the bytes lie and lets go.
// A copy is made under the lock, so it sees the text between changes, at a known change count.

#include <cstdint>
#include <mutex>
#include <string>

// Where a text can be copied from, at the change count it is at.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Appends the text to `out`; false when there is none any more (the component is gone).
    [[nodiscard]] virtual bool AppendText(std::string& out, std::uint64_t& changes) = 0;
};

class TextSnapshot : public TextSource {
public:
    // The window's thread. Hold: from now on the bytes may move (a no-op while held and after
    // Close).
    void Hold();
    bool Held() const { return held_; }
    // The text now lies in these two runs (the component's halves before and after its gap) at
    // this change count; the lock goes.
    void Release(const char* first, std::size_t firstLength, const char* second,
                 std::size_t secondLength, std::uint64_t changes);
    // The component goes: waits for a copy being made; none after it.
    void Close();

    // Any thread.
    bool AppendText(std::string& out, std::uint64_t& changes) override;

private:
    std::mutex mutex_;
    bool held_ = false;    // by the window's thread; only it reads these two
    bool closed_ = false;
    // Under mutex_:
    bool open_ = true;
    bool told_ = false;
    const char* first_ = nullptr;
    std::size_t firstLength_ = 0;
    const char* second_ = nullptr;
    std::size_t secondLength_ = 0;
    std::uint64_t changes_ = 0;
};
