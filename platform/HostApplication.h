#pragma once
// The main program's application object as the libraries see it: the parent window for their
// modal dialogs, the application title for captions, the help file, and the program's own save.
// A library adopts the host for the length of one call with AdoptedHost, which puts back the one
// it had on every path out of the call.

#include <QString>
#include <functional>
#include <string>

class QWidget;

struct HostApplication {
    QWidget* mainWindow = nullptr;  // parent of modal dialogs; may be null (tests)
    QString title;                  // application title, the caption of message boxes
    QString helpFile;               // HTML help file of the program
    // The program's own Save of the current document (charset conversion included);
    // false when the document was not saved (cancelled or failed).
    std::function<bool()> saveCurrentDocument;
    // The program's own Open of a named file (UTF-8 path), converted from the set the file
    // declares; false when nothing was opened. Libraries that open files (drops on the editor,
    // the resource manager) go through it, so a document is never saved in a set it was not
    // read in.
    std::function<bool(const std::string& fileName)> openDocument;
    // Runs the table wizard plug-in, which opens the table at the caret; set only while the
    // wizard is installed, so F2 on a table offers it only then.
    std::function<void()> openTableWizard;
};

// The host adopted by the running call, or nullptr outside any call.
HostApplication* CurrentHost();

class AdoptedHost {
public:
    explicit AdoptedHost(HostApplication* host);
    ~AdoptedHost();
    AdoptedHost(const AdoptedHost&) = delete;
    AdoptedHost& operator=(const AdoptedHost&) = delete;

private:
    HostApplication* previous_;
};
