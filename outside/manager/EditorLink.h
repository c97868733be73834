#pragma once
// The few editor calls the tool windows make, behind an interface so tests can stand in for the
// engine. The engine's own link is used unless another one is installed.

#include <string>

class EditorLink {
public:
    virtual ~EditorLink() = default;
    // Name of the current document, "" when no edit window exists.
    virtual std::string CurrentFileName() = 0;
    // Opens the file (UTF-8 path) in a new edit window, through the program's Open when there is
    // a program.
    virtual void OpenFile(const std::string& fileName) = 0;
    // Puts start before and end after the selection of the current edit window (Windows-1250).
    virtual void InsertTag(const std::string& start, const std::string& end) = 0;
    // Gives the keyboard back to the current edit window.
    virtual void Focus() = 0;
    // Work on a site folder in the editor window: search or replace in its files, link check.
    virtual void SearchInFolder(const std::string& folder, bool replace) {
        (void)folder;
        (void)replace;
    }
    virtual void CheckLinks(const std::string& folder) { (void)folder; }
    // Renames or moves a file or folder, offering to mend the site's links; false when nothing
    // was moved.
    virtual bool MoveWithLinks(const std::string& from, const std::string& to,
                               const std::string& siteRoot) {
        (void)from;
        (void)to;
        (void)siteRoot;
        return false;
    }
};

struct HostApplication;

// The installed link, or the engine's.
EditorLink& Editor();
// The program the engine's link opens files through (its own Open converts from the set a file
// declares); nullptr: the engine opens files as they are.
void SetEditorHost(HostApplication* host);
// Installs a link (nullptr: the engine's again); returns the one installed before.
EditorLink* InstallEditorLink(EditorLink* link);
