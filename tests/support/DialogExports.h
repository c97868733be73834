#pragma once
// Calls a dialog function of a library as the main program does and answers its window by
// pressing one of its buttons (Qt Widgets tests only).

#include "platform/HostApplication.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogCalls.h"
#include "tests/support/NextDialog.h"

#include <QPushButton>

#include <string>

// button: the objectName, "OK" or "Cancel". The window's caption goes to *caption when given.
inline THtmlTagData RunDocumentDialog(DocumentTagDialogProc function, const char* button,
                                      QString* caption = nullptr,
                                      const std::string& fileName = "/site/index.html") {
    OnNextDialog([=](QDialog* dialog) {
        if (caption) *caption = dialog->windowTitle();
        if (auto* pressed = dialog->findChild<QPushButton*>(QString::fromLatin1(button)))
            pressed->click();
        else
            dialog->reject();
    });
    THtmlTagData result{"old", "old"};
    HostApplication host;
    function(&result, &host, fileName, DocumentText("<html></html>"));
    return result;
}
