/*
 * Checks that ReadFileSafely returns a regular file's exact bytes and otherwise gives a fault,
 * with a Polish message except where the user declined. The refusal cases each make their own
 * obstacle in a temporary folder or name a system file. Size limits go through a yes-or-no
 * question, whose answer must be queued in the scripted boxes before the read. What the user
 * agreed to is remembered between calls, so the reads of the large file depend on their order.
 */
#include "common/SafeRead.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct OpenCase {
    const char* name;
    // Makes the thing to open in the folder and gives its path.
    std::function<std::string(const TempDir&)> make;
    ReadFault fault;
    const char* reason;  // the end of the message
};

std::string Socket(const TempDir& dir) {
    const std::string path = dir.File("gniazdo");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The entry in the folder is created by bind; closing the descriptor leaves it there with
    // nobody listening.
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    return path;
}

// A plain open of a FIFO for reading blocks until someone opens it for writing, and /dev/zero
// never ends, so both would hold up a reader that did not look at the type first. A file used as a
// folder counts as Missing but has its own reason.
const OpenCase kCases[] = {
    {"Folder", [](const TempDir& dir) { return dir.Path(); }, ReadFault::Folder,
     "to jest folder."},
    {"EndlessDevice", [](const TempDir&) { return std::string("/dev/zero"); },
     ReadFault::NotRegular, "to jest urządzenie, a nie zwykły plik."},
    {"FifoWithoutWriter",
     [](const TempDir& dir) {
         const std::string path = dir.File("potok");
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     ReadFault::NotRegular, "to jest potok (FIFO), a nie zwykły plik."},
    {"Socket", Socket, ReadFault::NotRegular, "to jest gniazdo, a nie zwykły plik."},
    {"Vanished", [](const TempDir& dir) { return dir.File("usunięty.html"); },
     ReadFault::Missing, "plik nie istnieje."},
    {"FileInThePath",
     [](const TempDir& dir) {
         Put(dir.File("plik"), "x");
         return dir.File("plik/a.html");
     },
     ReadFault::Missing, "w ścieżce jest plik zamiast folderu."},
    // A regular file whose reading fails, also for root.
    {"ReadFails", [](const TempDir&) { return std::string("/proc/self/mem"); },
     ReadFault::Failed, "błąd wejścia-wyjścia."},
};

class SafeReadRefuses : public testing::TestWithParam<OpenCase> {};

TEST_P(SafeReadRefuses, ReadsNothingAndSaysWhy) {
    ScopedScriptedMessageBoxes boxes;
    TempDir dir;
    const std::string path = GetParam().make(dir);
    const SafeReadResult read = ReadFileSafely(path);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(read.fault, GetParam().fault);
    EXPECT_EQ(read.message,
              "Nie można otworzyć pliku \"" + path + "\": " + GetParam().reason);
    EXPECT_TRUE(boxes.Questions().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeReadRefuses, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.name);
                         });

// Root reads every file: the read then runs in a child as another user.
TEST(SafeRead, UnreadableFileIsDenied) {
    TempDir dir;
    // Other users need to pass through the folder; otherwise the folder, not the file, would be
    // what denies the read in the child.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.File("tajny.html");
    Put(path, "x");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const auto denied = [&] {
        const SafeReadResult read = ReadFileSafely(path);
        return read.fault == ReadFault::Denied &&
               read.message ==
                   "Nie można otworzyć pliku \"" + path + "\": brak uprawnień do odczytu.";
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(denied());
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. Exit code
        // 2 tells a failed switch from 1, a read that was not denied. Leaving by _exit keeps the
        // child from running the exit handlers and flushing the output it shares with the parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(denied() ? 0 : 1);
    }
    // If fork fails, child is -1 and waitpid with no child to wait for gives -1 too, so the next
    // check holds. A status still at -1 does not read as a normal exit and fails the last one.
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(SafeRead, ReadsARegularFileAsItIs) {
    TempDir dir;
    const std::string path = dir.File("a.html");
    // The explicit length 10 carries the text past its zero byte, where a plain literal would end
    // after six. B9 alone is not valid UTF-8 and has to come back as it is.
    const std::string bytes("<p>\r\nx\0y\n\xB9", 10);
    Put(path, bytes);
    const SafeReadResult read = ReadFileSafely(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_TRUE(read.message.empty());
}

// A large file is read only when the user agrees, and the same unchanged file is not asked
// about twice in a row.
TEST(SafeRead, AsksAboveTheLimitAndReadsOnlyWhenAllowed) {
    ScopedScriptedMessageBoxes boxes;
    TempDir dir;
    const std::string path = dir.File("duży.html");
    Put(path, std::string(3 * 1024 * 1024, 'a'));
    const std::uint64_t askAbove = 1024 * 1024;

    boxes.QueueYesNo(kAnswerNo);
    SafeReadResult read = ReadFileSafely(path, askAbove);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.fault, ReadFault::Declined);
    EXPECT_TRUE(read.message.empty());
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_NE(boxes.Questions()[0].text.find("\"" + path + "\" ma 3 MB"), std::string::npos)
        << boxes.Questions()[0].text;

    // The refusal is not remembered, so the same file is asked about again. After the yes, the
    // next read asks nothing: three reads, two questions.
    boxes.QueueYesNo(kAnswerYes);
    read = ReadFileSafely(path, askAbove);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.bytes.size(), 3u * 1024 * 1024);
    read = ReadFileSafely(path, askAbove);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(boxes.Questions().size(), 2u);
    // Below the limit nobody is asked.
    EXPECT_TRUE(ReadFileSafely(path, 4 * 1024 * 1024).ok);
    EXPECT_EQ(boxes.Questions().size(), 2u);
}

// Files the system makes up show size 0; what is really read counts.
TEST(SafeRead, TheLimitHoldsForAFileThatShowsNoSize) {
    ScopedScriptedMessageBoxes boxes;
    boxes.QueueYesNo(kAnswerNo);
    // The limit is 16 bytes; a check of the size from stat alone would see 0 and let the whole
    // file through.
    const SafeReadResult read = ReadFileSafely("/proc/self/maps", 16);
    EXPECT_EQ(read.fault, ReadFault::Declined);
    EXPECT_EQ(boxes.Questions().size(), 1u);
}

}  // namespace
