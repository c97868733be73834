// The journal's file format and its replay, its private folder, the per-process ownership of
// journals, the writer thread, the text snapshot and the edit recorder: plain C++, no windows.
#include "EditRecorder.h"
#include "JournalFiles.h"
#include "JournalRecord.h"
#include "JournalSession.h"
#include "JournalWriter.h"
#include "TextSnapshot.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

namespace {

// Gives the record the codec tests start from. Its values are picked so that losses show:
// baseMtimeNs ends in a lone 1 and is above 2^53, so a pass through double or a rounding to
// seconds would change it. The field changes is left at its default; MakeJournal and the state
// test set it themselves.
JournalRecord Sample() {
    JournalRecord r;
    r.fileName = "/home/ala/strona główna.html";
    r.encoding = "utf-8";
    r.declared = "utf-8";
    r.bom = true;
    r.lineBreak = "LF";
    // The text mixes multi-byte characters with a NUL. The explicit length 3 is needed, since the
    // constructor from a plain literal would stop at the NUL and leave just "a".
    r.text = std::string("<p>Zażółć gęślą jaźń \xE2\x82\xAC</p>\n") + "<p>" +
             std::string("a\0b", 3) + "</p>";
    r.changedAtMs = 1766300000123;
    r.baseExists = true;
    r.baseMtimeNs = 1766299999000000001;
    r.baseSize = 4242;
    return r;
}

// Uses lstat, so a symbolic link is reported as itself and not as its target. The mask 07777 keeps
// the set-id and sticky bits, so a stray one fails the comparison too. A missing path gives 0,
// which equals none of the modes expected here.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

}  // namespace

TEST(JournalRecord, RoundTripKeepsEveryFieldAndBinaryText) {
    const JournalRecord r = Sample();
    const JournalDecoded d = DecodeJournal(EncodeJournal(r));
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.fileName, r.fileName);
    EXPECT_EQ(d.record.encoding, r.encoding);
    EXPECT_EQ(d.record.declared, r.declared);
    EXPECT_TRUE(d.record.bom);
    EXPECT_EQ(d.record.lineBreak, r.lineBreak);
    EXPECT_EQ(d.record.text, r.text);
    EXPECT_EQ(d.record.changedAtMs, r.changedAtMs);
    EXPECT_TRUE(d.record.baseExists);
    EXPECT_EQ(d.record.baseMtimeNs, r.baseMtimeNs);
    EXPECT_EQ(d.record.baseSize, r.baseSize);

    // Only the name is set, so the text has no bytes. An empty document is a valid journal and
    // must not be taken for a cut one.
    JournalRecord empty;
    empty.fileName = "nowy.html";
    EXPECT_EQ(DecodeJournal(EncodeJournal(empty)).status, JournalStatus::Ok);
}

TEST(JournalRecord, Crc32IsTheStandardOne) {
    // 0xCBF43926 is the well-known check value of CRC-32 for the digits 1 to 9; it pins the
    // polynomial, the bit order and the final inversion at once.
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    // Long runs go eight bytes a step; every length and alignment must agree with a step-wise sum.
    const std::string text = "Zażółć gęślą jaźń, pchnąć w tę łódź jeża lub ośm skrzyń fig.";
    // Starts 0 to 7 cover each offset within an eight-byte step, and the lengths cover each
    // possible tail. Length 0 is included: the sum of nothing must equal the starting value 0.
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t length = 0; start + length <= text.size(); ++length) {
            std::uint32_t stepwise = 0;
            // The third argument carries the sum so far, so feeding one byte at a time must end at
            // the same value as one call over the whole run.
            for (std::size_t i = 0; i < length; ++i) stepwise = Crc32(&text[start + i], 1, stepwise);
            ASSERT_EQ(Crc32(text.data() + start, length), stepwise) << start << "+" << length;
        }
}

// Every cut of a journal is seen as cut, never read as a shorter text.
TEST(JournalRecord, EveryTruncationIsDetected) {
    const std::string full = EncodeJournal(Sample());
    // Length 0 counts as a cut as well, so an empty file is Truncated and not Corrupt. The loop
    // stops one byte short of the full journal, which is the first length that decodes.
    for (std::size_t length = 0; length < full.size(); ++length)
        ASSERT_EQ(DecodeJournal(full.substr(0, length)).status, JournalStatus::Truncated)
            << "cut at " << length;
}

// Any one byte changed anywhere is refused.
TEST(JournalRecord, EveryFlippedByteIsRefused) {
    const std::string full = EncodeJournal(Sample());
    for (std::size_t at = 0; at < full.size(); ++at) {
        std::string damaged = full;
        // XOR with 0x20 turns one bit over, so the byte surely differs from what it was. Just "not
        // Ok" is asked for, because the status may depend on which part of the journal the byte
        // lies in.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        ASSERT_NE(DecodeJournal(damaged).status, JournalStatus::Ok) << "byte " << at;
    }
}

namespace {

// A journal rebuilt with another version number or an extra field, its sum made right again.
std::string Reframed(std::uint32_t version, const std::string& extraField) {
    std::string bytes = EncodeJournal(Sample());
    // Takes off the last 8 bytes, the 4-byte sum and the 4-byte end mark, so that a field can be
    // added behind the existing ones. Both are put back at the end.
    bytes.resize(bytes.size() - 8);
    // The version is the four bytes at offset 8, right after the 8-byte magic, lowest byte first.
    // The 8-byte length follows at offset 12 and the fields begin at 20.
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    bytes += extraField;
    const std::uint64_t length = bytes.size() - 20;  // the fields after magic, version, length
    for (int i = 0; i < 8; ++i) bytes[12 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    // The sum covers all bytes before it, header included, so it has to be taken after the
    // version, the extra field and the length are in place. Otherwise the decoder would refuse the
    // journal for its sum and the tests would not reach the version and field checks.
    const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return bytes + "KJND";
}

}  // namespace

TEST(JournalRecord, VersionsAndUnknownFields) {
    // The frame and the sum are right here, so the version number alone decides. A newer journal
    // gets a status of its own, apart from damage.
    EXPECT_EQ(DecodeJournal(Reframed(kJournalVersion + 1, "")).status,
              JournalStatus::NewerVersion);
    // A field a later version added: tag 99, length 3.
    const std::string extra = std::string("\x63\0\0\0\x03\0\0\0\0\0\0\0abc", 15);
    // The 15 bytes are a 4-byte tag, an 8-byte length and 3 bytes of content. The decoder must
    // step over a tag it does not know by that length and still give the fields it does know.
    const JournalDecoded d = DecodeJournal(Reframed(kJournalVersion, extra));
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.text, Sample().text);
    // A field whose length runs past the end.
    const std::string overlong = std::string("\x63\0\0\0\xFF\0\0\0\0\0\0\0abc", 15);
    EXPECT_EQ(DecodeJournal(Reframed(kJournalVersion, overlong)).status, JournalStatus::Corrupt);
    // Wrong first bytes are Corrupt even in input this short; Truncated is kept for input that
    // agrees with a journal as far as it goes.
    EXPECT_EQ(DecodeJournal("not a journal at all").status, JournalStatus::Corrupt);
}

TEST(JournalFiles, FolderComesFromXdgStateHome) {
    {
        // The trailing slash must not turn up doubled in the result. The inner block ends this
        // guard before the next one sets the same variable.
        EnvGuard state("XDG_STATE_HOME", "/var/tmp/st/");
        EXPECT_EQ(RecoveryFolder(), "/var/tmp/st/orma/Ketra2000/recovery");
    }
    // The XDG rules allow absolute paths alone, so a relative value counts as unset and the folder
    // falls back to .local/state under HOME.
    EnvGuard state("XDG_STATE_HOME", "relative/is/ignored");
    EnvGuard home("HOME", "/home/ala");
    EXPECT_EQ(RecoveryFolder(), "/home/ala/.local/state/orma/Ketra2000/recovery");
}

TEST(JournalFiles, PrivateFolderIsMadeTightenedAndNeverASymlink) {
    TempDir dir;
    const std::string folder = dir.File("a/b/recovery");
    ASSERT_TRUE(MakePrivateFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // Loosens the existing folder on purpose: the second call must tighten it to 0700 and not
    // accept it as found.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_TRUE(MakePrivateFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);

    // The link points at a folder that was just accepted, so the refusal can come from nothing but
    // the link itself.
    ASSERT_EQ(::symlink(folder.c_str(), dir.File("link").c_str()), 0);
    EXPECT_FALSE(MakePrivateFolder(dir.File("link")));
}

TEST(JournalFiles, WholeWriteIsPrivateAndLeavesNoTemporary) {
    TempDir dir;
    ASSERT_TRUE(WriteFileWhole(dir.File("x.journal"), "one"));
    ASSERT_TRUE(WriteFileWhole(dir.File("x.journal"), "two"));
    std::string bytes;
    ASSERT_TRUE(ReadFileWhole(dir.File("x.journal"), bytes));
    EXPECT_EQ(bytes, "two");
    EXPECT_EQ(ModeOf(dir.File("x.journal")), 0600u);
    EXPECT_EQ(ListSessionFiles(dir.Path()).size(), 0u);  // "x" is not a session name
    // The parent folder does not exist. WriteFileWhole reports that and does not make it; making
    // folders is the work of MakePrivateFolder.
    EXPECT_FALSE(WriteFileWhole(dir.File("missing/x.journal"), "three"));
}

// A live copy's lock cannot be taken; once the copy is gone (killed: nothing ran at its end),
// it can.
TEST(JournalSession, LiveSessionsAreHeldAndKilledOnesAreFree) {
    TempDir dir;
    const std::string folder = dir.File("recovery");
    JournalSession live;
    ASSERT_TRUE(live.Open(folder));
    ASSERT_EQ(live.Id().size(), 16u);
    EXPECT_EQ(SessionOfName(live.Id() + "-3.journal"), live.Id());
    // The lock must hold even against this same process. Classic fcntl record locks would not do,
    // as they are granted again to the process that owns them.
    EXPECT_EQ(TryLockSession(folder, live.Id()), -1);

    // The pipe sets the order between the two processes: the parent's read returns after the child
    // has opened its session, so the lock is tested once it is really held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        JournalSession other;
        const bool opened = other.Open(folder);
        // Sixteen bytes are sent even when Open fails, so the parent's read comes back and the
        // test can go on to its checks instead of waiting.
        const std::string id = opened ? other.Id() : std::string(16, 'x');
        (void)!::write(ready[1], id.data(), id.size());
        ::pause();
        ::_exit(0);
    }
    // One byte more than the id, all zero, so the 16 bytes read are followed by the NUL that the
    // conversion to a string needs.
    char id[17] = {};
    ASSERT_EQ(::read(ready[0], id, 16), 16);
    EXPECT_EQ(TryLockSession(folder, id), -1) << "the child holds it";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // This comes after waitpid because kill just sends the signal. Until the child has really
    // ended, its descriptors may still be open and the lock still taken.
    const int fd = TryLockSession(folder, id);
    EXPECT_GE(fd, 0) << "the killed child's session is free";
    ::close(fd);
    ::close(ready[0]);
    ::close(ready[1]);

    // The path is built before Close, so the check below does not depend on what Id() gives for a
    // closed session.
    const std::string lock = SessionLockPath(folder, live.Id());
    live.Close();
    EXPECT_NE(::access(lock.c_str(), F_OK), 0) << "a clean end removes its lock";
}

namespace {

JournalEdit Edit(std::uint64_t change, std::uint64_t position, std::uint64_t removed,
                 const std::string& inserted) {
    JournalEdit e;
    e.change = change;
    e.position = position;
    e.removed = removed;
    e.inserted = inserted;
    return e;
}

struct Journal {
    std::string bytes;
    // The end of one record is the start of the next, so recordEnds[1] is where the third record
    // begins. The end of the base is not listed.
    std::vector<std::size_t> recordEnds;  // where each record ends
};

// A base holding `text` at change 10, then the edits (changes 11, 12, ...).
Journal MakeJournal(const std::string& text, const std::vector<JournalEdit>& edits) {
    JournalRecord base = Sample();
    base.text = text;
    // Edits must be numbered on from the base without a gap, so the first one that fits here is
    // 11.
    base.changes = 10;
    Journal j;
    j.bytes = EncodeJournal(base);
    // Taken from the encoded base before anything is appended. Each record carries this value,
    // which ties it to its base and lets replay tell a record written after another one.
    const std::uint32_t crc = JournalBaseCrc(j.bytes);
    for (const JournalEdit& e : edits) {
        j.bytes += EncodeJournalEdit(e, 1766300009000 + static_cast<std::int64_t>(e.change), crc);
        j.recordEnds.push_back(j.bytes.size());
    }
    return j;
}

// The plain model of replay, applying the first count edits in order. Each position is a byte
// offset in the text as the earlier edits left it; one past the end would make std::string throw.
std::string Applied(std::string text, const std::vector<JournalEdit>& edits, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        text.replace(edits[i].position, edits[i].removed, edits[i].inserted);
    return text;
}

}  // namespace

TEST(JournalReplay, EditsAreReplayedOnTheBase) {
    const std::string zolw = "\xC5\xBC\xC3\xB3\xC5\x82w";  // "żółw"
    struct Case {
        const char* name;
        std::string base;
        // Positions and removed lengths count bytes, not characters: the word in zolw has 4
        // letters but 7 bytes, and deleting it takes removed = 7.
        std::vector<std::pair<std::uint64_t, std::pair<std::uint64_t, std::string>>> edits;
        std::string expected;
    };
    // (position, (removed, inserted)), changes numbered from 11.
    const Case cases[] = {
        {"insert in the middle", "<p></p>", {{3, {0, "ala"}}}, "<p>ala</p>"},
        {"insert at the start and the end", "b", {{0, {0, "a"}}, {2, {0, "c"}}}, "abc"},
        {"typing", "", {{0, {0, "k"}}, {1, {0, "o"}}, {2, {0, "t"}}}, "kot"},
        {"delete", "abcdef", {{1, {3, ""}}}, "aef"},
        {"delete everything", "abcdef", {{0, {6, ""}}}, ""},
        {"backspace at the end", "abc", {{2, {1, ""}}, {1, {1, ""}}}, "a"},
        {"replace (delete, then insert)", "<b>x</b>", {{3, {1, ""}}, {3, {0, zolw}}},
         "<b>" + zolw + "</b>"},
        {"multi-byte text deleted whole", "a" + zolw + "b", {{1, {zolw.size(), ""}}}, "ab"},
        {"bytes that are no UTF-8 and NUL", "ab", {{1, {0, std::string("\xE9\0\xFF", 3)}}},
         std::string("a\xE9\0\xFF" "b", 5)},
        {"edits far apart (the gap moves back and forth)", std::string(5000, '.'),
         {{4990, {0, "K"}}, {3, {0, "S"}}, {4000, {2, "M"}}, {0, {1, ""}}},
         ".." "S" + std::string(3996, '.') + "M" + std::string(989, '.') + "K" +
             std::string(10, '.')},
    };
    // The far-apart case, traced from 5000 dots: K goes in at 4990, S at 3 pushes it to 4991, M
    // replaces the two dots at 4000, and the first dot goes. That leaves 2 dots, S, 3996 dots, M,
    // 989 dots, K and the last 10.
    for (const Case& c : cases) {
        std::vector<JournalEdit> edits;
        std::uint64_t change = 11;
        for (const auto& [position, rest] : c.edits)
            edits.push_back(Edit(change++, position, rest.first, rest.second));
        const std::string& expected = c.expected;
        const JournalDecoded d = DecodeJournal(MakeJournal(c.base, edits).bytes);
        ASSERT_EQ(d.status, JournalStatus::Ok) << c.name;
        EXPECT_FALSE(d.damagedChanges) << c.name;
        EXPECT_EQ(d.record.text, expected) << c.name;
        // The count is the number of the last edit replayed: the three keys of "typing" take it
        // from 10 to 13.
        EXPECT_EQ(d.record.changes, 10 + edits.size()) << c.name;
        EXPECT_EQ(d.record.fileName, Sample().fileName) << c.name;
    }
}

// Many records of every kind at random places, against the same edits made on a plain string.
TEST(JournalReplay, ManyRandomEditsGiveTheSameTextAsMakingThem) {
    // A fixed seed makes the same edits on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string model = "<html><body><p>Zaż\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85</p></body></html>\n";
    const std::string base = model;
    std::vector<JournalEdit> edits;
    for (std::uint64_t change = 11; change < 11 + 3000; ++change) {
        // The + 1 lets the position equal the size, which is an insert at the very end.
        const std::size_t position = random() % (model.size() + 1);
        // About one edit in three removes text. The first remainder keeps the length within what
        // follows the position, the second caps it at 6: with 3 bytes left it is 0 to 3. An edit
        // may also remove and insert nothing, and still takes its number.
        const std::size_t removed = random() % 3 == 0 ? random() % (model.size() - position + 1) % 7 : 0;
        std::string inserted(random() % 5, 'x');
        // Picks single bytes out of seven, so the two halves of a multi-byte character get
        // separated. Replay has to work on bytes and not expect valid UTF-8.
        for (char& ch : inserted) ch = static_cast<char>("ab\xC5\xBC<>\n"[random() % 7]);
        // Typing is mostly next to the last edit.
        edits.push_back(Edit(change, position, removed, inserted));
        model.replace(position, removed, inserted);
    }
    const JournalDecoded d = DecodeJournal(MakeJournal(base, edits).bytes);
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.text, model);
    EXPECT_EQ(d.record.changes, 10u + 3000u);
    // Text, count and time must all come from the last record: its change is 3010 and MakeJournal
    // adds that number to the base time.
    EXPECT_EQ(d.record.changedAtMs, 1766300009000 + 10 + 3000);
}

// What a killed writer leaves: the last record cut anywhere, or its sum not yet right. It is
// dropped, everything before it kept, and that is no damage.
TEST(JournalReplay, TornLastRecordIsDroppedAtEveryByte) {
    const std::vector<JournalEdit> edits = {Edit(11, 0, 0, "<h1>"), Edit(12, 4, 0, "tytu\xC5\x82"),
                                            Edit(13, 1, 2, "h2")};
    const Journal j = MakeJournal("</h1>", edits);
    // The first two edits make "<h1>tytuł</h1>" out of "</h1>". The third turns h1 into h2 at
    // offset 1, so its presence or absence is plain in the text.
    const std::string before = Applied("</h1>", edits, 2);
    // The first cut falls exactly at the end of the second record, with nothing torn at all; the
    // last one leaves out a single byte of the third.
    for (std::size_t cut = j.recordEnds[1]; cut < j.recordEnds[2]; ++cut) {
        const JournalDecoded d = DecodeJournal(j.bytes.substr(0, cut));
        ASSERT_EQ(d.status, JournalStatus::Ok) << "cut at " << cut;
        ASSERT_FALSE(d.damagedChanges) << "cut at " << cut;
        ASSERT_EQ(d.record.text, before) << "cut at " << cut;
    }
    for (std::size_t at = j.recordEnds[1]; at < j.recordEnds[2]; ++at) {
        std::string damaged = j.bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        const JournalDecoded d = DecodeJournal(damaged);
        ASSERT_EQ(d.status, JournalStatus::Ok) << "byte " << at;
        ASSERT_EQ(d.record.text, before) << "byte " << at;
    }
    const JournalDecoded whole = DecodeJournal(j.bytes);
    EXPECT_EQ(whole.record.text, "<h2>tytu\xC5\x82</h1>");
}

// Damage with records after it: the text up to it is kept and the loss told.
TEST(JournalReplay, DamageInTheMiddleKeepsWhatCameBeforeAndIsTold) {
    const std::vector<JournalEdit> edits = {Edit(11, 0, 0, "a"), Edit(12, 1, 0, "b"),
                                            Edit(13, 2, 0, "c")};
    const Journal j = MakeJournal("", edits);
    std::string badSum = j.bytes;
    // The third record stays whole behind this one, which is what separates damage from a torn
    // end: a killed writer leaves nothing after its last record.
    badSum[j.recordEnds[1] - 6] ^= 0x40;  // in the second record's text
    // All sums are right here, but 14 stands where 12 must follow 11. Replay has to check the
    // numbering as well as the sums.
    std::string notFollowing = MakeJournal("", {edits[0], Edit(14, 1, 0, "b"), edits[2]}).bytes;
    std::string garbage = j.bytes;
    garbage.insert(j.recordEnds[0], "XXXX");
    // Also with right sums: the edit asks for position 5 when the text is the single letter "a".
    std::string outOfText = MakeJournal("", {edits[0], Edit(12, 5, 0, "b"), edits[2]}).bytes;
    // Each variant must stop after the first edit, though the third record is intact. Its position
    // was meant for a text that includes the second edit, so going on would put "c" in a wrong
    // place.
    for (const std::string* bytes : {&badSum, &notFollowing, &garbage, &outOfText}) {
        const JournalDecoded d = DecodeJournal(*bytes);
        ASSERT_EQ(d.status, JournalStatus::Ok);
        EXPECT_TRUE(d.damagedChanges);
        EXPECT_EQ(d.record.text, "a");
        EXPECT_EQ(d.record.changes, 11u);
    }
    // A record written after another base does not fit this one: dropped like a torn one.
    const Journal other = MakeJournal("zzz", {edits[0]});
    // The size is measured with time and sum 0, which works because both take the same room
    // whatever their value. It is then used to cut the one record off the end of the other
    // journal.
    const std::size_t recordSize = EncodeJournalEdit(edits[0], 0, 0).size();
    const std::string foreign = MakeJournal("", {}).bytes + other.bytes.substr(other.bytes.size() - recordSize);
    const JournalDecoded d = DecodeJournal(foreign);
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.text, "");
}

TEST(JournalReplay, StateRecordsChangeTheStateNotTheText) {
    JournalRecord base = Sample();
    base.text = "abc";
    base.changes = 4;
    std::string bytes = EncodeJournal(base);
    const std::uint32_t crc = JournalBaseCrc(bytes);
    bytes += EncodeJournalEdit(Edit(5, 3, 0, "d"), 1766300001000, crc);
    // A copy of the base, so its text is still "abc" and its count 4. Neither may win over the
    // "abcd" and 5 that replay has reached by the time this record comes.
    JournalRecord saved = base;
    saved.fileName = "/home/ala/inna nazwa.html";
    saved.encoding = "utf-8";
    saved.lineBreak = "CRLF";
    saved.baseExists = false;
    saved.changedAtMs = 1766300002000;
    bytes += EncodeJournalState(saved, crc);
    // Numbered 6, straight after 5: a state record between two edits takes no change number.
    // Removing the first byte of "abcd" gives "bcd".
    bytes += EncodeJournalEdit(Edit(6, 0, 1, ""), 1766300003000, crc);
    const JournalDecoded d = DecodeJournal(bytes);
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.text, "bcd");
    EXPECT_EQ(d.record.fileName, saved.fileName);
    EXPECT_EQ(d.record.encoding, "utf-8");
    EXPECT_EQ(d.record.lineBreak, "CRLF");
    EXPECT_FALSE(d.record.baseExists);
    // The edit after the state record is the later one, so its time replaces the saved one.
    EXPECT_EQ(d.record.changedAtMs, 1766300003000);
    EXPECT_EQ(d.record.changes, 6u);
}

// A journal as the program before records wrote it (version 1), byte for byte.
TEST(JournalReplay, OldFormatIsStillRead) {
    // Kept as literal bytes, so the sample stays the same when EncodeJournal changes, and a
    // decoder that stopped reading the old format would fail here.
    static const char kOld[] =
    "\x4b\x45\x54\x52\x41\x4a\x4e\x4c\x01\x00\x00\x00\x01\x00\x00\x00\x1b\x00\x00\x00\x00\x00\x00\x00"
    "\x2f\x68\x6f\x6d\x65\x2f\x61\x6c\x61\x2f\x73\x74\x61\x72\x61\x20\x77\x65\x72\x73\x6a\x61\x2e\x68"
    "\x74\x6d\x6c\x02\x00\x00\x00\x0c\x00\x00\x00\x00\x00\x00\x00\x77\x69\x6e\x64\x6f\x77\x73\x2d\x31"
    "\x32\x35\x30\x03\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x43\x52\x4c\x46\x04\x00\x00\x00\x08"
    "\x00\x00\x00\x00\x00\x00\x00\x7b\x1f\xaf\x3f\x9b\x01\x00\x00\x05\x00\x00\x00\x11\x00\x00\x00\x00"
    "\x00\x00\x00\x01\x01\xf6\x2a\xa7\x7d\x28\x83\x18\x4d\x00\x00\x00\x00\x00\x00\x00\x07\x00\x00\x00"
    "\x0c\x00\x00\x00\x00\x00\x00\x00\x77\x69\x6e\x64\x6f\x77\x73\x2d\x31\x32\x35\x30\x08\x00\x00\x00"
    "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x06\x00\x00\x00\x40\x00\x00\x00\x00\x00\x00\x00\x3c\x70\x3e"
    "\x5a\x61\x70\x69\x73\x20\x77\x20\x73\x74\x61\x72\x79\x6d\x20\x66\x6f\x72\x6d\x61\x63\x69\x65\x3a"
    "\x20\x7a\x61\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\x20\xe2\x82\xac\x2c\x20\x62\x61\x6a\x74\x20\xe9\x20"
    "\x7a\x6f\x73\x74\x61\x6a\x65\x3c\x2f\x70\x3e\x0d\x0a\x85\xa7\x74\xc3\x4b\x4a\x4e\x44";
    // The length is given because the data holds NULs; the - 1 leaves out the one the compiler
    // adds after the literal.
    const std::string bytes(kOld, sizeof kOld - 1);
    const JournalDecoded d = DecodeJournal(bytes);
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.fileName, "/home/ala/stara wersja.html");
    EXPECT_EQ(d.record.encoding, "windows-1250");
    EXPECT_EQ(d.record.declared, "windows-1250");
    EXPECT_EQ(d.record.lineBreak, "CRLF");
    // The single byte E9 is not valid UTF-8 at this place and must come back unchanged: the text
    // is carried as bytes and not converted.
    EXPECT_EQ(d.record.text, "<p>Zapis w starym formacie: za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 "
                             "\xE2\x82\xAC, bajt \xE9 zostaje</p>\r\n");
    EXPECT_EQ(d.record.changedAtMs, 1766300000123);
    EXPECT_TRUE(d.record.baseExists);
    EXPECT_EQ(d.record.baseMtimeNs, 1766299999000000001);
    EXPECT_EQ(d.record.baseSize, 77);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        ASSERT_EQ(DecodeJournal(bytes.substr(0, cut)).status, JournalStatus::Truncated) << cut;
    std::string damaged = bytes;
    damaged[bytes.size() / 2] ^= 0x10;
    EXPECT_EQ(DecodeJournal(damaged).status, JournalStatus::Corrupt);
}

namespace {

// A component's text for the writer: edits are made on it as a user would make them.
class FakeSource : public TextSource {
public:
    // Called by the writer on its own thread. Text and count are read under one lock, so they
    // describe the same moment; a mismatch would make the writer skip or repeat edits. The text is
    // added to what out already holds, and false means there is no text any more.
    bool AppendText(std::string& out, std::uint64_t& changes) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (gone) return false;
        out += text;
        changes = count;
        return true;
    }
    // Makes the edit and gives its record.
    JournalEdit Make(std::size_t position, std::size_t removed, const std::string& inserted) {
        std::lock_guard<std::mutex> lock(mutex);
        text.replace(position, removed, inserted);
        return Edit(++count, position, removed, inserted);
    }
    // Count and length are those at the time of this call, so the batch should be built right
    // after its edits. In Batch({Make(...)}) the argument is finished first, so the mutex, which
    // is not recursive, is free again by then.
    JournalBatch Batch(std::vector<JournalEdit> edits) {
        std::lock_guard<std::mutex> lock(mutex);
        JournalBatch b;
        b.edits = std::move(edits);
        b.changes = count;
        b.length = text.size();
        b.changedAtMs = 1766300000000 + static_cast<std::int64_t>(count);
        return b;
    }
    // Open to the tests, so that one can change the text without making a record of it.
    std::mutex mutex;
    std::string text;
    std::uint64_t count = 0;
    bool gone = false;
};

// An unreadable file gives a default result, whose empty text then fails the comparison with the
// source.
JournalDecoded ReadBack(const std::string& path) {
    std::string bytes;
    if (!ReadFileWhole(path, bytes)) return {};
    return DecodeJournal(bytes);
}

off_t SizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

}  // namespace

// A base once, then only the edits: a key adds a few dozen bytes, and the file always reads
// back as the text.
TEST(JournalWriter, BaseThenAppendedEditsReadBackAsTheText) {
    TempDir dir;
    const std::string path = dir.File("a.journal");
    auto source = std::make_shared<FakeSource>();
    source->text = std::string(100000, 'a');
    JournalWriter writer;
    writer.Base(path, Sample(), source);
    // The writing is done on another thread, so the file and the counters are looked at after a
    // Drain.
    writer.Drain();
    EXPECT_EQ(ModeOf(path), 0600u);
    const off_t baseSize = SizeOf(path);
    ASSERT_GT(baseSize, 100000);
    for (int key = 0; key < 20; ++key) {
        writer.Append(path, source->Batch({source->Make(50000 + key, 0, "k")}));
        writer.Drain();
        ASSERT_EQ(ReadBack(path).record.text, source->text) << key;
    }
    // Twenty keys may add less than 1280 bytes, 64 for each. Writing the text anew would cost over
    // 100000 bytes a key.
    EXPECT_LT(SizeOf(path) - baseSize, 20 * 64);
    EXPECT_EQ(writer.BasesWritten(), 1u);
    EXPECT_EQ(writer.Failures(), 0u);

    // A new name on the way: the state follows the edits.
    JournalBatch renamed = source->Batch({source->Make(0, 1, "")});
    renamed.stateChanged = true;
    renamed.state = Sample();
    renamed.state.fileName = "/tmp/nowa.html";
    writer.Append(path, std::move(renamed));
    writer.Drain();
    EXPECT_EQ(ReadBack(path).record.fileName, "/tmp/nowa.html");
    EXPECT_EQ(ReadBack(path).record.text, source->text);
    EXPECT_EQ(writer.BasesWritten(), 1u);

    writer.Remove(path);
    writer.Drain();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

// When appending would not give the text, the writer takes a new base: an edit missing from a
// batch, a length that does not agree, edits outgrowing half the base; and edits the new base
// already holds are not appended again.
TEST(JournalWriter, NewBaseWhenEditsCannotFollow) {
    TempDir dir;
    const std::string path = dir.File("a.journal");
    auto source = std::make_shared<FakeSource>();
    source->text = "<p>tekst</p>";
    JournalWriter writer;
    writer.Base(path, Sample(), source);
    // There is no Drain after Base, so the writer may copy the text before or after this edit.
    // Either the edit is appended to the base or the base already holds it; both ways make one
    // base and the same text.
    writer.Append(path, source->Batch({source->Make(3, 0, "x")}));
    writer.Drain();
    ASSERT_EQ(writer.BasesWritten(), 1u);

    // Takes change number 2, which reaches no batch. The next batch starts at 3 while the journal
    // ends at 1, and the writer must notice the gap.
    source->Make(0, 0, "zgubiona ");  // never given
    writer.Append(path, source->Batch({source->Make(0, 0, "y")}));
    writer.Drain();
    EXPECT_EQ(writer.BasesWritten(), 2u) << "an edit missing";
    EXPECT_EQ(ReadBack(path).record.text, source->text);

    const JournalEdit told = source->Make(1, 0, "z");
    {
        std::lock_guard<std::mutex> lock(source->mutex);
        // The numbering stays whole this time, but the batch gives a length one greater than
        // replaying its edit would. The length is the one sign of the difference.
        source->text += "!";  // changed without a notice
    }
    writer.Append(path, source->Batch({told}));
    writer.Drain();
    EXPECT_EQ(writer.BasesWritten(), 3u) << "a length that does not agree";
    EXPECT_EQ(ReadBack(path).record.text, source->text);

    // Outgrowing the base: 64 KB of edits at least before a new one.
    std::size_t appended = 0;
    // Adds 72 batches of 1000 bytes. The base is tiny, so the floor of 64 KB decides and not half
    // the base; it is passed once, and what follows the new base is far too little to pass it
    // again.
    while (appended < 70 * 1024) {
        writer.Append(path, source->Batch({source->Make(0, 0, std::string(1000, 'w'))}));
        appended += 1000;
    }
    writer.Drain();
    EXPECT_EQ(writer.BasesWritten(), 4u) << "edits outgrowing the base";
    EXPECT_EQ(ReadBack(path).record.text, source->text);
    // With the old edits still in the file it would hold them beside the new base. The bound shows
    // that the new base took their place.
    EXPECT_LT(SizeOf(path), static_cast<off_t>(source->text.size() + 64 * 1024));

    // A base given after edits not yet written takes their place.
    const JournalEdit late = source->Make(0, 0, "p");
    writer.Base(path, Sample(), source);
    writer.Append(path, source->Batch({late}));
    writer.Append(path, source->Batch({source->Make(0, 0, "q")}));
    writer.Drain();
    EXPECT_EQ(ReadBack(path).record.text, source->text);
    EXPECT_FALSE(ReadBack(path).damagedChanges);
    EXPECT_EQ(writer.Failures(), 0u);
}

TEST(JournalWriter, FailuresAreCountedAndAGoneTextIsNone) {
    TempDir dir;
    auto source = std::make_shared<FakeSource>();
    source->text = "abc";
    JournalWriter writer;
    // The folder "gone" was not made, so the file cannot be written. The failure shows in the
    // counter, not at the call.
    writer.Base(dir.File("gone/c.journal"), Sample(), source);
    writer.Drain();
    EXPECT_EQ(writer.Failures(), 1u);
    // The next batch tries a base again.
    writer.Append(dir.File("gone/c.journal"), source->Batch({source->Make(0, 0, "x")}));
    writer.Drain();
    EXPECT_EQ(writer.Failures(), 2u);

    // AppendText now returns false. That is a normal end for a document, so the failure count
    // stays at 2 and no file is made.
    source->gone = true;  // the document was closed meanwhile
    writer.Base(dir.File("d.journal"), Sample(), source);
    writer.Drain();
    EXPECT_EQ(writer.Failures(), 2u);
    EXPECT_NE(::access(dir.File("d.journal").c_str(), F_OK), 0);
}

// A copy is never made while the window's thread holds the text (in the middle of a change): it
// waits, and gets the text as told when the hold ends.
TEST(TextSnapshot, CopyWaitsForTheHoldAndSeesTheToldText) {
    TextSnapshot snapshot;
    std::string out;
    std::uint64_t changes = 0;
    EXPECT_FALSE(snapshot.AppendText(out, changes)) << "nothing told yet";
    const std::string first = "ala ma ", second = "kota";
    snapshot.Hold();
    // The text is told in two pieces that the copy joins, along with its change count. A text in
    // one piece is given with a null second part of length 0, as further down.
    snapshot.Release(first.data(), first.size(), second.data(), second.size(), 7);
    ASSERT_TRUE(snapshot.AppendText(out, changes));
    EXPECT_EQ(out, "ala ma kota");
    EXPECT_EQ(changes, 7u);

    snapshot.Hold();
    std::string copied;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        std::uint64_t at = 0;
        (void)snapshot.AppendText(copied, at);
        changes = at;
        done = true;
    });
    // Gives the reader time to reach AppendText. A copy that did not wait would be done by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done) << "copied during a hold";
    const std::string after = "ala ma psa";
    snapshot.Release(after.data(), after.size(), nullptr, 0, 8);
    // Joining before the checks matters: copied and changes are written by the reader without a
    // lock, and the join makes them readable here.
    reader.join();
    EXPECT_EQ(copied, "ala ma psa");
    EXPECT_EQ(changes, 8u);

    snapshot.Close();
    snapshot.Hold();  // after Close: no hold, no copy
    EXPECT_FALSE(snapshot.Held());
    EXPECT_FALSE(snapshot.AppendText(out, changes));
}

TEST(EditRecorder, RecordsInOrderAndGivesUpPastItsLimit) {
    EditRecorder recorder;
    recorder.Add(1, 0, 0, "a", 1);
    EXPECT_TRUE(recorder.Take().edits.empty()) << "not started";
    recorder.Start();
    recorder.Add(2, 0, 0, "ab", 2);
    // A null text of length 0 is a plain deletion and is recorded as one. The same null with
    // length 3 below means that text was inserted but its bytes were not given, which counts as an
    // overflow.
    recorder.Add(3, 1, 1, nullptr, 0);
    EditRecorder::Taken taken = recorder.Take();
    ASSERT_EQ(taken.edits.size(), 2u);
    EXPECT_EQ(taken.edits[0].inserted, "ab");
    EXPECT_EQ(taken.edits[1].removed, 1u);
    EXPECT_FALSE(taken.overflowed);

    recorder.SetLimit(100);
    // 200 bytes against a limit of 100. The edits are dropped as a whole, since a list with one
    // missing could not be replayed to the right text.
    recorder.Add(4, 0, 0, std::string(200, 'x').data(), 200);
    taken = recorder.Take();
    EXPECT_TRUE(taken.overflowed);
    EXPECT_TRUE(taken.edits.empty());
    recorder.Add(5, 0, 0, nullptr, 3);  // a text not told
    EXPECT_TRUE(recorder.Take().overflowed);
    // Take hands over the flag together with the edits and clears it, so one overflow is not
    // reported twice.
    EXPECT_FALSE(recorder.Take().overflowed) << "told once";
}
