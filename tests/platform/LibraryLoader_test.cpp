/*
 * Exercises LibraryLoader against small fixture libraries whose paths come in as macros. Several
 * tests look from two sides: at the loader's own state through its members, and at the process
 * through the free function IsLoaded(path), so a loader that merely forgot a library without
 * unloading it would be caught. Both main fixtures export FixtureAnswer with different results, 1
 * and 2, so calling the function tells which library a lookup really reached.
 */
#include "platform/LibraryLoader.h"

#include "common/TextUtils.h"
#include "tests/support/MappedFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace {

using AnswerFunction = int (*)();
using NameFunction = const char* (*)();

const char* const kOne = KETRA_FIXTURE_LIBRARY_ONE;
const char* const kTwo = KETRA_FIXTURE_LIBRARY_TWO;

TEST(LibraryLoader, LoadsFindsCallsAndUnloads) {
    LibraryLoader library;
    LibraryLoader::LoadResult loaded = library.Load(kOne);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Path(), kOne);

    auto answer = library.FindFunction<AnswerFunction>("FixtureAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 1);
    EXPECT_TRUE(IsLoaded(kOne));

    // The pointer in answer must not be called after this, because its code leaves the process
    // together with the library.
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(IsLoaded(kOne));
    LibraryLoader::SymbolResult after = library.FindSymbol("FixtureAnswer");
    EXPECT_FALSE(after);
    EXPECT_FALSE(after.error.empty());
}

TEST(LibraryLoader, EachLibraryKeepsItsOwnSymbols) {
    LibraryLoader one;
    LibraryLoader two;
    // Both libraries stay loaded together and export FixtureName, so a lookup that crossed from
    // one to the other would return the wrong text.
    ASSERT_TRUE(one.Load(kOne));
    ASSERT_TRUE(two.Load(kTwo));
    EXPECT_STREQ(one.FindFunction<NameFunction>("FixtureName")(), "one");
    EXPECT_STREQ(two.FindFunction<NameFunction>("FixtureName")(), "two");
    EXPECT_EQ(two.FindFunction<int (*)(int)>("FixtureOnlyInTwo")(21), 42);
    // Local binding: the function of the other library is not reachable through this one.
    EXPECT_EQ(one.FindFunction<int (*)(int)>("FixtureOnlyInTwo"), nullptr);
}

TEST(LibraryLoader, DestructorAndMovesUnloadExactlyOnce) {
    {
        // The inner block ends the life of all three loaders. By then only third holds a library,
        // so the check after the block shows that its destructor released it.
        LibraryLoader first;
        ASSERT_TRUE(first.Load(kOne));
        LibraryLoader second(std::move(first));
        EXPECT_FALSE(first.IsLoaded());
        ASSERT_TRUE(second.IsLoaded());
        LibraryLoader third;
        ASSERT_TRUE(third.Load(kTwo));
        third = std::move(second);  // drops two, takes one
        EXPECT_FALSE(IsLoaded(kTwo));
        EXPECT_EQ(third.FindFunction<AnswerFunction>("FixtureAnswer")(), 1);
        EXPECT_TRUE(IsLoaded(kOne));
    }
    EXPECT_FALSE(IsLoaded(kOne));
}

TEST(LibraryLoader, LoadingAgainReplacesTheLibrary) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(kOne));
    ASSERT_TRUE(library.Load(kTwo));
    EXPECT_FALSE(IsLoaded(kOne));
    EXPECT_EQ(library.FindFunction<AnswerFunction>("FixtureAnswer")(), 2);
}

TEST(LibraryLoader, MissingSymbolIsReportedWithTheLoaderText) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(kOne));
    std::string error;
    // A failed lookup returns null, puts the reason into error and leaves the library loaded.
    EXPECT_EQ(library.FindFunction<AnswerFunction>("ExecuteIMGDialog", &error), nullptr);
    EXPECT_NE(error.find("ExecuteIMGDialog"), std::string::npos) << error;
    EXPECT_TRUE(library.IsLoaded());
}

TEST(LibraryLoader, FilesThatDoNotLoadAreReported) {
    TempDir dir;
    const std::string text = dir.File("tagdialogs.so");
    std::ofstream(text) << "To nie jest biblioteka.\n";
    const std::string empty = dir.File("empty.so");
    std::ofstream{empty};

    struct Case {
        const char* meaning;
        std::string path;
    };
    // The unresolved symbol must fail the load itself; with lazy binding, a missing function could
    // stay unnoticed until its first call.
    const Case cases[] = {
        {"missing file", dir.File("missing.so")},
        {"text file", text},
        {"empty file", empty},
        {"folder", dir.Path()},
        {"unresolved symbol", KETRA_FIXTURE_LIBRARY_UNRESOLVED},
        {"empty path", ""},
        // A bare name means a file in the current folder, not a library of the system.
        {"bare system name", "libc.so.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        LibraryLoader library;
        LibraryLoader::LoadResult result = library.Load(c.path);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(library.FindSymbol("FixtureAnswer"));
    }
}

TEST(LibraryLoader, SystemLibraryPathIsBelowTheProgramFolder) {
    EXPECT_EQ(SystemLibraryPath("tagdialogs"), ProgramFolder() + "/System/tagdialogs.so");
}

}  // namespace
