// The library's calls for the font, base font, META, BODY and text paste dialogs.

#include "tagdialogs/TagDialogs.h"

#include "TBASEFONT.h"
#include "TEdytorBody.h"
#include "TEdytorMeta2.h"
#include "TInsertTextBlock.h"

#include "platform/HostApplication.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/DialogHost.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

constexpr const char* kLibraryFile = kTagDialogsFile;

// Both font calls share this body and differ only in the kind handed to the dialog.
void RunFontDialog(THtmlTagData* result, HostApplication* app, const DialogDocument& document,
                   FontTagKind kind) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        // Qt aborts the program when a widget is created without a QApplication, so this test must
        // come before the dialog is constructed. The caller then gets the empty record the frame
        // has prepared.
        if (!HasWindows()) return;
        TBASEFONT dialog(kind, document, ParentOf(app));
        // A cancelled dialog leaves out as the frame made it, so the caller sees an empty record
        // and not the values last typed.
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}

}  // namespace

extern "C" void ExecuteFontDialog(THtmlTagData* result, HostApplication* app,
                                  const std::string& /*fileName*/, const DialogDocument& document) {
    RunFontDialog(result, app, document, FontTagKind::Font);
}

extern "C" void ExecuteBaseFontDialog(THtmlTagData* result, HostApplication* app,
                                      const std::string& /*fileName*/,
                                      const DialogDocument& document) {
    RunFontDialog(result, app, document, FontTagKind::BaseFont);
}

extern "C" void ExecuteMetaEditorDialog(THTMLMetaData* result, HostApplication* app,
                                        const std::string& /*fileName*/,
                                        const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THTMLMetaData& out) {
        if (!HasWindows()) return;
        TEdytorMeta2 dialog(ParentOf(app));
        // Filled from the head alone, so the whole text of a large page is not asked for.
        dialog.Fill(MetaFieldsOfDocument(document.Head()));
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}

extern "C" void ExecuteBodyEditorDialog(THtmlBodyTag* result, HostApplication* app,
                                        const std::string& fileName,
                                        const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlBodyTag& out) {
        if (!HasWindows()) return;
        TEdytorBody dialog(fileName, document.Head(), ParentOf(app));
        // Has to come before exec, which does not return until the window is closed.
        dialog.setDocumentKind(document.Kind());
        // Only BodyTag is assigned; whatever else the record holds keeps its empty value.
        if (dialog.exec() == QDialog::Accepted) out.BodyTag = dialog.Result();
    });
}

extern "C" void ExecuteTextPasteDialog(THtmlTagData* result, HostApplication* app) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TInsertTextBlock dialog(ParentOf(app));
        // The clipboard owns this object and may replace it once its content changes, so the text
        // is taken out before exec starts handling events and the pointer is not used after that.
        // It can also be null.
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        // With no text on the clipboard the dialog still opens, just without being filled.
        if (clipboard && clipboard->hasText()) dialog.Fill(clipboard->text());
        if (dialog.exec() == QDialog::Accepted) out.StartTag = dialog.Result();
    });
}
