/*
 * Keeps tag definitions in one binary file: a header with the position of the first tag, a chain
 * of tags, and from each tag a chain of parameters with a chain of values each. A public function
 * opens the file through DefinitionsFile, walks the chains by name, does its work and closes the
 * file, so no state lasts between calls. New records are appended and then linked from the end of
 * their chain, while deleting just sets a flag. Records therefore never move, and positions handed
 * to callers hold until CreateDefinitionsFile empties the file.
 */
#include "common/UserData.h"
#include "common/VadeVeVaruz.h"

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A text field is one length byte followed by room for this many bytes, so a name takes 41 bytes
// and a description 256.
constexpr int kNameLength = 40;
constexpr int kDescriptionLength = 255;
constexpr int kFirstTagOffset = 84;

// Offsets inside a tag record. The name fills bytes 0 to 40 and the description 41 to 296; the
// link starts at 300, which leaves 297 to 299 as zero bytes. Moving an offset makes existing files
// unreadable.
constexpr int kTagDescription = 41;
constexpr int kTagNext = 300;
constexpr int kTagFirstParameter = 304;
constexpr int kTagDeleted = 308;

// The kind byte shifts the description to 42 here, and next sits at 304, where a tag record has
// its first parameter link.
constexpr int kParameterKind = 41;
constexpr int kParameterDescription = 42;
constexpr int kParameterFirstValue = 300;
constexpr int kParameterNext = 304;
constexpr int kParameterDeleted = 308;

constexpr int kValueNext = 44;
constexpr int kValueDeleted = 48;

const char kMagic[] = "Ketra tag definitions 1";
const char kNoAccessMessage[] = "Brak dostępu do pliku !!! Modyfikacja nie jest możliwa";

using TagBytes = std::array<unsigned char, kTagRecordSize>;
using ParameterBytes = std::array<unsigned char, kParameterRecordSize>;
using ValueBytes = std::array<unsigned char, kValueRecordSize>;

std::string FilePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Applied to names both before storing and before searching, so a name of 45 characters still
// finds the 40 that were kept of it.
std::string Cut(const std::string& text, std::size_t length) {
    return text.size() > length ? text.substr(0, length) : text;
}

// Little-endian whatever the machine: 300 is stored as 2C 01 00 00 and -1 as four FF bytes.
void PutInt(unsigned char* at, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int GetInt(const unsigned char* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    // Goes through the signed type so that four FF bytes come back as -1.
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

// Bytes behind the text are left as they are; the encoders start from zeroed arrays. Capacity must
// not exceed 255, the most the length byte can hold.
void PutText(unsigned char* field, const std::string& text, int capacity) {
    const std::string stored = Cut(text, static_cast<std::size_t>(capacity));
    field[0] = static_cast<unsigned char>(stored.size());
    std::memcpy(field + 1, stored.data(), stored.size());
}

// A damaged length byte is read as the whole field, never beyond it.
std::string GetText(const unsigned char* field, int capacity) {
    const int length = std::min<int>(field[0], capacity);
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<std::size_t>(length));
}

// Every link of a sound file points past the record holding it (records are appended and linked
// from earlier ones), so refusing anything else rules out cycles without keeping a visited set.
bool LinkOk(int link, long long holder) {
    // For example, a record at 500 may link to 809 or to nothing, but not to 500 itself or to 400.
    return link == kNoPosition || link > holder;
}

TagBytes EncodeTag(const TagRecord& r) {
    TagBytes b{};
    PutText(b.data(), r.name, kNameLength);
    PutText(b.data() + kTagDescription, r.description, kDescriptionLength);
    PutInt(b.data() + kTagNext, r.next);
    PutInt(b.data() + kTagFirstParameter, r.firstParameter);
    b[kTagDeleted] = r.deleted ? 1 : 0;
    return b;
}

ParameterBytes EncodeParameter(const ParameterRecord& r) {
    ParameterBytes b{};
    PutText(b.data(), r.name, kNameLength);
    // One byte is kept, so kinds 0 to 255 read back unchanged.
    b[kParameterKind] = static_cast<unsigned char>(r.kind);
    PutText(b.data() + kParameterDescription, r.description, kDescriptionLength);
    PutInt(b.data() + kParameterFirstValue, r.firstValue);
    PutInt(b.data() + kParameterNext, r.next);
    b[kParameterDeleted] = r.deleted ? 1 : 0;
    return b;
}

ValueBytes EncodeValue(const ValueRecord& r) {
    ValueBytes b{};
    PutText(b.data(), r.value, kNameLength);
    PutInt(b.data() + kValueNext, r.next);
    b[kValueDeleted] = r.deleted ? 1 : 0;
    return b;
}

// The file for the length of one operation.
class DefinitionsFile {
public:
    enum class Status { Open, Missing, Failed };

    // Leaves the outcome in status(), which has to be Open before records are read; a missing file
    // is not created here. Opening for writing goes through WritePath, so the user's copy is made
    // even if the operation then finds nothing to change.
    DefinitionsFile(const std::string& path, bool writable) {
        // O_NONBLOCK keeps a FIFO put in the file's place from blocking the open.
        const int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
        // Shipped definitions are read in place and written to the user's copy.
        fd_ = ::open(FilePath(writable ? WritePath(path) : ReadPath(path)).c_str(), flags);
        if (fd_ < 0) {
            // WritePath gives "" when no copy can be made, and opening "" fails with ENOENT as
            // well, so that case also ends as Missing.
            status_ = errno == ENOENT ? Status::Missing : Status::Failed;
            return;
        }
        struct stat st {};
        // Folders, devices and FIFOs are refused, since the size and the positions mean something
        // for regular files alone. The destructor closes the descriptor.
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            status_ = Status::Failed;
            return;
        }
        size_ = st.st_size;
        status_ = Status::Open;
    }
    ~DefinitionsFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    DefinitionsFile(const DefinitionsFile&) = delete;
    DefinitionsFile& operator=(const DefinitionsFile&) = delete;

    Status status() const { return status_; }
    long long Size() const { return size_; }

    // True when a record of that length at pos lies wholly behind the header and inside the file.
    bool Fits(long long pos, int length) const {
        return pos >= kDefinitionsHeaderSize && pos + length <= size_;
    }

    // pread may deliver fewer bytes than asked for, so reading goes on until the length is
    // reached, and an interrupted call is repeated. Getting zero bytes means the file became
    // shorter after it was opened, and counts as a failure.
    [[nodiscard]] bool Read(long long pos, unsigned char* buffer, std::size_t length) {
        if (pos < 0 || pos + static_cast<long long>(length) > size_) return false;
        while (length > 0) {
            const ssize_t got = ::pread(fd_, buffer, length, pos);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            buffer += got;
            pos += got;
            length -= static_cast<std::size_t>(got);
        }
        return true;
    }

    // Has no range check of its own: positions come from records already read, from the header or
    // from Append.
    [[nodiscard]] bool Write(long long pos, const unsigned char* buffer, std::size_t length) {
        while (length > 0) {
            const ssize_t put = ::pwrite(fd_, buffer, length, pos);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            buffer += put;
            pos += put;
            length -= static_cast<std::size_t>(put);
            // Also moves on after part of a record, so size_ keeps matching the end of the file.
            size_ = std::max(size_, pos);
        }
        return true;
    }

    [[nodiscard]] bool WriteInt(long long pos, int value) {
        unsigned char b[4];
        PutInt(b, value);
        return Write(pos, b, sizeof b);
    }

    [[nodiscard]] bool WriteFlag(long long pos, bool deleted) {
        const unsigned char b = deleted ? 1 : 0;
        return Write(pos, &b, 1);
    }

    // Writes the record at the end of the file; its position goes to position.
    [[nodiscard]] bool Append(const unsigned char* record, int length, int& position) {
        const long long at = size_;
        // Links are signed 32-bit numbers, so a record has to end within that range. A file
        // shorter than its header is refused too, as it has no first-tag link to hang a record on.
        if (at < kDefinitionsHeaderSize || at + length > std::numeric_limits<std::int32_t>::max())
            return false;
        position = static_cast<int>(at);
        return Write(at, record, static_cast<std::size_t>(length));
    }

    // Close errors count for writers: they may be the first sign of a lost write.
    [[nodiscard]] bool Close() {
        // The descriptor is forgotten before it is closed, so the destructor does not close it a
        // second time. Callers write "f.Close() && ok" in that order so that closing happens even
        // after a failed write.
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int fd_ = -1;
    long long size_ = 0;
    Status status_ = Status::Failed;
};

// --- Reading records ----------------------------------------------------------------------------

bool ReadFirstTag(DefinitionsFile& f, int& first) {
    unsigned char b[4];
    if (f.Size() < kDefinitionsHeaderSize || !f.Read(kFirstTagOffset, b, sizeof b)) return false;
    first = GetInt(b);
    // Naming the last header byte as the holder allows a first tag directly behind the header.
    return LinkOk(first, kDefinitionsHeaderSize - 1);
}

// False for a record reaching beyond the file, a failed read or a next link that does not point
// forward; r may already be filled then and must not be used. firstParameter is not checked here
// but where it is followed.
bool ReadTagAt(DefinitionsFile& f, int pos, TagRecord& r) {
    TagBytes b;
    if (!f.Fits(pos, kTagRecordSize) || !f.Read(pos, b.data(), b.size())) return false;
    r.name = GetText(b.data(), kNameLength);
    r.description = GetText(b.data() + kTagDescription, kDescriptionLength);
    r.next = GetInt(b.data() + kTagNext);
    r.firstParameter = GetInt(b.data() + kTagFirstParameter);
    r.deleted = b[kTagDeleted] != 0;
    return LinkOk(r.next, pos);
}

bool ReadParameterAt(DefinitionsFile& f, int pos, ParameterRecord& r) {
    ParameterBytes b;
    if (!f.Fits(pos, kParameterRecordSize) || !f.Read(pos, b.data(), b.size())) return false;
    r.name = GetText(b.data(), kNameLength);
    r.kind = b[kParameterKind];
    r.description = GetText(b.data() + kParameterDescription, kDescriptionLength);
    r.firstValue = GetInt(b.data() + kParameterFirstValue);
    r.next = GetInt(b.data() + kParameterNext);
    r.deleted = b[kParameterDeleted] != 0;
    return LinkOk(r.next, pos);
}

bool ReadValueAt(DefinitionsFile& f, int pos, ValueRecord& r) {
    ValueBytes b;
    if (!f.Fits(pos, kValueRecordSize) || !f.Read(pos, b.data(), b.size())) return false;
    r.value = GetText(b.data(), kNameLength);
    r.next = GetInt(b.data() + kValueNext);
    r.deleted = b[kValueDeleted] != 0;
    return LinkOk(r.next, pos);
}

// --- Finding records by name --------------------------------------------------------------------

enum class Lookup { Found, NotFound, Error };

// Where a name was found, or the last record of the chain (-1 for an empty chain) for appending.
template <typename Record>
struct Search {
    int position = kNoPosition;
    Record record;
    // After NotFound this is the record whose next link has to be set when appending; kNoPosition
    // means that the link in the owner (header, tag or parameter) has to be set instead.
    int last = kNoPosition;
};

using TagSearch = Search<TagRecord>;
using ParameterSearch = Search<ParameterRecord>;
using ValueSearch = Search<ValueRecord>;

// These overloads, chosen by record type, let FindInChain serve all three chains; a value record
// has its text as its name.
bool ReadRecordAt(DefinitionsFile& f, int pos, TagRecord& r) {
    return ReadTagAt(f, pos, r);
}
bool ReadRecordAt(DefinitionsFile& f, int pos, ParameterRecord& r) {
    return ReadParameterAt(f, pos, r);
}
bool ReadRecordAt(DefinitionsFile& f, int pos, ValueRecord& r) {
    return ReadValueAt(f, pos, r);
}
const std::string& RecordName(const TagRecord& r) {
    return r.name;
}
const std::string& RecordName(const ParameterRecord& r) {
    return r.name;
}
const std::string& RecordName(const ValueRecord& r) {
    return r.value;
}

// Walks one chain from pos comparing names without regard to case.
template <typename Record>
Lookup FindInChain(DefinitionsFile& f, int pos, const std::string& name, Search<Record>& s) {
    // Deleted records match too, so storing a name again reuses its old record instead of adding a
    // second one. Callers that care have to look at the deleted flag themselves.
    const std::string key = Cut(name, kNameLength);
    while (pos != kNoPosition) {
        Record r;
        if (!ReadRecordAt(f, pos, r)) return Lookup::Error;
        if (SameText(RecordName(r), key)) {
            s.position = pos;
            s.record = r;
            return Lookup::Found;
        }
        s.last = pos;
        pos = r.next;
    }
    return Lookup::NotFound;
}

Lookup FindTagIn(DefinitionsFile& f, const std::string& name, TagSearch& s) {
    // A missing file behaves like one without tags: NotFound, with last still at kNoPosition.
    if (f.status() == DefinitionsFile::Status::Missing) return Lookup::NotFound;
    int pos = kNoPosition;
    if (f.status() != DefinitionsFile::Status::Open || !ReadFirstTag(f, pos)) return Lookup::Error;
    return FindInChain(f, pos, name, s);
}

Lookup FindParameterIn(DefinitionsFile& f, const TagSearch& tag, const std::string& name,
                       ParameterSearch& s) {
    int pos = tag.record.firstParameter;
    // A parameter is appended when its tag already exists, so the link has to point past the tag;
    // one leading back into earlier records is an error.
    if (!LinkOk(pos, tag.position)) return Lookup::Error;
    return FindInChain(f, pos, name, s);
}

Lookup FindValueIn(DefinitionsFile& f, const ParameterSearch& parameter, const std::string& text,
                   ValueSearch& s) {
    int pos = parameter.record.firstValue;
    if (!LinkOk(pos, parameter.position)) return Lookup::Error;
    return FindInChain(f, pos, text, s);
}

// Tag and parameter found by name, both deleted or not.
Lookup FindTagAndParameter(DefinitionsFile& f, const std::string& tag, const std::string& parameter,
                           TagSearch& t, ParameterSearch& p) {
    // Any result but Found is passed on for the tag, so NotFound does not tell which of the two
    // names is missing.
    const Lookup found = FindTagIn(f, tag, t);
    return found == Lookup::Found ? FindParameterIn(f, t, parameter, p) : found;
}

// --- Walking to the next live record ------------------------------------------------------------

TagRecord TagWithNext(int next) {
    // The next field doubles as a result code: kReadError or kNoLiveTag in a record that stands
    // for no tag.
    TagRecord r;
    r.next = next;
    return r;
}

// Returns the record at pos itself when it is live, otherwise the first live one after it. A read
// error is reported apart from the end of the chain.
TagRecord NextLiveTag(DefinitionsFile& f, int pos) {
    while (pos != kNoPosition) {
        TagRecord r;
        if (!ReadTagAt(f, pos, r)) return TagWithNext(kReadError);
        if (!r.deleted) return r;
        pos = r.next;
    }
    return TagWithNext(kNoLiveTag);
}

// Unlike with tags, a read error and the end of the chain give the same result, an otherwise
// default record with next at kNoPosition. The last live parameter of a chain can carry that next
// too, so next alone does not tell the two apart.
ParameterRecord NextLiveParameter(DefinitionsFile& f, int pos) {
    while (pos != kNoPosition) {
        ParameterRecord r;
        if (!ReadParameterAt(f, pos, r)) break;
        if (!r.deleted) return r;
        pos = r.next;
    }
    ParameterRecord none;
    none.next = kNoPosition;
    return none;
}

// Follows the same rules as NextLiveParameter.
ValueRecord NextLiveValue(DefinitionsFile& f, int pos) {
    while (pos != kNoPosition) {
        ValueRecord r;
        if (!ReadValueAt(f, pos, r)) break;
        if (!r.deleted) return r;
        pos = r.next;
    }
    ValueRecord none;
    none.next = kNoPosition;
    return none;
}

// Errors other than ENOENT, such as a folder without access, count as existing: AddTag would
// otherwise go on to CreateDefinitionsFile, which empties whatever is there.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(FilePath(ReadPath(path)).c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

// --- Tags ---------------------------------------------------------------------------------------

bool CreateDefinitionsFile(const std::string& path) {
    // The header is the 23-byte mark with its length in front, then zeros, and at offset 84 the
    // link to the first tag, which is none as yet.
    unsigned char header[kDefinitionsHeaderSize] = {};
    header[0] = static_cast<unsigned char>(sizeof kMagic - 1);
    std::memcpy(header + 1, kMagic, sizeof kMagic - 1);
    PutInt(header + kFirstTagOffset, kNoPosition);

    // O_TRUNC empties an existing file, even a copy that WritePath has just made from the shipped
    // one. A caller that wants to keep the tags has to check for the file first, as AddTag does.
    const int fd =
        ::open(FilePath(WritePath(path)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < sizeof header) {
        const ssize_t put = ::write(fd, header + done, sizeof header - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    const bool closed = ::close(fd) == 0;
    return done == sizeof header && closed;
}

// Gives the position of a deleted tag as well. A name not in the file and a missing file both give
// kNoPosition, while a file that cannot be read gives kReadError.
int FindTag(const std::string& path, const std::string& name) {
    DefinitionsFile f(path, false);
    TagSearch s;
    switch (FindTagIn(f, name, s)) {
        case Lookup::Found:
            return s.position;
        case Lookup::NotFound:
            return kNoPosition;
        case Lookup::Error:
            break;
    }
    return kReadError;
}

TagRecord ReadTag(const std::string& path, const std::string& name) {
    DefinitionsFile f(path, false);
    TagSearch s;
    const Lookup found = FindTagIn(f, name, s);
    if (found == Lookup::Found) return s.record;
    // An empty chain is told apart from a name not in it.
    TagRecord none;
    // A missing file ends here as well, since last is kNoPosition then too.
    if (found == Lookup::NotFound && s.last == kNoPosition) none.next = kNoPosition;
    return none;
}

// Turns a read error into kNoPosition; a caller that has to tell a damaged file from an unknown
// name uses FindTag.
int FindTagPosition(const std::string& path, const std::string& name) {
    const int found = FindTag(path, name);
    return found >= 0 ? found : kNoPosition;
}

// True also when the tag is already live; nothing is written then and the given description is
// dropped. An empty name fails without a message, the other failures show one.
bool AddTag(const std::string& path, const std::string& name, const std::string& description) {
    const std::string key = Cut(name, kNameLength);
    if (key.empty()) return false;
    const auto refuse = [] {
        Messages().ShowMessage(kNoAccessMessage, MessageKind::Error);
        return false;
    };
    if (!FileExists(path) && !CreateDefinitionsFile(path)) return refuse();

    DefinitionsFile f(path, true);
    TagSearch s;
    const Lookup found = FindTagIn(f, key, s);
    // FindTagIn reports a missing file as NotFound, for instance when the user's copy could not be
    // made, so the status is checked as well before anything is appended.
    if (found == Lookup::Error || f.status() != DefinitionsFile::Status::Open) return refuse();

    bool ok = true;
    if (found == Lookup::Found) {
        if (s.record.deleted) {
            // Revived with its parameters linked; an empty description keeps the old one.
            TagRecord revived = s.record;
            if (!description.empty()) revived.description = description;
            revived.deleted = false;
            const TagBytes b = EncodeTag(revived);
            ok = f.Write(s.position, b.data(), b.size());
        }
    } else {
        TagRecord added;
        added.name = key;
        added.description = description;
        added.next = kNoPosition;
        added.firstParameter = kNoPosition;
        const TagBytes b = EncodeTag(added);
        int position = kNoPosition;
        // With the last tag at 500 the new position is then written at 500 + 300 = 800; in an
        // empty chain it goes to offset 84 of the header.
        ok = f.Append(b.data(), kTagRecordSize, position);
        // Linked only once the record is wholly written; a half-written one stays unreachable.
        if (ok)
            ok = s.last == kNoPosition
                     ? f.WriteInt(kFirstTagOffset, position)
                     : f.WriteInt(static_cast<long long>(s.last) + kTagNext, position);
    }
    ok = f.Close() && ok;
    return ok ? true : refuse();
}

// Sets the flag alone: the parameters stay linked and come back when AddTag revives the tag.
// Deleting a tag that is already deleted succeeds.
bool DeleteTag(const std::string& path, const std::string& name) {
    DefinitionsFile f(path, true);
    TagSearch s;
    if (FindTagIn(f, name, s) != Lookup::Found) return false;
    const bool ok = f.WriteFlag(static_cast<long long>(s.position) + kTagDeleted, true);
    return f.Close() && ok;
}

TagRecord FirstTag(const std::string& path) {
    DefinitionsFile f(path, false);
    if (f.status() == DefinitionsFile::Status::Missing) return TagWithNext(kNoLiveTag);
    int first = kNoPosition;
    if (f.status() != DefinitionsFile::Status::Open || !ReadFirstTag(f, first))
        return TagWithNext(kReadError);
    return NextLiveTag(f, first);
}

// position is where the walk starts, not the tag to step over: pass the next field of the record
// got last. Passing a live tag's own position returns that tag again.
TagRecord NextTag(const std::string& path, int position) {
    if (position == kNoPosition) return TagWithNext(kNoLiveTag);
    DefinitionsFile f(path, false);
    if (f.status() == DefinitionsFile::Status::Missing) return TagWithNext(kNoLiveTag);
    if (f.status() != DefinitionsFile::Status::Open) return TagWithNext(kReadError);
    return NextLiveTag(f, position);
}

// --- Parameters ---------------------------------------------------------------------------------

ParameterRecord ReadParameter(const std::string& path, const std::string& tag,
                              const std::string& parameter) {
    // Deleted parameters are returned too, with their flag set, and so are those of a deleted tag.
    // An unknown name and a read error both give a default record.
    DefinitionsFile f(path, false);
    TagSearch t;
    ParameterSearch p;
    if (FindTagAndParameter(f, tag, parameter, t, p) == Lookup::Found) return p.record;
    return ParameterRecord{};
}

int FindParameterPosition(const std::string& path, const std::string& tag,
                          const std::string& parameter) {
    DefinitionsFile f(path, false);
    TagSearch t;
    ParameterSearch p;
    if (FindTagAndParameter(f, tag, parameter, t, p) == Lookup::Found) return p.position;
    return kNoPosition;
}

// Adds the parameter or overwrites the one of that name. The tag has to exist, deleted or not, and
// is not created here. The description is replaced even by an empty one, unlike in AddTag.
bool StoreParameter(const std::string& path, const std::string& tag, const std::string& parameter,
                    int kind, const std::string& description) {
    const std::string key = Cut(parameter, kNameLength);
    if (key.empty()) return false;
    DefinitionsFile f(path, true);
    TagSearch t;
    if (FindTagIn(f, tag, t) != Lookup::Found) return false;
    ParameterSearch p;
    const Lookup found = FindParameterIn(f, t, key, p);
    if (found == Lookup::Error) return false;

    ParameterRecord stored;
    stored.name = key;
    stored.kind = kind;
    stored.description = description;
    stored.firstValue = kNoPosition;
    stored.next = kNoPosition;
    bool ok = false;
    if (found == Lookup::Found) {
        // Both links are carried over; without them the values of this parameter and the
        // parameters behind it would drop out of the file's chains.
        stored.firstValue = p.record.firstValue;
        stored.next = p.record.next;
        const ParameterBytes b = EncodeParameter(stored);
        ok = f.Write(p.position, b.data(), b.size());
    } else {
        const ParameterBytes b = EncodeParameter(stored);
        int position = kNoPosition;
        // Same order as for tags, so a failed append leaves the chain untouched. For a tag at 400
        // without parameters the link is written at 704; behind a parameter at 1000 it is written
        // at 1304.
        ok = f.Append(b.data(), kParameterRecordSize, position);
        if (ok)
            ok = p.last == kNoPosition
                     ? f.WriteInt(static_cast<long long>(t.position) + kTagFirstParameter, position)
                     : f.WriteInt(static_cast<long long>(p.last) + kParameterNext, position);
    }
    return f.Close() && ok;
}

// True also when the tag has parameters but none of this name; false when the tag is unknown or
// has no parameter chain. The values stay linked, so StoreParameter brings them back with the
// parameter.
bool DeleteParameter(const std::string& path, const std::string& tag,
                     const std::string& parameter) {
    DefinitionsFile f(path, true);
    TagSearch t;
    if (FindTagIn(f, tag, t) != Lookup::Found || t.record.firstParameter == kNoPosition)
        return false;
    ParameterSearch p;
    const Lookup found = FindParameterIn(f, t, parameter, p);
    if (found == Lookup::Error) return false;
    bool ok = true;
    if (found == Lookup::Found)
        ok = f.WriteFlag(static_cast<long long>(p.position) + kParameterDeleted, true);
    return f.Close() && ok;
}

// Works for a deleted tag too. No such tag, no parameters or a bad link give a default record; a
// chain of deleted parameters gives one with next at kNoPosition. The link is tested here because
// the walk does not go through FindParameterIn.
ParameterRecord FirstParameter(const std::string& path, const std::string& tag) {
    DefinitionsFile f(path, false);
    TagSearch t;
    if (FindTagIn(f, tag, t) != Lookup::Found || t.record.firstParameter == kNoPosition ||
        !LinkOk(t.record.firstParameter, t.position))
        return ParameterRecord{};
    return NextLiveParameter(f, t.record.firstParameter);
}

// position is the next field of the parameter got last and has to come from this tag's chain; the
// lookup by name just confirms that the tag is there.
ParameterRecord NextParameter(const std::string& path, const std::string& tag, int position) {
    DefinitionsFile f(path, false);
    TagSearch t;
    if (position == kNoPosition || FindTagIn(f, tag, t) != Lookup::Found)
        return NextLiveParameter(f, kNoPosition);
    return NextLiveParameter(f, position);
}

// --- Values -------------------------------------------------------------------------------------

bool StoreValue(const std::string& path, const std::string& tag, const std::string& parameter,
                const std::string& value) {
    // The text of a value is also its key, compared without regard to case, so storing "left" over
    // "LEFT" rewrites the same record with the new spelling.
    const std::string key = Cut(value, kNameLength);
    if (key.empty()) return false;
    DefinitionsFile f(path, true);
    TagSearch t;
    ParameterSearch p;
    if (FindTagAndParameter(f, tag, parameter, t, p) != Lookup::Found) return false;
    ValueSearch v;
    const Lookup found = FindValueIn(f, p, key, v);
    if (found == Lookup::Error) return false;

    ValueRecord stored;
    stored.value = key;
    stored.next = kNoPosition;
    bool ok = false;
    if (found == Lookup::Found) {
        // Keeps the values behind this one reachable.
        stored.next = v.record.next;
        const ValueBytes b = EncodeValue(stored);
        ok = f.Write(v.position, b.data(), b.size());
    } else {
        const ValueBytes b = EncodeValue(stored);
        int position = kNoPosition;
        // For a parameter at 1000 without values the link is written at 1300; behind a value at
        // 2000 it is written at 2044.
        ok = f.Append(b.data(), kValueRecordSize, position);
        if (ok)
            ok = v.last == kNoPosition
                     ? f.WriteInt(static_cast<long long>(p.position) + kParameterFirstValue,
                                  position)
                     : f.WriteInt(static_cast<long long>(v.last) + kValueNext, position);
    }
    return f.Close() && ok;
}

// As with parameters, a value that is not in an existing chain counts as success, while a
// parameter without a value chain gives false.
bool DeleteValue(const std::string& path, const std::string& tag, const std::string& parameter,
                 const std::string& value) {
    DefinitionsFile f(path, true);
    TagSearch t;
    ParameterSearch p;
    if (FindTagAndParameter(f, tag, parameter, t, p) != Lookup::Found ||
        p.record.firstValue == kNoPosition)
        return false;
    ValueSearch v;
    const Lookup found = FindValueIn(f, p, value, v);
    if (found == Lookup::Error) return false;
    bool ok = true;
    if (found == Lookup::Found)
        ok = f.WriteFlag(static_cast<long long>(v.position) + kValueDeleted, true);
    return f.Close() && ok;
}

ValueRecord FirstValue(const std::string& path, const std::string& tag,
                       const std::string& parameter) {
    DefinitionsFile f(path, false);
    TagSearch t;
    ParameterSearch p;
    // firstValue is followed directly rather than through FindValueIn, so its link is tested here
    // against the position of the parameter.
    if (FindTagAndParameter(f, tag, parameter, t, p) != Lookup::Found ||
        p.record.firstValue == kNoPosition || !LinkOk(p.record.firstValue, p.position))
        return ValueRecord{};
    return NextLiveValue(f, p.record.firstValue);
}

// Takes the next field of the value got last. An end position, an unknown tag or parameter and a
// read error all give the same end record.
ValueRecord NextValue(const std::string& path, const std::string& tag, const std::string& parameter,
                      int position) {
    DefinitionsFile f(path, false);
    TagSearch t;
    ParameterSearch p;
    if (position == kNoPosition || FindTagAndParameter(f, tag, parameter, t, p) != Lookup::Found)
        return NextLiveValue(f, kNoPosition);
    return NextLiveValue(f, position);
}
