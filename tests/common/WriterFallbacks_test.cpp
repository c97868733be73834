// The writer where a plain replacement would lose something: other names of the file, its
// owner, a folder the user may not write, a file size limit, a writer killed half way.

#include "common/AtomicFile.h"
#include "common/TextUtils.h"
#include "common/WriterLeftovers.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

namespace {

const uid_t kNobody = 65534;

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Runs body in a child process, as `uid` when given (root only); true when it returned true.
bool InChild(const std::function<bool()>& body, uid_t uid = static_cast<uid_t>(-1)) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (uid != static_cast<uid_t>(-1) &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriterFallbacks, EveryNameOfAHardLinkedFileGetsTheNewText) {
    TempDir dir;
    const std::string path = dir.File("strona.html");
    PutFileBytes(path, "stara");
    ASSERT_EQ(::link(path.c_str(), dir.File("druga nazwa.html").c_str()), 0);
    const ino_t inode = StatOf(path).st_ino;

    const ReplaceResult result = ReplaceFileAtomically(path, "nowa treść");
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.inPlace);
    EXPECT_EQ(FileBytes(dir.File("druga nazwa.html")), "nowa treść");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    // Shorter text cuts the file to its length.
    ASSERT_TRUE(ReplaceFileAtomically(path, "ab").ok);
    EXPECT_EQ(FileBytes(dir.File("druga nazwa.html")), "ab");
    EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"druga nazwa.html", "strona.html"}));
}

TEST(WriterFallbacks, AFailedWriteInPlaceKeepsTheOldText) {
    TempDir dir;
    const std::string path = dir.File("strona.html");
    PutFileBytes(path, "stara treść");
    ASSERT_EQ(::link(path.c_str(), dir.File("link.html").c_str()), 0);
    for (ReplaceStep step : {ReplaceStep::Write, ReplaceStep::SyncFile}) {
        SetReplaceFailurePoint([step](ReplaceStep now) { return now == step; });
        const ReplaceResult result = ReplaceFileAtomically(path, "nowa, dłuższa treść pliku");
        SetReplaceFailurePoint(nullptr);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failedStep, step);
        EXPECT_EQ(FileBytes(path), "stara treść");
    }
}

// The folder belongs to root and is closed to the user; the file is his.
TEST(WriterFallbacks, AWritableFileInAClosedFolderIsWrittenInPlace) {
    TempDir dir;
    const std::string folder = dir.File("zamknięty");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/strona.html";
    PutFileBytes(path, "stara");
    uid_t user = static_cast<uid_t>(-1);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        user = kNobody;
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    EXPECT_TRUE(InChild([&] { return WriteTextFile(path, "nowa"); }, user));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(FileBytes(path), "nowa\r\n");
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{"strona.html"});
}

// Another user's file that this user may write, in a folder everyone may write: a new file
// would be this user's.
TEST(WriterFallbacks, TheOwnerOfTheFileStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("wspólny.html");
    PutFileBytes(path, "stara");
    ASSERT_EQ(::chown(path.c_str(), 1, 1), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    EXPECT_TRUE(InChild([&] { return WriteTextFile(path, "nowa"); }, kNobody));
    EXPECT_EQ(FileBytes(path), "nowa\r\n");
    EXPECT_EQ(StatOf(path).st_uid, 1u);
    EXPECT_EQ(StatOf(path).st_gid, 1u);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u);
}

// Over RLIMIT_FSIZE the save fails with its own message and the program lives on, whether the
// file is replaced or written in place.
class FileSizeLimit : public testing::TestWithParam<bool> {};

TEST_P(FileSizeLimit, TheSaveFailsAndNothingIsLost) {
    const bool linked = GetParam();
    TempDir dir;
    const std::string path = dir.File("duży.html");
    const std::string old(1000, 'o');
    PutFileBytes(path, old);
    if (linked) {
        ASSERT_EQ(::link(path.c_str(), dir.File("link.html").c_str()), 0);
    }
    EXPECT_TRUE(InChild([&] {
        ScopedScriptedMessageBoxes boxes;
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        return !WriteTextFile(path, std::string(20000, 'n')) &&
               boxes.LastMessage() ==
                   "Plik jest za duży: przekracza dopuszczalny rozmiar pliku. Dokument \"" + path +
                       "\" nie został zapisany.";
    }));
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(FolderEntries(dir.Path()).size(), linked ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, FileSizeLimit, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InPlace" : "Replaced");
                         });

// A writer stopped, then killed, between writing its temporary file and renaming it.
TEST(WriterLeftovers, ALiveWritersFilesStayADeadOnesGoWithTheNextSave) {
    TempDir dir;
    const std::string path = dir.File("strona.html");
    PutFileBytes(path, "stara");
    const pid_t writer = ::fork();
    if (writer == 0) {
        SetReplaceFailurePoint([](ReplaceStep step) {
            if (step == ReplaceStep::Rename) ::raise(SIGSTOP);
            return false;
        });
        (void)ReplaceFileAtomically(path, "w połowie");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, WUNTRACED), writer);
    ASSERT_TRUE(WIFSTOPPED(status));
    // Not this document's, not this host's, not a regular file: never touched.
    const std::string others[] = {
        dir.File(".inna.html.ketra~" + std::to_string(writer) + ".tmp"),
        dir.File(".strona.html.ketra~innyhost~" + std::to_string(writer) + "~0.tmp"),
    };
    for (const std::string& other : others) PutFileBytes(other, "x");
    const std::set<std::string> leftovers = [&] {
        std::set<std::string> names = FolderEntries(dir.Path());
        names.erase("strona.html");
        return names;
    }();
    ASSERT_EQ(leftovers.size(), 4u);  // the stopped writer's .tmp and .tmp.old, and the others

    ASSERT_TRUE(ReplaceFileAtomically(path, "druga").ok);
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 5u) << "a live writer's files stay";

    ::kill(writer, SIGKILL);
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(ReplaceFileAtomically(path, "trzecia").ok);
    std::set<std::string> expected{"strona.html"};
    for (const std::string& other : others) expected.insert(other.substr(dir.Path().size() + 1));
    EXPECT_EQ(FolderEntries(dir.Path()), expected);
    EXPECT_EQ(FileBytes(path), "trzecia");

    // The same for a symbolic link named as a dead writer's file: it is not ours to remove.
    const std::string planted = WriterTemporaryPath(dir.Path(), "strona.html", 7);
    const std::string deadName =
        planted.substr(0, planted.rfind(std::to_string(::getpid()))) + std::to_string(writer) +
        "~7.tmp";
    ASSERT_EQ(::symlink("/etc/passwd", deadName.c_str()), 0);
    RemoveDeadWriterLeftovers(path);
    EXPECT_EQ(::access(deadName.c_str(), F_OK), 0);
    EXPECT_EQ(StatOf(deadName).st_mode & S_IFMT, static_cast<mode_t>(S_IFLNK));
}

}  // namespace
