/*
 * Forwards three printing calls to functions looked up by name at run time. Each call asks
 * Available, which takes the table that Loaded fills once and hands it out only when all three
 * pointers are set; otherwise the call ends after a message.
 */
#include "shell/PrintingLibrary.h"

#include "common/MessageBoxes.h"
#include "platform/LibraryLoader.h"
#include "printing/PrintingLibrary.h"

#include <dlfcn.h>

#include <string>

namespace {

struct Entries {
    PrintJobEntry print = nullptr;
    PrintJobEntry preview = nullptr;
    PageSetupEntry pageSetup = nullptr;
    std::string error;  // why they are missing
};

template <typename Entry>
Entry Find(const LibraryLoader* library, const char* name, std::string& error) {
    // A null library searches what the process has already loaded; a miss there leaves error
    // unchanged.
    if (!library) return reinterpret_cast<Entry>(::dlsym(RTLD_DEFAULT, name));
    return library->FindFunction<Entry>(name, &error);
}

Entries FindAll(const LibraryLoader* library) {
    Entries entries;
    entries.print = Find<PrintJobEntry>(library, "KetraPrintDocument", entries.error);
    entries.preview = Find<PrintJobEntry>(library, "KetraPrintPreview", entries.error);
    entries.pageSetup = Find<PageSetupEntry>(library, "KetraPageSetup", entries.error);
    return entries;
}

// A library that failed once is not tried again: the reason stays the same.
const Entries& Loaded() {
    static const Entries entries = [] {
        Entries found = FindAll(nullptr);
        // All three or none: if the process offers only two, the whole set is looked up again in
        // the library, so entries from both sources never mix.
        if (found.print && found.preview && found.pageSetup) return found;
        // Static because the pointers returned below lead into the library it loads and are used
        // long after this lambda ends.
        static LibraryLoader library;
        const LibraryLoader::LoadResult loaded =
            library.Load(SystemLibraryPath("printing"), LibraryLoader::Unmapping::Never);
        if (!loaded) {
            // Drops a partial set found in the process, leaving just the reason.
            found = Entries();
            found.error = loaded.error;
            return found;
        }
        return FindAll(&library);
    }();
    return entries;
}

// The entries, or null after telling the user why there are none.
const Entries* Available() {
    const Entries& entries = Loaded();
    if (entries.print && entries.preview && entries.pageSetup) return &entries;
    Messages().ShowMessage(
        "Drukowanie jest niedostępne: nie można załadować biblioteki drukowania (" +
            (entries.error.empty() ? std::string("printing.so") : entries.error) + ").",
        MessageKind::Error);
    return nullptr;
}

}  // namespace

void PrintingLibrary::Print(QWidget* parent, const PrintJob& job) {
    if (const Entries* entries = Available()) entries->print(parent, &job);
}

void PrintingLibrary::Preview(QWidget* parent, const PrintJob& job) {
    if (const Entries* entries = Available()) entries->preview(parent, &job);
}

void PrintingLibrary::PageSetup(QWidget* parent,
                                const std::function<void(const QString&)>& showHelp) {
    if (const Entries* entries = Available()) entries->pageSetup(parent, &showHelp);
}
