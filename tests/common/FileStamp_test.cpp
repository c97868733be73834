// The changed-on-disk check: what the file holds decides, not its time alone.

#include "common/FileStamp.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

void SetTime(const std::string& path, long seconds) {
    const timespec times[2] = {{0, UTIME_NOW}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The stamp kept when the file was read.
FileStamp Kept(const std::string& path) {
    FileStamp kept = StampOfFile(path);
    kept.hash = HashOfBytes(FileBytes(path));
    return kept;
}

}  // namespace

TEST(FileStamp, WhatTheFileHoldsDecides) {
    struct Case {
        const char* what;
        std::string after;  // the file's bytes afterwards
        bool touched;       // given another time
        DiskChange expected;
    };
    const Case cases[] = {
        {"untouched", "<p>abc</p>\n", false, DiskChange::None},
        {"same bytes at another time", "<p>abc</p>\n", true, DiskChange::TimeOnly},
        {"other bytes of the same size", "<p>abd</p>\n", true, DiskChange::Changed},
        {"other size", "<p>abcd</p>\n", false, DiskChange::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("a.html");
        PutFileBytes(path, "<p>abc</p>\n");
        SetTime(path, 1000);
        const FileStamp kept = Kept(path);
        PutFileBytes(path, c.after);
        SetTime(path, c.touched ? 2000 : 1000);
        FileStamp now;
        EXPECT_EQ(CompareWithFile(path, kept, &now), c.expected);
        EXPECT_EQ(now.modifiedNs, (c.touched ? 2000 : 1000) * 1000000000LL);
    }
}

TEST(FileStamp, RemovedFileAndStampsWithoutBytes) {
    TempDir dir;
    const std::string path = dir.File("a.html");
    PutFileBytes(path, "abc");
    SetTime(path, 1000);
    FileStamp kept = Kept(path);
    FileStamp timeOnly = kept;
    timeOnly.hash = 0;  // nothing to compare the bytes with: a new time counts as a change
    SetTime(path, 2000);
    EXPECT_EQ(CompareWithFile(path, timeOnly), DiskChange::Changed);
    EXPECT_EQ(CompareWithFile(path, kept), DiskChange::TimeOnly);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(CompareWithFile(path, kept), DiskChange::Gone);
    EXPECT_EQ(CompareWithFile(path, FileStamp()), DiskChange::None);  // never had a file
    // A folder is no file.
    EXPECT_EQ(CompareWithFile(dir.Path(), kept), DiskChange::Gone);
}
