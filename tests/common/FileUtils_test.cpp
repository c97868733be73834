/*
 * Checks the text file functions against real files, each disk test in a TempDir of its own. A
 * failed save is provoked in two ways: by a hook that fails one chosen step of the replacement and
 * must be cleared after use, or by a real obstacle such as a folder, a pipe or a read-only file.
 * ScopedScriptedMessageBoxes has to exist before the call whose messages are examined. After a
 * failure the tests look at the bytes, the mode and the folder's entries, so a leftover temporary
 * file shows as well as a damaged document.
 */
#include "common/AtomicFile.h"
#include "common/TextUtils.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ios>
#include <set>
#include <string>

namespace {

// The start every failed save's message shares: the file is named.
std::string WriteError(const std::string& path) {
    // The tests compare whole messages, so this start has to match the program's wording byte for
    // byte, up to the blank after the colon.
    return "Błąd I/O podczas zapisu do pliku \"" + path + "\": ";
}
bool StartsWith(const std::string& text, const std::string& start) {
    // With position 0, rfind can match only at the very start, so the rest of a long text is not
    // searched.
    return text.rfind(start, 0) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder; a missing path gives
    // false.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

mode_t ModeOf(const std::string& path) {
    struct stat st;
    // The mask drops the file type and keeps the permission, set-id and sticky bits. A missing
    // file gives 0, which equals none of the modes expected below.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// --- Names and folders --------------------------------------------------------------------------

TEST(FileNameWithoutExt, CutsTheExtensionOfTheLastElementOnly) {
    EXPECT_EQ(FileNameWithoutExt("C:\\www\\index.html"), "C:\\www\\index");
    EXPECT_EQ(FileNameWithoutExt("/home/ala/strona.tar.gz"), "/home/ala/strona.tar");
    // The only dot belongs to a folder name, so nothing may be cut; the next line checks the same
    // with backslashes.
    EXPECT_EQ(FileNameWithoutExt("/home/a.b/plik"), "/home/a.b/plik");
    EXPECT_EQ(FileNameWithoutExt("C:\\a.b\\plik"), "C:\\a.b\\plik");
    EXPECT_EQ(FileNameWithoutExt("plik"), "plik");
    EXPECT_EQ(FileNameWithoutExt(""), "");
}

TEST(WithBackslash, AppendsASlashUnlessThereIsASeparator) {
    EXPECT_EQ(WithBackslash(""), "");
    EXPECT_EQ(WithBackslash("/home/ala"), "/home/ala/");
    EXPECT_EQ(WithBackslash("/home/ala/"), "/home/ala/");
    EXPECT_EQ(WithBackslash("C:\\www\\"), "C:\\www\\");
}

TEST(ForceFolders, CreatesEveryFolderUpToEachSeparatorOfEitherKind) {
    TempDir dir;
    // The backslash must act as a separator here too: the folder b is expected inside a, not one
    // folder whose name holds a backslash.
    ForceFolders(dir.Path() + "/a\\b/c/plik.txt");
    EXPECT_TRUE(IsFolder(dir.File("a")));
    EXPECT_TRUE(IsFolder(dir.File("a/b")));
    EXPECT_TRUE(IsFolder(dir.File("a/b/c")));
    EXPECT_FALSE(IsFolder(dir.File("a/b/c/plik.txt"))) << "the last element is no folder";
    ForceFolders(dir.Path() + "/a/b/");  // existing folders: nothing happens, nothing fails
    EXPECT_TRUE(IsFolder(dir.File("a/b")));
}

// --- WriteTextFile ------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    std::string text;
    std::string expected;
};

// GoogleTest finds this by argument type and prints the case name on a failure instead of the
// struct's raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteTextFileTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTextFileTest, EndsWithOneLineBreak) {
    TempDir dir;
    ScopedScriptedMessageBoxes boxes;
    const std::string path = dir.File("plik.html");
    ASSERT_TRUE(WriteTextFile(path, GetParam().text));
    EXPECT_EQ(FileBytes(path), GetParam().expected);
    EXPECT_TRUE(boxes.Messages().empty());
}

// A final CR LF, LF or CR is left as it is, and only a text without one gets CR LF, which makes an
// empty text two bytes long. The last case passes explicit lengths because a plain literal would
// end at the NUL: 4 bytes go in and 6 come out.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTextFileTest,
    testing::Values(WriteCase{"NoLineBreakGetsCrLf", "<p>a</p>", "<p>a</p>\r\n"},
                    WriteCase{"EndsWithCrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
                    WriteCase{"EndsWithLf", "a\nb\n", "a\nb\n"},
                    WriteCase{"EndsWithCr", "a\rb\r", "a\rb\r"}, WriteCase{"EmptyText", "", "\r\n"},
                    WriteCase{"NulAndHighBytesKept", std::string("a\0\xB3\xF3", 4),
                              std::string("a\0\xB3\xF3\r\n", 6)}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(WriteTextFile, CreatesMissingFoldersAndReplacesAnOldFile) {
    TempDir dir;
    ScopedScriptedMessageBoxes boxes;
    const std::string path = dir.File("nowy/katalog/plik.txt");
    ASSERT_TRUE(WriteTextFile(path, "pierwszy, dłuższy tekst"));
    // The second text is the shorter one, so bytes left over from the first would show up in the
    // comparison.
    ASSERT_TRUE(WriteTextFile(path, "drugi"));
    EXPECT_EQ(FileBytes(path), "drugi\r\n");
    EXPECT_EQ(FolderEntries(dir.File("nowy/katalog")), std::set<std::string>{"plik.txt"});
}

TEST(WriteTextFile, KeepsThePermissionBitsOfTheOldFile) {
    TempDir dir;
    const std::string path = dir.File("skrypt.cgi");
    PutFileBytes(path, "old");
    // 0751 is a mode that no umask yields for a file created with 0666, so it can only have been
    // carried over from the old file.
    ASSERT_EQ(::chmod(path.c_str(), 0751), 0);
    ASSERT_TRUE(WriteTextFile(path, "new"));
    EXPECT_EQ(ModeOf(path), 0751u);
}

TEST(WriteTextFile, GivesANewFileTheUsualModeForTheUmask) {
    TempDir dir;
    // The umask belongs to the whole process. It is put back before the first ASSERT, which would
    // otherwise leave the test with the mask still changed. The expected mode is 0666 without the
    // bits of 027, that is 0640.
    const mode_t oldMask = ::umask(027);
    const bool written = WriteTextFile(dir.File("nowy.html"), "x");
    ::umask(oldMask);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(dir.File("nowy.html")), 0640u);
}

TEST(WriteTextFile, KeepsASymbolicLinkAndReplacesItsTarget) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0755), 0);
    PutFileBytes(dir.File("real/strona.html"), "old");
    // The link's text is relative to the folder that holds the link, so the writer must resolve it
    // from there and not from the working directory.
    ASSERT_EQ(::symlink("real/strona.html", dir.File("link.html").c_str()), 0);

    ASSERT_TRUE(WriteTextFile(dir.File("link.html"), "new"));

    struct stat st;
    ASSERT_EQ(::lstat(dir.File("link.html").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FileBytes(dir.File("real/strona.html")), "new\r\n");
    // Both folders are listed, because a temporary file could be left beside the target or beside
    // the link.
    EXPECT_EQ(FolderEntries(dir.File("real")), std::set<std::string>{"strona.html"});
    EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"link.html", "real"}));
}

TEST(WriteTextFile, ADanglingLinkGetsItsTargetCreated) {
    TempDir dir;
    ASSERT_EQ(::symlink("brak.html", dir.File("link.html").c_str()), 0);
    ASSERT_TRUE(WriteTextFile(dir.File("link.html"), "x"));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell a link from a
    // regular file put in its place.
    ASSERT_EQ(::lstat(dir.File("link.html").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FileBytes(dir.File("brak.html")), "x\r\n");
}

// Every step of the replacement made to fail in turn, with and without an old file.
struct FailCase {
    const char* name;
    ReplaceStep step;
    bool oldFileExists;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteFailureTest : public testing::TestWithParam<FailCase> {
protected:
    // TearDown also runs when an ASSERT ends the body early. The hook refers to a local variable
    // of the test body, so it must not stay set for a later save.
    void TearDown() override { SetReplaceFailurePoint(nullptr); }
};

TEST_P(WriteFailureTest, LeavesTheOldFileAndNoTemporaryAndReports) {
    const FailCase& c = GetParam();
    TempDir dir;
    ScopedScriptedMessageBoxes boxes;
    const std::string path = dir.File("strona.html");
    const char oldBytes[] = "stara tre\xB6\xE6\r\n\0koniec";
    // The size without the literal's closing NUL still includes the NUL in the middle; building
    // the string from the bare pointer would stop at that inner NUL.
    const std::string old(oldBytes, sizeof oldBytes - 1);
    if (c.oldFileExists) {
        PutFileBytes(path, old);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    }
    // The hook answers true for the chosen step alone, so the other steps really run and there is
    // something to undo.
    SetReplaceFailurePoint([&](ReplaceStep s) { return s == c.step; });

    EXPECT_FALSE(WriteTextFile(path, "nowa, zupełnie inna treść"));

    if (c.oldFileExists) {
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(ModeOf(path), 0640u);
        EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"strona.html"});
    } else {
        // With no old file the folder has to end up empty, even where the failing step is the
        // rename or the folder sync.
        EXPECT_TRUE(FolderEntries(dir.Path()).empty());
    }
    ASSERT_EQ(boxes.Messages().size(), 1u);
    // A step failed by the hook reports EIO, hence the general input/output reason, without a
    // number.
    EXPECT_EQ(boxes.Messages()[0].text,
              WriteError(path) + "błąd wejścia/wyjścia. Dokument nie został zapisany.");
    EXPECT_EQ(boxes.Messages()[0].kind, MessageKind::Error);
}

// The six steps are run with an old file in place; Write, Rename and SyncFolder are repeated
// without one, where undoing means removing instead of keeping.
INSTANTIATE_TEST_SUITE_P(
    Steps, WriteFailureTest,
    testing::Values(FailCase{"CreateTemporary", ReplaceStep::CreateTemporary, true},
                    FailCase{"Write", ReplaceStep::Write, true},
                    FailCase{"SyncFile", ReplaceStep::SyncFile, true},
                    FailCase{"CopyPermissions", ReplaceStep::CopyPermissions, true},
                    FailCase{"Rename", ReplaceStep::Rename, true},
                    FailCase{"SyncFolder", ReplaceStep::SyncFolder, true},
                    FailCase{"WriteOfANewFile", ReplaceStep::Write, false},
                    FailCase{"RenameOfANewFile", ReplaceStep::Rename, false},
                    FailCase{"SyncFolderOfANewFile", ReplaceStep::SyncFolder, false}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

struct CauseCase {
    const char* name;
    int error;
    // Holds the reason without its full stop; the test adds the stop and the closing sentence.
    const char* reason;
};

class SaveErrors : public testing::TestWithParam<CauseCase> {};

TEST_P(SaveErrors, NameTheFileAndTheCause) {
    EXPECT_EQ(SaveErrorMessage("/home/ala/strona.html", GetParam().error),
              std::string("Błąd I/O podczas zapisu do pliku \"/home/ala/strona.html\": ") +
                  GetParam().reason + ". Dokument nie został zapisany.");
}

// A full disk and an exceeded quota share one reason. An error without a wording of its own falls
// back to the general reason plus its number: EBUSY is 16 on Linux, so the text ends in "(kod
// 16)".
INSTANTIATE_TEST_SUITE_P(
    Causes, SaveErrors,
    testing::Values(CauseCase{"NoPermission", EACCES, "brak uprawnień do zapisu w tym miejscu"},
                    CauseCase{"ReadOnlyFileSystem", EROFS, "system plików jest tylko do odczytu"},
                    CauseCase{"NoSpace", ENOSPC, "brak miejsca na dysku"},
                    CauseCase{"QuotaExceeded", EDQUOT, "brak miejsca na dysku"},
                    CauseCase{"FolderMissing", ENOENT, "folder nie istnieje"},
                    CauseCase{"InputOutput", EIO, "błąd wejścia/wyjścia"},
                    CauseCase{"Other", EBUSY, "błąd wejścia/wyjścia (kod 16)"}),
    [](const testing::TestParamInfo<CauseCase>& info) { return std::string(info.param.name); });

TEST(SaveErrors, OverTheSizeLimitSayTheFileIsTooLarge) {
    // EFBIG has a sentence of its own that names the document at the end, so the start built by
    // WriteError does not apply to it.
    EXPECT_EQ(SaveErrorMessage("a.html", EFBIG),
              "Plik jest za duży: przekracza dopuszczalny rozmiar pliku. Dokument \"a.html\" nie "
              "został zapisany.");
}

TEST(ReplaceFileAtomically, NamesTheFailedStepAndItsError) {
    TempDir dir;
    SetReplaceFailurePoint([](ReplaceStep s) { return s == ReplaceStep::SyncFile; });
    const ReplaceResult result = ReplaceFileAtomically(dir.File("a"), "x");
    // This test has no fixture to clear the hook, so it is cleared right after the call, before
    // any check.
    SetReplaceFailurePoint(nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, ReplaceStep::SyncFile);
    EXPECT_EQ(result.error, EIO);
}

TEST(WriteTextFile, RealFailuresAreReportedToo) {
    TempDir dir;
    ScopedScriptedMessageBoxes boxes;
    PutFileBytes(dir.File("plik"), "x");
    // A folder cannot be made below a regular file; only a regular file is replaced.
    EXPECT_FALSE(WriteTextFile(dir.File("plik/pod/a.txt"), "x"));
    ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0755), 0);
    EXPECT_FALSE(WriteTextFile(dir.File("folder"), "x"));
    EXPECT_TRUE(IsFolder(dir.File("folder")));
    // Opening a pipe for writing waits until there is a reader, so a save that simply opened its
    // target would hang here instead of failing.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(WriteTextFile(dir.File("fifo"), "x"));
    struct stat st;
    ASSERT_EQ(::lstat(dir.File("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "a pipe is not replaced by a file";
    // One message for each of the three refused saves, in call order; the ASSERT also guards the
    // index used next, where 1 is the folder.
    ASSERT_EQ(boxes.Messages().size(), 3u);
    EXPECT_TRUE(StartsWith(boxes.Messages()[1].text, WriteError(dir.File("folder"))));
}

TEST(WriteTextFile, DoesNotReplaceAReadOnlyFile) {
    // Root passes permission checks, so the refusal cannot be provoked. For other users a rename
    // needs write access to the folder only, so the file's own mode has to be examined before it
    // is replaced.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    TempDir dir;
    ScopedScriptedMessageBoxes boxes;
    const std::string path = dir.File("chroniony.html");
    PutFileBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteTextFile(path, "new"));
    EXPECT_EQ(FileBytes(path), "old");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text,
              WriteError(path) + "brak uprawnień do zapisu w tym miejscu. Dokument nie został zapisany.");
}

// --- ReadTextFile -------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadTextFileTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTextFileTest, GivesEachLineWithCrLf) {
    TempDir dir;
    PutFileBytes(dir.File("plik"), GetParam().bytes);
    EXPECT_EQ(ReadTextFile(dir.File("plik")), GetParam().expected);
}

// LF, CR LF and a lone CR each end one line. In EmptyLinesKept the breaks after "a" are LF, LF, CR
// LF and CR, so four come out, and "b" gets a fifth. In CrBeforeCrLf the first CR is a break of
// its own and the pair is the second. An empty file has no line and stays empty, although writing
// an empty text gives a line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextFileTest,
    testing::Values(ReadCase{"LfLines", "a\nb\n", "a\r\nb\r\n"},
                    ReadCase{"CrLfLines", "a\r\nb\r\n", "a\r\nb\r\n"},
                    ReadCase{"LoneCrLines", "a\rb\r", "a\r\nb\r\n"},
                    ReadCase{"LastLineWithoutBreak", "a\r\nb", "a\r\nb\r\n"},
                    ReadCase{"EmptyLinesKept", "a\n\n\r\n\rb", "a\r\n\r\n\r\n\r\nb\r\n"},
                    ReadCase{"CrBeforeCrLf", "a\r\r\nb", "a\r\n\r\nb\r\n"},
                    ReadCase{"EmptyFile", "", ""},
                    ReadCase{"NulByteKept", std::string("a\0b\nc", 5),
                             std::string("a\0b\r\nc\r\n", 8)},
                    ReadCase{"HighBytesKept", "\xB3\xF3\x64\x9F", "\xB3\xF3\x64\x9F\r\n"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadTextFile, AVeryLongLineIsReadWhole) {
    TempDir dir;
    // 3145735 bytes: more than 3 MiB and an odd length, so reading in blocks of even size cannot
    // end exactly at the line's end.
    const std::string line(3 * 1024 * 1024 + 7, 'x');
    PutFileBytes(dir.File("dlugi"), line + "\nkoniec");
    EXPECT_EQ(ReadTextFile(dir.File("dlugi")), line + "\r\nkoniec\r\n");
}

TEST(ReadTextFile, WhatCannotBeReadGivesEmptyText) {
    TempDir dir;
    EXPECT_EQ(ReadTextFile(dir.File("brak")), "");
    EXPECT_EQ(ReadTextFile(dir.Path()), "") << "a folder";
    // Reading until the end would never finish here, and opening the pipe below would wait for a
    // writer, so the kind of file has to be known before reading.
    EXPECT_EQ(ReadTextFile("/dev/zero"), "") << "a device never ends";
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadTextFile(dir.File("fifo")), "") << "a pipe without a writer";
}

// --- EraseFileQuiet -----------------------------------------------------------------------------

TEST(EraseFileQuiet, DeletesAndIgnoresWhatIsMissing) {
    TempDir dir;
    PutFileBytes(dir.File("a"), "x");
    EraseFileQuiet(dir.File("a"));
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
    // The file is already gone and the next name is empty; the test passes as long as neither call
    // throws.
    EraseFileQuiet(dir.File("a"));
    EraseFileQuiet("");
}

// --- IsTextFile ---------------------------------------------------------------------------------

TEST(IsTextFile, ForbidsExactlyTheListedControlCodes) {
    TempDir dir;
    const std::string path = dir.File("plik");
    // Of the codes below 32 this leaves 0, 8, 9, 10, 13 and 27 to 31 allowed.
    const std::set<int> forbidden = {1,  2,  3,  4,  5,  6,  7,  11, 12, 14, 15,
                                     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int code = 0; code < 256; ++code) {
        PutFileBytes(path, std::string("<html>") + static_cast<char>(code) + "</html>");
        EXPECT_EQ(IsTextFile(path), forbidden.count(code) == 0) << "byte " << code;
    }
}

TEST(IsTextFile, Utf16WithItsMarkIsReadByCodeUnits) {
    // U+017C is stored as 7C 01 and U+0436 as 36 04, so a check by single bytes would reject both
    // for the codes 1 and 4. The literal is split after FE because the following "a" would be read
    // as another hex digit.
    EXPECT_TRUE(LooksLikeText(std::string("\xFF\xFE" "a\0\x7C\x01\x36\x04\n\0", 10)));  // a ż ж
    EXPECT_TRUE(LooksLikeText(std::string("\xFE\xFF\0" "a\x01\x7C", 6)));
    EXPECT_FALSE(LooksLikeText(std::string("\xFF\xFE\x01\0", 4))) << "U+0001";
}

TEST(IsTextFile, LooksAtTheFirst512BytesOnly) {
    TempDir dir;
    const std::string path = dir.File("plik");
    // The control code is the 512th byte, the last one examined; with one more letter before it,
    // it is out of reach.
    PutFileBytes(path, std::string(511, 'a') + '\x01');
    EXPECT_FALSE(IsTextFile(path)) << "byte 512 counts";
    PutFileBytes(path, std::string(512, 'a') + '\x01');
    EXPECT_TRUE(IsTextFile(path)) << "byte 513 does not";
    PutFileBytes(path, std::string(100, '\0'));
    EXPECT_TRUE(IsTextFile(path)) << "byte 0 is allowed";
    PutFileBytes(path, "");
    EXPECT_TRUE(IsTextFile(path));
}

TEST(IsTextFile, MissingFileIsTextAndUnreadableFileThrows) {
    TempDir dir;
    // A missing file and an unreadable one are kept apart: the first counts as text, the second
    // throws, so a caller has to be ready for the exception.
    EXPECT_TRUE(IsTextFile(dir.File("brak.html")));
    EXPECT_THROW(IsTextFile(dir.Path()), std::ios_base::failure) << "a folder cannot be read";
    // Mode 0 does not stop root from reading, so this part runs for other users only.
    if (::geteuid() != 0) {
        PutFileBytes(dir.File("zamkniety"), "x");
        ASSERT_EQ(::chmod(dir.File("zamkniety").c_str(), 0), 0);
        EXPECT_THROW(IsTextFile(dir.File("zamkniety")), std::ios_base::failure);
    }
}

}  // namespace
