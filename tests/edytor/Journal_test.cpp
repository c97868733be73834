// The journal's file format, its private folder, the per-process ownership of journals and the
// writer thread: plain C++, no windows.
#include "JournalFiles.h"
#include "JournalRecord.h"
#include "JournalSession.h"
#include "JournalWriter.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>

namespace {

// Sets every field the round-trip test compares, with values meant to break careless coding:
// multi-byte characters in the name and text, a zero byte in the text, and numbers too big for 32
// bits.
JournalRecord Sample() {
    JournalRecord r;
    r.fileName = "/home/ala/strona główna.html";
    r.encoding = "utf-8";
    r.declared = "utf-8";
    r.bom = true;
    r.lineBreak = "LF";
    // The explicit length 3 keeps the zero byte and the b after it; built from the bare literal,
    // the string would stop at "a".
    r.text = std::string("<p>Zażółć gęślą jaźń \xE2\x82\xAC</p>\n") + "<p>" +
             std::string("a\0b", 3) + "</p>";
    r.changedAtMs = 1766300000123;
    r.baseExists = true;
    // The trailing 1 shows up any loss of precision: a double cannot hold this value exactly.
    r.baseMtimeNs = 1766299999000000001;
    r.baseSize = 4242;
    return r;
}

// Uses lstat, so a symlink is reported as itself and not as its target. A path that cannot be read
// gives 0, which matches none of the modes expected below. The mask also keeps the setuid, setgid
// and sticky bits, so a stray one fails the comparison.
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

    // Everything but the name stays at its default; a record that was hardly filled in must still
    // decode as Ok.
    JournalRecord empty;
    empty.fileName = "nowy.html";
    EXPECT_EQ(DecodeJournal(EncodeJournal(empty)).status, JournalStatus::Ok);
}

TEST(JournalRecord, Crc32IsTheStandardOne) {
    // The published check value of CRC-32 for these nine digits.
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    // Long runs go eight bytes a step; every length and alignment must agree with a step-wise sum.
    const std::string text = "Zażółć gęślą jaźń, pchnąć w tę łódź jeża lub ośm skrzyń fig.";
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t length = 0; start + length <= text.size(); ++length) {
            std::uint32_t stepwise = 0;
            // The third argument carries the sum so far, so a run can be summed in pieces. With
            // length 0 the loop is skipped and the sum of nothing must be 0.
            for (std::size_t i = 0; i < length; ++i) stepwise = Crc32(&text[start + i], 1, stepwise);
            ASSERT_EQ(Crc32(text.data() + start, length), stepwise) << start << "+" << length;
        }
}

// Every cut of a journal is seen as cut, never read as a shorter text.
TEST(JournalRecord, EveryTruncationIsDetected) {
    const std::string full = EncodeJournal(Sample());
    // Starts at 0, so empty input also counts as Truncated, not Corrupt.
    for (std::size_t length = 0; length < full.size(); ++length)
        ASSERT_EQ(DecodeJournal(full.substr(0, length)).status, JournalStatus::Truncated)
            << "cut at " << length;
}

// Any one byte changed anywhere is refused.
TEST(JournalRecord, EveryFlippedByteIsRefused) {
    const std::string full = EncodeJournal(Sample());
    for (std::size_t at = 0; at < full.size(); ++at) {
        std::string damaged = full;
        // Flipping one bit makes the byte differ whatever its value was. Only Ok is ruled out,
        // since the kind of refusal may depend on which byte was hit.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        ASSERT_NE(DecodeJournal(damaged).status, JournalStatus::Ok) << "byte " << at;
    }
}

namespace {

// A journal rebuilt with another version number or an extra field, its sum made right again.
std::string Reframed(std::uint32_t version, const std::string& extraField) {
    std::string bytes = EncodeJournal(Sample());
    // Drops the trailer, four bytes of sum and four of end mark, so that an extra field lands
    // after the existing ones and before the sum.
    bytes.resize(bytes.size() - 8);
    // The version sits at offset 8, low byte first: version 2 is stored as 02 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    bytes += extraField;
    // Summed only after both changes, and over everything before the trailer. With a stale sum the
    // decoder could refuse the bytes for that alone, and the version and field checks would prove
    // nothing.
    const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return bytes + "KJND";
}

}  // namespace

TEST(JournalRecord, VersionsAndUnknownFields) {
    EXPECT_EQ(DecodeJournal(Reframed(kJournalVersion + 1, "")).status,
              JournalStatus::NewerVersion);
    // A field a later version added: tag 99, length 3.
    const std::string extra = std::string("\x63\0\0\0\x03\0\0\0\0\0\0\0abc", 15);
    // The 15 bytes are a 4-byte tag, an 8-byte length and 3 bytes of content, low byte first. An
    // unknown tag is stepped over by its length, and the known fields must survive it.
    const JournalDecoded d = DecodeJournal(Reframed(kJournalVersion, extra));
    ASSERT_EQ(d.status, JournalStatus::Ok);
    EXPECT_EQ(d.record.text, Sample().text);
    // A field whose length runs past the end.
    const std::string overlong = std::string("\x63\0\0\0\xFF\0\0\0\0\0\0\0abc", 15);
    // The length claims 255 bytes where 3 of content remain. Sum and end mark are right, so this
    // is Corrupt and not Truncated.
    EXPECT_EQ(DecodeJournal(Reframed(kJournalVersion, overlong)).status, JournalStatus::Corrupt);
    EXPECT_EQ(DecodeJournal("not a journal at all").status, JournalStatus::Corrupt);
}

TEST(JournalFiles, FolderComesFromXdgStateHome) {
    {
        // The trailing slash must not be doubled in the result. The inner block ends this guard
        // before the next ones are set.
        EnvGuard state("XDG_STATE_HOME", "/var/tmp/st/");
        EXPECT_EQ(RecoveryFolder(), "/var/tmp/st/orma/Ketra2000/recovery");
    }
    EnvGuard state("XDG_STATE_HOME", "relative/is/ignored");
    EnvGuard home("HOME", "/home/ala");
    EXPECT_EQ(RecoveryFolder(), "/home/ala/.local/state/orma/Ketra2000/recovery");
}

TEST(JournalFiles, PrivateFolderIsMadeTightenedAndNeverASymlink) {
    TempDir dir;
    const std::string folder = dir.File("a/b/recovery");
    // None of the three levels exists yet, so the call has to make the parents too.
    ASSERT_TRUE(MakePrivateFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_TRUE(MakePrivateFolder(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);

    // The link points at a folder that has just passed, so the refusal can only come from the link
    // itself.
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
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(WriteFileWhole(dir.File("missing/x.journal"), "three"));
}

// A live copy's lock cannot be taken; once the copy is gone (killed: nothing ran at its end),
// it can.
TEST(JournalSession, LiveSessionsAreHeldAndKilledOnesAreFree) {
    TempDir dir;
    const std::string folder = dir.File("recovery");
    JournalSession live;
    // The folder has not been made by the test, so Open must cope with its absence.
    ASSERT_TRUE(live.Open(folder));
    ASSERT_EQ(live.Id().size(), 16u);
    EXPECT_EQ(SessionOfName(live.Id() + "-3.journal"), live.Id());
    // Asked by the very process that holds the lock, so the refusal must work within one process
    // too.
    EXPECT_EQ(TryLockSession(folder, live.Id()), -1);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Lives until SIGKILL ends the child in pause, so its destructor never runs. Sixteen bytes
        // are sent even if Open fails, which keeps the parent's read from waiting forever.
        JournalSession other;
        const bool opened = other.Open(folder);
        const std::string id = opened ? other.Id() : std::string(16, 'x');
        (void)!::write(ready[1], id.data(), id.size());
        ::pause();
        ::_exit(0);
    }
    char id[17] = {};
    // Waits for the child's id, which is sent only after Open has returned, so the lock is already
    // held when it is tried below.
    ASSERT_EQ(::read(ready[0], id, 16), 16);
    EXPECT_EQ(TryLockSession(folder, id), -1) << "the child holds it";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Tried only after waitpid, because kill may return before the child is gone and its lock
    // released. On success the caller owns the descriptor and closes it.
    const int fd = TryLockSession(folder, id);
    EXPECT_GE(fd, 0) << "the killed child's session is free";
    ::close(fd);
    ::close(ready[0]);
    ::close(ready[1]);

    const std::string lock = SessionLockPath(folder, live.Id());
    live.Close();
    EXPECT_NE(::access(lock.c_str(), F_OK), 0) << "a clean end removes its lock";
}

TEST(JournalWriter, LatestJobForAFileWinsAndRemovalFollowsWrites) {
    TempDir dir;
    const std::string a = dir.File("a.journal");
    const std::string b = dir.File("b.journal");
    JournalWriter writer;
    JournalRecord r = Sample();
    // The writer may skip or write any of the earlier versions; only the last one, "wersja 49",
    // has to be on disk after Drain.
    for (int i = 0; i < 50; ++i) {
        r.text = "wersja " + std::to_string(i);
        writer.Write(a, r);
    }
    writer.Write(b, r);
    writer.Remove(b);
    // The files are written on another thread, so nothing on disk can be checked before this
    // returns.
    writer.Drain();
    std::string bytes;
    ASSERT_TRUE(ReadFileWhole(a, bytes));
    EXPECT_EQ(DecodeJournal(bytes).record.text, "wersja 49");
    EXPECT_NE(::access(b.c_str(), F_OK), 0);
    // Also holds if the removal replaced a write still waiting, so that there was no file to
    // remove.
    EXPECT_EQ(writer.Failures(), 0u);
    // The folder "gone" does not exist, so this job fails; Drain must still return, and the
    // failure shows only in the count.
    writer.Write(dir.File("gone/c.journal"), r);
    writer.Drain();
    EXPECT_EQ(writer.Failures(), 1u);
}
