#pragma once
// One dynamically loaded library: load by path, find functions by name, unload. The library is
// loaded with every symbol bound at once (a library with an unresolved symbol fails to load
// rather than fail later in a call) and its symbols kept local, so two libraries exporting the
// same function names do not see each other's. Unloaded at the latest by the destructor.
//
// Failures come back as results carrying the loader's own text; nothing throws.

#include <string>
#include <type_traits>

class LibraryLoader {
public:
    struct LoadResult {
        bool ok = false;
        std::string error;  // the dynamic loader's text when !ok
        explicit operator bool() const { return ok; }
    };
    struct SymbolResult {
        void* address = nullptr;
        std::string error;  // the dynamic loader's text when address is null
        explicit operator bool() const { return address != nullptr; }
    };

    LibraryLoader() = default;
    ~LibraryLoader();
    LibraryLoader(LibraryLoader&& other) noexcept;
    LibraryLoader& operator=(LibraryLoader&& other) noexcept;
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;

    // Whether unloading also removes the library's code from the process. Plug-ins keep theirs,
    // so a timer or a deferred deletion they leave behind finds its code still there.
    enum class Unmapping { OnUnload, Never };

    // Unloads what was loaded before. A path without "/" names a file in the current folder,
    // never one found on the system's library search path.
    [[nodiscard]] LoadResult Load(const std::string& path,
                                  Unmapping unmapping = Unmapping::OnUnload);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }

    [[nodiscard]] SymbolResult FindSymbol(const std::string& name) const;
    // The function of that name as a pointer of type Function, or nullptr (the error text goes
    // to *error when given).
    template <typename Function>
    [[nodiscard]] Function FindFunction(const std::string& name,
                                        std::string* error = nullptr) const {
        static_assert(
            std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>,
            "FindFunction needs a function pointer type");
        SymbolResult symbol = FindSymbol(name);
        if (!symbol && error) *error = symbol.error;
        return reinterpret_cast<Function>(symbol.address);
    }

private:
    void* handle_ = nullptr;
    std::string path_;
};

// ProgramFolder() + "/System/" + name + ".so": the file of one of the product's libraries.
std::string SystemLibraryPath(const std::string& name);
