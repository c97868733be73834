/*
 * Carries the tool windows' requests to the editor engine. Editor() hands out the link installed
 * last, or the built-in one when there is none, and the built-in one looks up the engine function
 * it needs at the moment of the call. Opening a file goes to the host first, if one was set. The
 * installed link and the host are kept as plain pointers that nothing here frees, so their owner
 * must keep them alive until they are replaced.
 */
#include "EditorLink.h"

#include "common/TextUtils.h"
#include "platform/HostApplication.h"

#include <dlfcn.h>

#if __has_include("edytor.h")
#include "edytor.h"
#define KETRA_HAVE_EDYTOR_H 1
#endif

namespace {

EditorLink* g_installed = nullptr;
HostApplication* g_host = nullptr;

#ifdef KETRA_HAVE_EDYTOR_H
// The engine is linked into the main program at load time, so its functions are in the global
// scope; binding by name keeps this library loadable (and testable) without it.
template <typename Function>
Function Bind(const char* name, bool report = true) {
    // The search covers what is loaded already and loads nothing itself; the address is not kept,
    // so an engine that appears later is found by the next call.
    void* address = dlsym(RTLD_DEFAULT, name);
    if (!address && report) ShowLibraryError("edytor.so");
    return reinterpret_cast<Function>(address);
}
#endif

class EngineLink : public EditorLink {
public:
    std::string CurrentFileName() override {
#ifdef KETRA_HAVE_EDYTOR_H
        // Asked when the manager opens, possibly before there is an engine: no message then.
        if (auto isEditor = Bind<decltype(&ISEditor)>("ISEditor", false); !isEditor || !isEditor())
            return std::string();
        if (auto call = Bind<decltype(&GetCurrentFileName)>("GetCurrentFileName", false))
            return call();
#endif
        return std::string();
    }
    // The engine is asked only when there is no host or the host has no openDocument; the two
    // never open the same file twice.
    void OpenFile(const std::string& fileName) override {
        if (g_host && g_host->openDocument) {
            (void)g_host->openDocument(fileName);
            return;
        }
#ifdef KETRA_HAVE_EDYTOR_H
        // A file the engine cannot read gets the engine's own message.
        if (auto call = Bind<decltype(&OpenEditFile)>("OpenEditFile")) (void)call(fileName);
#else
        (void)fileName;
        ShowLibraryError("edytor.so");
#endif
    }
    void InsertTag(const std::string& start, const std::string& end) override {
#ifdef KETRA_HAVE_EDYTOR_H
        if (auto call = Bind<decltype(&InsertHTMLTag)>("InsertHTMLTag")) call(start, end);
#else
        (void)start;
        (void)end;
        ShowLibraryError("edytor.so");
#endif
    }
    void Focus() override {
#ifdef KETRA_HAVE_EDYTOR_H
        if (auto call = Bind<decltype(&FocusEditor)>("FocusEditor")) call();
#endif
    }
    void SearchInFolder(const std::string& folder, bool replace) override {
#ifdef KETRA_HAVE_EDYTOR_H
        if (auto call = Bind<decltype(&ExecuteSiteSearch)>("ExecuteSiteSearch")) call(folder, replace);
#else
        (void)folder;
        (void)replace;
#endif
    }
    void CheckLinks(const std::string& folder) override {
#ifdef KETRA_HAVE_EDYTOR_H
        if (auto call = Bind<decltype(&ExecuteLinkCheck)>("ExecuteLinkCheck")) call(folder);
#else
        (void)folder;
#endif
    }
    bool MoveWithLinks(const std::string& from, const std::string& to,
                       const std::string& siteRoot) override {
#ifdef KETRA_HAVE_EDYTOR_H
        // Inside the class the plain name means this method, so the engine's function of the same
        // name needs the leading "::".
        if (auto call = Bind<decltype(&::MoveWithLinks)>("MoveWithLinks"))
            return call(from, to, siteRoot);
#else
        (void)from;
        (void)to;
        (void)siteRoot;
#endif
        return false;
    }
};

}  // namespace

EditorLink& Editor() {
    static EngineLink engine;
    // Chosen anew on each call, so a reference kept from before InstallEditorLink may be the wrong
    // link.
    return g_installed ? *g_installed : engine;
}

// Handing the result back to a second call restores the earlier state; null stands for the
// engine's link in both directions.
EditorLink* InstallEditorLink(EditorLink* link) {
    EditorLink* previous = g_installed;
    g_installed = link;
    return previous;
}

void SetEditorHost(HostApplication* host) {
    g_host = host;
}
