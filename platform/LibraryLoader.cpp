/*
 * Keeps one dlopen handle with one owner: a load closes the previous library first, a move empties
 * its source, and the destructor closes what is left. An empty path_ goes with a null handle_.
 * Addresses from FindSymbol must not be used after Unload unless the library was loaded with
 * Unmapping::Never.
 */
#include "platform/LibraryLoader.h"

#include "common/TextUtils.h"

#include <dlfcn.h>
#include <utility>

namespace {

std::string LoaderError(const char* fallback) {
    // dlerror gives its text once and then forgets it, so the text is copied here, before another
    // dl call.
    const char* text = ::dlerror();
    return text ? std::string(text) : std::string(fallback);
}

}  // namespace

LibraryLoader::~LibraryLoader() {
    Unload();
}

LibraryLoader::LibraryLoader(LibraryLoader&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)) {
    // A moved-from string may keep its text; cleared so that Path() agrees with the null handle.
    other.path_.clear();
}

LibraryLoader& LibraryLoader::operator=(LibraryLoader&& other) noexcept {
    // Without this test a self-assignment would close the very library it is to keep.
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

LibraryLoader::LoadResult LibraryLoader::Load(const std::string& path, Unmapping unmapping) {
    Unload();
    LoadResult result;
    if (path.empty()) {
        result.error = "no library file named";
        return result;
    }
    // dlopen searches the system's folders for a bare name; we always mean a file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    ::dlerror();
    const int keep = unmapping == Unmapping::Never ? RTLD_NODELETE : 0;
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | keep);
    if (!handle_) {
        result.error = LoaderError("the library could not be loaded");
        return result;
    }
    // Kept as given: "a.so" is opened as "./a.so", but Path() returns "a.so".
    path_ = path;
    result.ok = true;
    return result;
}

void LibraryLoader::Unload() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

LibraryLoader::SymbolResult LibraryLoader::FindSymbol(const std::string& name) const {
    SymbolResult result;
    if (!handle_) {
        result.error = "no library loaded";
        return result;
    }
    ::dlerror();
    result.address = ::dlsym(handle_, name.c_str());
    // A symbol can exist with a null address; dlerror then has no text and the fallback is used.
    if (!result.address) result.error = LoaderError("the symbol has no address");
    return result;
}

std::string SystemLibraryPath(const std::string& name) {
    return ProgramFolder() + "/System/" + name + ".so";
}
