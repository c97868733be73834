/*
 * Runs one dialog out of a library and puts its result into the document. RunLibraryCommand loads
 * the library and looks up the function, then CallDialog calls it with the arguments its form asks
 * for. Simple forms end in a tag pair inserted at the caret, while the body and META editors go
 * through HeadCommands. The library is unloaded on every path, and before the editor is changed.
 */
#include "commands/LibraryCommand.h"

#include "commands/CommandContext.h"
#include "commands/EditorCalls.h"
#include "commands/EditorDocument.h"
#include "commands/HeadCommands.h"
#include "commands/LibraryDialog.h"
#include "common/TextUtils.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/TagDialogCalls.h"

#include <string>

namespace {

void InsertTagResult(const THtmlTagData& result, EditorCalls& editor) {
    // One filled side is enough, for a tag without an end tag; with both empty nothing reaches the
    // editor.
    if (!result.StartTag.empty() || !result.EndTag.empty())
        editor.InsertHTMLTag(result.StartTag, result.EndTag);
}

// Calls the function in its form and applies its result. The library is still loaded; the
// result records are ours, so they outlive it.
void CallDialog(void* address, DialogForm form, CommandContext& context, LibraryLoader& library) {
    EditorCalls& editor = context.editor;
    HostApplication* app = &context.host;
    const std::string empty;
    // Read of the editor only as far as the dialog reads it.
    const EditorDocument document(editor);
    THtmlTagData tag;
    // The address carries no type, so the form alone decides the signature of the call. A form
    // that doesn't match the library's function still compiles, and the call is then undefined
    // behaviour.
    switch (form) {
        case DialogForm::HostOnly:
            reinterpret_cast<TagDialogProc>(address)(&tag, app);
            break;
        case DialogForm::Document:
            reinterpret_cast<DocumentTagDialogProc>(address)(&tag, app, editor.GetCurrentFileName(),
                                                             document);
            break;
        case DialogForm::ThreeFields:
            reinterpret_cast<ThreeFieldTagDialogProc>(address)(
                &tag, app, editor.GetCurrentFileName(), empty, empty, empty, document);
            break;
        case DialogForm::OneField:
            reinterpret_cast<OneFieldTagDialogProc>(address)(&tag, app, editor.GetCurrentFileName(),
                                                             empty, document);
            break;
        case DialogForm::FileName:
            reinterpret_cast<FileTagDialogProc>(address)(&tag, app, editor.GetCurrentFileName());
            break;
        case DialogForm::BodyEditor: {
            THtmlBodyTag body;
            reinterpret_cast<BodyEditorDialogProc>(address)(&body, app, editor.GetCurrentFileName(),
                                                            document);
            // This case and the META one return from inside the switch, so each unloads for itself
            // instead of reaching the shared ending.
            library.Unload();
            // The body tag lies in the head part: its place there is its place in the text.
            ApplyBodyTag(body.BodyTag, document.Head(), editor);
            return;
        }
        case DialogForm::MetaEditor: {
            THTMLMetaData meta;
            reinterpret_cast<MetaEditorDialogProc>(address)(&meta, app, editor.GetCurrentFileName(),
                                                            document);
            library.Unload();
            if (meta.Accepted == 0) return;
            // One copy serves as the base of the edit, the comparison and the replacement, since
            // ReplaceKeepingCaret takes its positions from it.
            const std::string text = editor.GetEditedBuffor();
            const std::string edited = ApplyMetaData(text, meta);
            // Nothing changed: no rewrite, no undo step, the document stays unmodified.
            if (edited != text) ReplaceKeepingCaret(editor, text, edited);
            return;
        }
    }
    library.Unload();
    InsertTagResult(tag, editor);
}

}  // namespace

void RunLibraryCommand(const LibraryDialog& dialog, CommandContext& context) {
    // Checked before anything is loaded: without an edit window the command does nothing, and no
    // error is shown.
    if (!context.editor.ISEditor()) return;
    LibraryLoader library;
    if (!library.Load(WithBackslash(context.systemFolder) + dialog.library)) {
        ShowLibraryError(dialog.library);
        return;
    }
    const LibraryLoader::SymbolResult function = library.FindSymbol(dialog.function);
    if (!function) {
        library.Unload();
        ShowLibraryError(dialog.library);
        return;
    }
    // CallDialog takes over the unloading, so nothing may use the address after this call.
    CallDialog(function.address, dialog.form, context, library);
}
