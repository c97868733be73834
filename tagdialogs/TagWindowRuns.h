#pragma once
// The two ways a dialog library's export runs a tag window, inside the dialog frame
// (DialogFrame.h): a new tag from the empty form, or an existing start tag edited in the window
// filled from it (TagEditing.h). make() builds the window (a std::unique_ptr of it), so an export
// names only its window and what that window is given.

#include "tagdialogs/DialogDocument.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagEditing.h"

#include <QDialog>

#include <string>

template <typename MakeWindow>
void RunNewTag(const char* libraryFile, THtmlTagData* result, HostApplication* app,
               const DialogDocument& document, MakeWindow make) {
    RunDialogFrame(libraryFile, result, app, [&](THtmlTagData& out) {
        const auto dialog = make();
        dialog->setDocument(document);
        if (dialog->exec() == QDialog::Accepted) out = dialog->Result();
    });
}

template <typename MakeWindow>
void RunFilledTagEdit(const char* libraryFile, THtmlTagData* result, HostApplication* app,
                      const std::string& tag, const DialogDocument& document, MakeWindow make) {
    RunDialogFrame(libraryFile, result, app, [&](THtmlTagData& out) {
        const auto dialog = make();
        dialog->setDocument(document);
        dialog->FillFrom(tag);
        RunTagEdit(*dialog, tag, out);
    });
}
