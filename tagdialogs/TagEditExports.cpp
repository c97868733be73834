// The library's calls for editing an existing start tag in its dialog (EditTagDialogProc).

#include "tagdialogs/TagDialogs.h"

#include "TBASEFONT.h"
#include "TEdytorBody.h"

#include "platform/HostApplication.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/DialogHost.h"
#include "tagdialogs/Anchor1.h"
#include "tagdialogs/EMBED1.h"
#include "tagdialogs/HR1.h"
#include "tagdialogs/IMG1.h"
#include "tagdialogs/TagEditing.h"

#include <QApplication>

namespace {

constexpr const char* kLibraryFile = kTagDialogsFile;

// Shared body of the FONT and BASEFONT edits, with kind choosing between them. The document goes
// in through the constructor, so there is no separate setDocument call before the tag is read.
void EditFont(THtmlTagData* result, HostApplication* app, const std::string& tag,
              const DialogDocument& document, FontTagKind kind) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        // Without windows the lambda returns before a dialog is created, and out stays as the
        // frame passed it in.
        if (!HasWindows()) return;
        TBASEFONT dialog(kind, document, ParentOf(app));
        dialog.Fill(ReadFontFields(dialog.readForDocument(tag)));
        // RunTagEdit takes the dialog's composed tag as its reference before showing the window,
        // so Fill has to come first: a value filled in later would count as the user's change.
        RunTagEdit(dialog, tag, out);
    });
}

}  // namespace

extern "C" void EditAnchorDialog(THtmlTagData* result, HostApplication* app,
                                 const std::string& fileName, const std::string& tag,
                                 const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TAnchor dialog(fileName, document, ParentOf(app));
        // The link fields are read from the tag exactly as written in the document.
        dialog.Fill(ReadAnchorFields(tag));
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditIMGDialog(THtmlTagData* result, HostApplication* app,
                              const std::string& fileName, const std::string& tag,
                              const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TIMG dialog(fileName, document, ParentOf(app));
        // Two later steps depend on this call: updateForDocument may enable fields, so the link
        // fields are switched off after it, and readForDocument converts the tag by the kind
        // stored here.
        dialog.setDocument(document);
        // The link around a picture is an A tag of its own: here only the IMG tag is replaced.
        for (const char* name : {"Link", "LinkBrowse", "Target"})
            if (auto* field = dialog.findChild<QWidget*>(QString::fromLatin1(name)))
                field->setEnabled(false);
        dialog.Fill(ReadIMGFields(dialog.readForDocument(tag)));
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditHRDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& /*fileName*/, const std::string& tag,
                             const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        THR dialog(ParentOf(app));
        // The constructor is not given the document, so the page kind comes from this call.
        // Without it readForDocument would return an HTML5 tag unconverted, and RunTagEdit would
        // leave out its HTML5 step.
        dialog.setDocument(document);
        dialog.Fill(ReadHRFields(dialog.readForDocument(tag)));
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditEmbedDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TEMBED dialog(fileName, ParentOf(app));
        // Needed before the fields are read, as in the HR edit, since this constructor gets the
        // file name but not the document.
        dialog.setDocument(document);
        dialog.Fill(ReadEmbedFields(dialog.readForDocument(tag)));
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditFontDialog(THtmlTagData* result, HostApplication* app,
                               const std::string& /*fileName*/, const std::string& tag,
                               const DialogDocument& document) {
    EditFont(result, app, tag, document, FontTagKind::Font);
}

extern "C" void EditBaseFontDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& /*fileName*/, const std::string& tag,
                                   const DialogDocument& document) {
    EditFont(result, app, tag, document, FontTagKind::BaseFont);
}

// The BODY editor already edits its tag in place; it is given this tag instead of the
// document's first one.
extern "C" void EditBodyDialog(THtmlTagData* result, HostApplication* app,
                               const std::string& fileName, const std::string& tag,
                               const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TEdytorBody dialog(fileName, tag, ParentOf(app));
        dialog.setDocumentKind(document.Kind());
        // RunTagEdit is not used here, so the caption is changed directly: a title starting with
        // "Nowy " loses that word, its next letter becomes a capital and " (edycja)" is added.
        dialog.setWindowTitle(EditCaption(dialog.windowTitle()));
        // The editor's result is taken as the whole new tag, without MergeEditedTag. On cancel
        // StartTag is not assigned.
        if (dialog.exec() == QDialog::Accepted) out.StartTag = dialog.Result();
    });
}
