// The library as the main program meets it: it loads, its entry point runs, and nothing of its
// static helpers is exported beside its own functions; the core's helpers it calls are the one
// core library's, not copies of its own.

#include "platform/LibraryLoader.h"
#include "tagdialogs/TagDialogs.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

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
    for (const char* name : {"InitPlatform", "ShowLibraryError", "ReadFileFilter", "CurrentHost"})
        EXPECT_FALSE(library.FindSymbol(name)) << name;
    for (const char* name :
         {"_Z16ShowLibraryErrorRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE",
          "_Z11CurrentHostv"}) {
        const auto symbol = library.FindSymbol(name);
        ASSERT_TRUE(symbol) << name;
        Dl_info where{};
        ASSERT_NE(dladdr(symbol.address, &where), 0) << name;
        EXPECT_NE(std::string(where.dli_fname).find("libketra_core.so"), std::string::npos)
            << name << " lies in " << where.dli_fname;
    }
}

}  // namespace
