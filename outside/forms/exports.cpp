// The library's call as the main program makes it.

#include "forms.h"

#include "TFORM.h"

#include "platform/HostApplication.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagEditing.h"

#include <QApplication>

extern "C" void ExecuteFormDialog(THtmlTagData* result, HostApplication* app,
                                  const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame("forms.so", result, app, [&](THtmlTagData& out) {
        // A dialog needs a QApplication: with no application object, or only a QCoreApplication,
        // the cast gives null and out stays as it came.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        TFORM dialog(fileName, document, app ? app->mainWindow : nullptr);
        // Cancelling leaves out untouched; Result() must be read here because the dialog ends with
        // this lambda.
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}

extern "C" void EditFormDialog(THtmlTagData* result, HostApplication* app,
                               const std::string& fileName, const std::string& tag,
                               const DialogDocument& document) {
    RunDialogFrame("forms.so", result, app, [&](THtmlTagData& out) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        TFORM dialog(fileName, document, app ? app->mainWindow : nullptr);
        // The fields must hold the tag's values before RunTagEdit gets the dialog.
        dialog.Fill(tag);
        RunTagEdit(dialog, tag, out);
    });
}
