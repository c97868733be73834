#pragma once
// The browser preview of the current document: which program gets the temporary file and how.

#include <QString>
#include <QStringList>

#include <string>

struct BrowserLaunch {
    bool systemHandler = false;  // open the file with the desktop's handler
    QString program;             // otherwise: run this program ...
    QStringList arguments;       // ... with these arguments
    QString workingFolder;
};

// browser is the stored "DefaultLocation": exactly "SYSTEM" means the desktop's handler, any
// other text is the program to run, unchanged, with "file://" + the file as its one argument.
BrowserLaunch PlanBrowserPreview(const std::string& temporaryFile, const std::string& browser,
                                 const std::string& workingFolder);

// Starts what the plan says, never through a shell. False when it could not be started.
[[nodiscard]] bool LaunchBrowser(const BrowserLaunch& launch);
