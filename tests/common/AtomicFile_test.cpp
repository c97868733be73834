// The writer's streamed content (a file of any size, read part by part) and its no-overwrite
// mode: a name that is taken, before or while the content is written, is never replaced, and a
// failure at any step leaves no half file and says which step and why.

#include "common/AtomicFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// Gives the text in parts of at most `part` bytes; fails with EIO once `failAt` bytes are given.
ContentReader ReaderOf(const std::string& text, std::size_t part,
                       std::size_t failAt = std::string::npos) {
    // The count sits behind a shared pointer, so copies of the returned lambda go on from the same
    // place. A reader is therefore good for one pass: once the text is given, each further call
    // returns 0.
    auto given = std::make_shared<std::size_t>(0);
    return [text, part, failAt, given](char* buffer, std::size_t size) -> long {
        // The end is tested before the failure, so a failAt equal to the text's length gives a
        // normal end and not an error.
        if (*given == text.size()) return 0;
        // The limit is looked at only between parts, so more than failAt bytes can go out first.
        // With parts of 4096 and failAt 70000, 17 parts make 69632, the 18th makes 73728, and the
        // next call fails.
        if (*given >= failAt) {
            errno = EIO;
            return -1;
        }
        // The caller's buffer, the part size and the rest of the text each cap the copy: "new" in
        // parts of 2 comes as 2 bytes, then 1, then the 0 of the end.
        const std::size_t n = std::min({size, part, text.size() - *given});
        std::memcpy(buffer, text.data() + *given, n);
        *given += n;
        return static_cast<long>(n);
    };
}

std::string LargeText() {
    // 3145745 bytes end in a short part for both sizes used below: 745 bytes after parts of 1000,
    // 17 after parts of 1 MiB.
    std::string text(3 * 1024 * 1024 + 17, '\0');
    // i * 7 alone repeats every 256 bytes. The slow i / 4093 shifts the pattern, so blocks lost or
    // swapped show up: byte 0 is 0, byte 4096 is 1.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + i / 4093);
    return text;
}

TEST(StreamedContent, ArrivesWholeInAnyPartsWithTheGivenMode) {
    TempDir dir;
    const std::string text = LargeText();
    ReplaceOptions options;
    // 0640 differs from the 0600 of a mkstemp file and from the 0644 that umask 022 leaves, so the
    // check below shows that the option was applied.
    options.mode = 0640;
    // The first round makes the file on a free name, the second replaces it.
    for (std::size_t part : {std::size_t{1000}, std::size_t{1} << 20}) {
        ASSERT_TRUE(ReplaceFileAtomically(dir.File("a.bin"), ReaderOf(text, part), options));
        EXPECT_EQ(FileBytes(dir.File("a.bin")), text) << part;
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("a.bin").c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"a.bin"});
}

TEST(NoOverwrite, ATakenNameIsKeptWhateverTakesIt) {
    TempDir dir;
    PutFileBytes(dir.File("file"), "old");
    // A check that follows links, such as stat, would find nothing here and take the name for
    // free.
    ASSERT_EQ(::symlink("missing", dir.File("dangling").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0755), 0);
    ReplaceOptions options;
    options.noOverwrite = true;
    for (const char* name : {"file", "dangling", "folder"}) {
        const ReplaceResult bytes = ReplaceFileAtomically(dir.File(name), "new", options);
        const ReplaceResult streamed =
            ReplaceFileAtomically(dir.File(name), ReaderOf("new", 2), options);
        for (const ReplaceResult& result : {bytes, streamed}) {
            EXPECT_FALSE(result.ok) << name;
            // The refusal is the same for a file, a link and a folder, and for content given whole
            // or streamed.
            EXPECT_EQ(result.failedStep, ReplaceStep::Rename) << name;
            EXPECT_EQ(result.error, EEXIST) << name;
        }
    }
    EXPECT_EQ(FileBytes(dir.File("file")), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing"))) << "the link is not followed";
    EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"dangling", "file", "folder"}));

    // The same options must still let a free name through.
    ASSERT_TRUE(ReplaceFileAtomically(dir.File("free"), ReaderOf("new", 2), options));
    EXPECT_EQ(FileBytes(dir.File("free")), "new");
}

TEST(NoOverwrite, ANameTakenWhileTheContentIsWrittenIsKept) {
    TempDir dir;
    const std::string target = dir.File("a.gif");
    ReplaceOptions options;
    options.noOverwrite = true;
    // Another program makes the file while ours is being written.
    SetReplaceFailurePoint([&](ReplaceStep step) {
        // The hook is called before the step it names, so the name is free when writing starts and
        // taken just before the rename. Returning false lets the step run for real.
        if (step == ReplaceStep::Rename) PutFileBytes(target, "theirs");
        return false;
    });
    const ReplaceResult result = ReplaceFileAtomically(target, ReaderOf("ours", 3), options);
    // The hook outlives the call and holds references to locals of this test, so it must be
    // cleared before they go.
    SetReplaceFailurePoint(nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, ReplaceStep::Rename);
    EXPECT_EQ(result.error, EEXIST);
    EXPECT_EQ(FileBytes(target), "theirs");
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"a.gif"});
}

// Each step of a streamed replacement failing in turn, over an old file and onto a free name.
TEST(StreamedContent, AFailureLeavesTheOldFileOrNothingAndNamesTheStep) {
    const struct {
        ReplaceStep step;
        bool injected;  // else the reader fails half way
    } cases[] = {{ReplaceStep::ReadSource, false},     {ReplaceStep::CreateTemporary, true},
                 {ReplaceStep::Write, true},           {ReplaceStep::SyncFile, true},
                 {ReplaceStep::CopyPermissions, true}, {ReplaceStep::Rename, true},
                 {ReplaceStep::SyncFolder, true}};
    const std::string text = LargeText();
    for (const auto& c : cases)
        for (bool noOverwrite : {false, true}) {
            TempDir dir;
            const std::string target = dir.File("a.bin");
            // The no-overwrite round starts in an empty folder, so afterwards anything found there
            // was left by the writer.
            if (!noOverwrite) PutFileBytes(target, "old");
            ReplaceOptions options;
            options.noOverwrite = noOverwrite;
            // In the reader's row the hook returns false for every step, so the error can only
            // come from the reader.
            SetReplaceFailurePoint([&](ReplaceStep step) { return c.injected && step == c.step; });
            const ReplaceResult result = ReplaceFileAtomically(
                target, ReaderOf(text, 4096, c.injected ? std::string::npos : 70000), options);
            SetReplaceFailurePoint(nullptr);
            const std::string which = std::to_string(static_cast<int>(c.step)) +
                                      (noOverwrite ? " onto a free name" : " over a file");
            EXPECT_FALSE(result.ok) << which;
            EXPECT_EQ(result.failedStep, c.step) << which;
            // Both kinds of failure give EIO: the reader sets it itself, and an injected failure
            // is reported with it.
            EXPECT_EQ(result.error, EIO) << which;
            if (noOverwrite) {
                EXPECT_TRUE(FolderEntries(dir.Path()).empty()) << which;
            } else {
                EXPECT_EQ(FileBytes(target), "old") << which;
                EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"a.bin"}) << which;
            }
        }
}

}  // namespace
