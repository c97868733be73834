// The tag definitions file on arbitrary bytes: every reader ends within the bound the unit
// promises (file size / 52 + 1 steps for any walk), nothing reads out of bounds, and writing on a
// copy either succeeds or leaves the file as it was, and the walks still end. The input is the
// whole file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"

namespace {

// Writes the input to a file, walks and searches it through the readers, then runs the writers on
// a copy and walks that too. A broken rule ends in abort, which the fuzzer reports together with
// the input. The names met on the first walk drive the lookups and the writers, so these reach
// records that really exist in the file. Runs share one temporary folder and one set of message
// boxes, both set up by the first call of Folder, and each run overwrites the same two files, so
// runs in one process must not overlap.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Answers at once in place of a user, so a message or a question from the library cannot stop the
// run.
class SilentBoxes : public MessageBoxes {
public:
    int AskYesNo(const std::string&) override { return kAnswerNone; }
    int AskYesNoCancel(const std::string&) override { return kAnswerCancel; }
    void ShowMessage(const std::string&, MessageKind) override {}
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
};

// A plain buffer: the clean-up at exit runs after static strings are gone.
char folder[] = "/tmp/fuzz-definitions-XXXXXX";

void RemoveFolder() {
    // A folder can be removed only when empty, so this list must name each file the harness
    // writes; one left out would keep the folder on disk.
    for (const char* name : {"/VadeVeVaruz.dat", "/copy.dat"})
        ::unlink((std::string(folder) + name).c_str());
    ::rmdir(folder);
}

std::string Folder() {
    // The initializer of a static runs once, on the first call. There mkdtemp replaces the X
    // characters inside the array itself, so the path is real only afterwards, and the boxes are
    // static because their address is handed over for the rest of the process.
    static const bool made = [] {
        Require(mkdtemp(folder) != nullptr);
        static SilentBoxes boxes;
        InstallMessageBoxes(&boxes);
        std::atexit(RemoveFolder);
        return true;
    }();
    (void)made;
    return folder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    // Truncating matters because the path is reused: a short input after a long one would
    // otherwise keep the tail of the old file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(out.good());
}

// With records of 52 bytes, a file of 520 gives 11, and an empty file still allows one step.
long long Bound(std::size_t size) {
    return static_cast<long long>(size) / kValueRecordSize + 1;
}

int IntAt(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    // Gives -1 when fewer than four bytes are left. Otherwise the lowest byte comes first, so 10
    // 01 00 00 in hex is 272, and the shifts are done unsigned because a high byte could overflow
    // an int.
    if (offset + 4 > size) return -1;
    return static_cast<int>(static_cast<std::uint32_t>(data[offset]) |
                            static_cast<std::uint32_t>(data[offset + 1]) << 8 |
                            static_cast<std::uint32_t>(data[offset + 2]) << 16 |
                            static_cast<std::uint32_t>(data[offset + 3]) << 24);
}

struct Names {
    std::string tag, parameter, value;
};

// The callers' walks over tags, parameters and values; returns names met on the way.
Names WalkAll(const std::string& path, std::size_t size) {
    Names met;
    const long long bound = Bound(size);
    std::vector<std::string> tags;
    TagRecord t = FirstTag(path);
    for (long long steps = 0;; ++steps) {
        // Positions in the file may form a circle; the count turns an endless walk into an abort.
        Require(steps <= bound);
        Require(t.name.size() <= 40 && t.description.size() <= 255);
        // A record without a name does not end the walk over tags, only a negative next does. The
        // loops over parameters and values stop at an empty name as well.
        if (!t.name.empty()) tags.push_back(t.name);
        if (t.next < 0) {
            Require(t.next == kNoPosition || t.next == kReadError || t.next == kNoLiveTag);
            break;
        }
        t = NextTag(path, t.next);
    }
    for (const std::string& tag : tags) {
        // Each field keeps the last name seen, so the three need not belong together: if tag a has
        // parameter p and a later tag b has none, the result is b with p. The lookups have to cope
        // with such a pair.
        met.tag = tag;
        long long steps = 0;
        for (ParameterRecord p = FirstParameter(path, tag); !p.name.empty();
             p = NextParameter(path, tag, p.next)) {
            Require(++steps <= bound);
            Require(!p.deleted && p.name.size() <= 40 && p.kind >= 0 && p.kind <= 255);
            met.parameter = p.name;
            long long valueSteps = 0;
            for (ValueRecord v = FirstValue(path, tag, p.name); !v.value.empty();
                 v = NextValue(path, tag, p.name, v.next)) {
                Require(++valueSteps <= bound);
                Require(!v.deleted && v.value.size() <= 40);
                met.value = v.value;
                // A negative next is an end mark, so the loop is left before it would be passed on
                // as a position.
                if (v.next < 0) break;
            }
            if (p.next < 0) break;
        }
    }
    return met;
}

void FindAll(const std::string& path, const Names& n) {
    const int found = FindTag(path, n.tag);
    Require(found >= kReadError);
    const TagRecord read = ReadTag(path, n.tag);
    // Only the first 40 characters are compared, the longest name a record gives back. The two
    // position functions must agree, and for a tag not found the record must be empty.
    if (found >= 0)
        Require(SameText(read.name, n.tag.substr(0, 40)) && FindTagPosition(path, n.tag) == found);
    else
        Require(read.name.empty() && FindTagPosition(path, n.tag) == kNoPosition);
    const ParameterRecord p = ReadParameter(path, n.tag, n.parameter);
    const int at = FindParameterPosition(path, n.tag, n.parameter);
    // Equality binds tighter than the "or": the record and the position must agree on whether the
    // parameter exists, except for an empty name, where an empty record says nothing.
    Require(p.name.empty() == (at == kNoPosition) || n.parameter.empty());
    (void)FirstValue(path, n.tag, n.parameter);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A writer that fails must not have written anything.
template <typename Write>
bool Unchanged(const std::string& path, Write write) {
    // The whole content is kept and compared, so a changed byte or a changed length after a failed
    // write is caught.
    const std::string before = ReadFile(path);
    const bool ok = write();
    if (!ok) Require(ReadFile(path) == before);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string path = Folder() + "/VadeVeVaruz.dat";
    WriteFile(path, data, size);

    const Names met = WalkAll(path, size);
    FindAll(path, met);
    // Fixed names, so the lookups run even when the input yielded none.
    FindAll(path, Names{"a", "href=\"\"", "x"});
    // Arbitrary positions taken from the input itself.
    for (std::size_t offset : {std::size_t{0}, std::size_t{84}, size > 8 ? size - 8 : 0}) {
        // The number may be negative, past the end or in the middle of a record; the results are
        // ignored, as only a clean return counts.
        const int position = IntAt(data, size, offset);
        (void)NextTag(path, position);
        (void)NextParameter(path, met.tag, position);
        (void)NextValue(path, met.tag, met.parameter, position);
    }

    // Writers on a copy.
    const std::string copy = Folder() + "/copy.dat";
    WriteFile(copy, data, size);
    // Without a tag from the input, the writers below work on "fuzz", which the next step tries to
    // add.
    const std::string tag = met.tag.empty() ? "fuzz" : met.tag;
    if (Unchanged(copy, [&] { return AddTag(copy, "fuzz", "opis"); }))
        Require(FindTag(copy, "fuzz") >= 0);
    if (Unchanged(copy, [&] { return StoreParameter(copy, tag, "p=\"\"", 7, ""); }))
        Require(ReadParameter(copy, tag, "p=\"\"").name == "p=\"\"");
    if (!met.parameter.empty()) {
        // A stored value is there to delete.
        if (Unchanged(copy, [&] { return StoreValue(copy, tag, met.parameter, "v"); }))
            Require(DeleteValue(copy, tag, met.parameter, "v"));
        else
            Unchanged(copy, [&] { return DeleteValue(copy, tag, met.parameter, "v"); });
        // Deletion goes from the value to the parameter to the tag, as removing the tag first
        // would leave the others nothing to work on.
        Unchanged(copy, [&] { return DeleteParameter(copy, tag, met.parameter); });
    }
    Unchanged(copy, [&] { return DeleteTag(copy, tag); });
    // Opened at its end, so the position is the file size. The writers may have made the copy
    // longer, and the bound has to follow the new size, not that of the input.
    std::ifstream grown(copy, std::ios::binary | std::ios::ate);
    WalkAll(copy, static_cast<std::size_t>(grown.tellg()));
    return 0;
}
