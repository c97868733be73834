// The library's call as the main program makes it.

#include "graph.h"

#include "TImgPaste.h"

#include "common/MessageBoxes.h"
#include "platform/HostApplication.h"
#include "tagdialogs/DialogFrame.h"

#include <QApplication>
#include <QClipboard>

// Takes the picture from the clipboard before building the dialog, so without one the user gets
// only a message. The record is filled only when the dialog is accepted.
extern "C" void ExecuteImgPasteDialog(THtmlTagData* result, HostApplication* app,
                                      const std::string& fileName) {
    RunDialogFrame("graph.so", result, app, [&](THtmlTagData& out) {
        // The clipboard and widgets need a running QApplication; a missing or non-GUI application
        // ends the call here.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        const QImage picture = QGuiApplication::clipboard()->image();
        if (picture.isNull()) {
            Messages().ShowMessage("Schowek nie zawiera rysunku.", MessageKind::Information);
            return;
        }
        TImgPaste dialog(picture, fileName, app ? app->mainWindow : nullptr);
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}
