/*
 * Checks values a running program works out about itself and its surroundings: the folder it lies
 * in, paths joined to that folder, a private temporary folder and the version note inside a
 * library. The temporary folder tests steer TempFolder through TMPDIR and then look at the result
 * with lstat, which does not follow links. The version tests start from one built library and also
 * write damaged copies of it. GetFileVersion must still find the note there, or give false and
 * leave its outputs alone, or at least come back without a crash.
 */
#include "common/TextUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// --- Program folder and data paths --------------------------------------------------------------

TEST(ProgramFolder, IsTheFolderOfThisProgramWithoutTrailingSeparator) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    // The test's own executable must lie in the folder, so renaming the test program means
    // changing this name.
    EXPECT_TRUE(Exists(folder + "/common_ProcessValues_test"));
    EXPECT_EQ(ProgramFolder(), folder);
}

struct PathCase {
    const char* name;
    std::string relative;
    std::string expectedTail;  // after ProgramFolder()
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ProgramPathTest, JoinsWithOneSlash) {
    EXPECT_EQ(ProgramPath(GetParam().relative), ProgramFolder() + GetParam().expectedTail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramPathTest,
    testing::Values(PathCase{"Backslashes", "\\Resources\\Definitions\\Toolbars\\tools.dat",
                             "/Resources/Definitions/Toolbars/tools.dat"},
                    PathCase{"LeadingSlashNotDoubled", "/System/files.so", "/System/files.so"},
                    PathCase{"NoLeadingSeparator", "Resources/help", "/Resources/help"},
                    PathCase{"TagDefinitions", kTagDefinitionsPath,
                             "/Resources/Definitions/Services/VadeVeVaruz.dat"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// --- Temporary folder ---------------------------------------------------------------------------

std::string UsualFolder(const std::string& base) {
    return base + "/ketra2000-" + std::to_string(::geteuid());
}

void ExpectPrivateFolder(const std::string& folderWithSlash) {
    ASSERT_FALSE(folderWithSlash.empty());
    EXPECT_EQ(folderWithSlash.back(), '/');
    struct stat st;
    // The slash is cut off first, because lstat on a path ending in a slash follows a link to a
    // folder, and a link would then pass as the folder itself.
    ASSERT_EQ(::lstat(folderWithSlash.substr(0, folderWithSlash.size() - 1).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(TempFolder, CreatesAPrivateFolderUnderTmpdirWhateverTheUmask) {
    TempDir base;
    EnvGuard tmp("TMPDIR", base.Path() + "/");
    // With an empty mask, whatever mode TempFolder asks for is what the folder gets, so a missing
    // restriction shows. The mask belongs to the whole process and is put back right after the
    // call.
    const mode_t oldMask = ::umask(0);
    const std::string folder = TempFolder();
    ::umask(oldMask);
    EXPECT_EQ(folder, UsualFolder(base.Path()) + "/");
    ExpectPrivateFolder(folder);
    EXPECT_EQ(TempFolder(), folder) << "the second call uses the same folder";
}

TEST(TempFolder, WithoutTmpdirLiesUnderTmp) {
    EnvGuard tmp("TMPDIR", "");
    const std::string folder = TempFolder();
    // Just the start is compared: this is the real /tmp, where the usual name may be taken and the
    // .1 form comes back instead.
    EXPECT_EQ(folder.rfind("/tmp/ketra2000-", 0), 0u) << folder;
    ExpectPrivateFolder(folder);
}

// Something already lies where the usual folder would be: it is neither used nor changed.
enum class Squatter { SymlinkToOurFolder, RegularFile, OpenFolder, ForeignFolder };

struct SquatCase {
    const char* name;
    Squatter squatter;
};

void PrintTo(const SquatCase& c, std::ostream* os) {
    *os << c.name;
}

class TempFolderSquatTest : public testing::TestWithParam<SquatCase> {};

// The alternative has a fixed name, so every later start uses the same one and none is left
// behind per start.
TEST_P(TempFolderSquatTest, IsLeftAloneAndAFixedAlternativeIsUsed) {
    TempDir base;
    EnvGuard tmp("TMPDIR", base.Path());
    const std::string usual = UsualFolder(base.Path());
    // The link's target is itself private and ours, so it would pass ExpectPrivateFolder; the link
    // has to be refused for being a link.
    const std::string elsewhere = base.File("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);

    switch (GetParam().squatter) {
        case Squatter::SymlinkToOurFolder:
            ASSERT_EQ(::symlink(elsewhere.c_str(), usual.c_str()), 0);
            break;
        case Squatter::RegularFile:
            std::ofstream(usual) << "x";
            break;
        case Squatter::OpenFolder:
            ASSERT_EQ(::mkdir(usual.c_str(), 0700), 0);
            // A umask could strip bits from the mode given to mkdir, so the wide mode is set
            // separately.
            ASSERT_EQ(::chmod(usual.c_str(), 0755), 0);
            break;
        case Squatter::ForeignFolder:
            if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
            ASSERT_EQ(::mkdir(usual.c_str(), 0700), 0);
            ASSERT_EQ(::chown(usual.c_str(), 65534, 65534), 0);
            break;
    }
    struct stat before;
    ASSERT_EQ(::lstat(usual.c_str(), &before), 0);

    const std::string folder = TempFolder();
    EXPECT_EQ(folder, usual + ".1/");
    EXPECT_EQ(folder.rfind(base.Path() + "/ketra2000-", 0), 0u) << folder;
    ExpectPrivateFolder(folder);
    EXPECT_NE(folder, elsewhere + "/");

    struct stat after;
    ASSERT_EQ(::lstat(usual.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(TempFolder(), folder) << "the alternative is kept while it lasts";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TempFolderSquatTest,
    testing::Values(SquatCase{"SymlinkToOurFolder", Squatter::SymlinkToOurFolder},
                    SquatCase{"RegularFile", Squatter::RegularFile},
                    SquatCase{"FolderOthersMayEnter", Squatter::OpenFolder},
                    SquatCase{"FolderOfAnotherUser", Squatter::ForeignFolder}),
    [](const testing::TestParamInfo<SquatCase>& info) { return std::string(info.param.name); });

// --- Version note -------------------------------------------------------------------------------

TEST(GetFileVersion, ReadsTheNoteOfALibraryBuiltWithIt) {
    // Starting at -1 proves that the two zero parts are really written.
    int major = -1, minor = -1, release = -1, build = -1;
    ASSERT_TRUE(GetFileVersion(KETRA_VERSION_FIXTURE, major, minor, release, build));
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(release, 2);
    EXPECT_EQ(build, 0);
}

// A file that cannot be opened gives empty text, which is why the tests that index into the bytes
// check the size first.
std::string FixtureBytes() {
    std::ifstream in(KETRA_VERSION_FIXTURE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GetFileVersion, FindsTheNoteThroughProgramHeadersWhenSectionsAreGone) {
    std::string bytes = FixtureBytes();
    ASSERT_GT(bytes.size(), 64u);
    // Byte 4 of an ELF header gives the class. The offsets below hold for the 64-bit layout, where
    // e_shoff has eight bytes at 0x28 and e_shnum two at 0x3C; a 32-bit header has other fields
    // there.
    ASSERT_EQ(bytes[4], 2) << "the fixture is a 64-bit library";
    for (int i = 0; i < 8; ++i) bytes[0x28 + i] = 0;  // e_shoff
    bytes[0x3C] = bytes[0x3D] = 0;                    // e_shnum
    TempDir dir;
    const std::string path = dir.File("stripped.so");
    std::ofstream(path, std::ios::binary) << bytes;
    int major = -1, minor = -1, release = -1, build = -1;
    ASSERT_TRUE(GetFileVersion(path, major, minor, release, build));
    EXPECT_EQ(release, 2);
}

struct NoVersionCase {
    const char* name;
    std::string bytes;  // written to a file; empty name: no file at all
    // This flag alone decides whether a file is written: MissingFile and EmptyFile both have empty
    // bytes.
    bool noFile;
};

void PrintTo(const NoVersionCase& c, std::ostream* os) {
    *os << c.name;
}

class NoVersionTest : public testing::TestWithParam<NoVersionCase> {};

TEST_P(NoVersionTest, GivesFalseAndLeavesOutputs) {
    TempDir dir;
    const std::string path = dir.File("file");
    if (!GetParam().noFile) std::ofstream(path, std::ios::binary) << GetParam().bytes;
    int major = 11, minor = 12, release = 13, build = 14;
    EXPECT_FALSE(GetFileVersion(path, major, minor, release, build));
    EXPECT_EQ(major, 11);
    EXPECT_EQ(minor, 12);
    EXPECT_EQ(release, 13);
    EXPECT_EQ(build, 14);
}

std::string WithoutNoteName() {
    // Same library with the note's name spoilt: the reader must match the name, not the type.
    std::string bytes = FixtureBytes();
    // The length 6 keeps the closing zero byte in the search text, so Ketra is matched as a
    // complete name and not as the start of a longer word.
    const std::size_t at = bytes.find(std::string("Ketra\0", 6));
    if (at != std::string::npos) bytes[at] = 'X';
    return bytes;
}

// A cut at 100 bytes leaves the 64-byte header whole, with a section table offset that now points
// past the end. The byte texts are built when the tests are registered, so the fixture has to
// exist by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoVersionTest,
    testing::Values(NoVersionCase{"MissingFile", "", true},
                    NoVersionCase{"TextFile", "<html>wersja 1.0.2.0</html>\r\n", false},
                    NoVersionCase{"EmptyFile", "", false},
                    NoVersionCase{"TruncatedLibrary", FixtureBytes().substr(0, 100), false},
                    NoVersionCase{"LibraryWithoutTheNote", WithoutNoteName(), false}),
    [](const testing::TestParamInfo<NoVersionCase>& info) { return std::string(info.param.name); });

TEST(GetFileVersion, SurvivesGarbledHeaders) {
    // Section and program header offsets pointing anywhere must not crash the reader.
    const std::string good = FixtureBytes();
    ASSERT_GT(good.size(), 64u);
    TempDir dir;
    const std::string path = dir.File("garbled.so");
    for (std::size_t offset : {0x20u, 0x28u, 0x36u, 0x38u, 0x3Au, 0x3Cu}) {
        std::string bytes = good;
        // Eight bytes are spoilt from each offset, stopped at the end of the 64-byte header: from
        // 0x3C (60) that is four bytes, from 0x36 (54) it is eight and hits several fields at
        // once.
        for (std::size_t i = 0; i < 8 && offset + i < 64; ++i)
            bytes[offset + i] = static_cast<char>(0xFF);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // No result is checked, since with one table spoilt the note may still be found through
        // the other.
        int a = 0, b = 0, c = 0, d = 0;
        (void)GetFileVersion(path, a, b, c, d);
    }
    SUCCEED();
}

}  // namespace
