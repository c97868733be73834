// The library as the main program meets it: it loads, its entry point runs, and nothing of its
// static helpers is exported beside its own functions.

#include "platform/LibraryLoader.h"
#include "tagdialogs/TagDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(TagDialogsLibrary, LoadsAndRunsItsEntryPoint) {
    LibraryLoader library;
    const auto loaded = library.Load(KETRA_TAGDIALOGS_LIBRARY);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    auto init = library.FindFunction<decltype(&initTagDialogsLibrary)>("initTagDialogsLibrary");
    ASSERT_NE(init, nullptr);
    init();
}

TEST(TagDialogsLibrary, KeepsItsHelpersInside) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TAGDIALOGS_LIBRARY).ok);
    for (const char* name :
         {"InitPlatform", "ShowLibraryError", "ReadFileFilter", "CurrentHost",
          "_Z16ShowLibraryErrorRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE",
          "_Z11CurrentHostv"})
        EXPECT_FALSE(library.FindSymbol(name)) << name;
}

}  // namespace
