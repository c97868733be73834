#pragma once
// The calling form of every tag dialog function, the same for each dialog library and its
// callers. A dialog function is extern "C", exported under its plain name and found by the
// caller by that name at run time. It takes, in this order:
//   1. the address of the caller's result record (TagDialogRecords.h), which it always fills;
//   2. the main program's host object, adopted for the length of the call (may be null);
//   3. the arguments of the dialog: the document's file name (UTF-8 path, "" for a document
//      never saved), preset field values (Windows-1250, the main program passes them empty),
//      the document (DialogDocument.h), of which the dialog reads only what it needs: most
//      only the page's kind, so a large page is not copied for them.
// Texts and the document are passed by const reference, valid for the call; the callee copies
// what it keeps. No C++ exception leaves
// a dialog function: it reports the failure and returns the empty record.
//
// The pointer types below are what the caller casts the found address to; each library's header
// declares its functions with exactly these forms.

#include "tagdialogs/DialogDocument.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>

struct HostApplication;

extern "C" {

// ExecuteTextPasteDialog.
using TagDialogProc = void (*)(THtmlTagData* result, HostApplication* app);

// ExecuteHRDialog, ExecuteFontDialog, ExecuteBaseFontDialog, ExecuteTableDialog, ExecuteTRDialog,
// ExecuteTDDialog, ExecuteTHDialog, ExecuteFramesetDialog, ExecuteFrameDialog,
// ExecuteIFrameDialog, ExecuteFormDialog.
using DocumentTagDialogProc = void (*)(THtmlTagData* result, HostApplication* app,
                                       const std::string& fileName, const DialogDocument& document);

// ExecuteAnchorDialog (link address, target, label), ExecuteIMGDialog (image file, link
// address, link target).
using ThreeFieldTagDialogProc = void (*)(THtmlTagData* result, HostApplication* app,
                                         const std::string& fileName, const std::string& first,
                                         const std::string& second, const std::string& third,
                                         const DialogDocument& document);

// ExecuteEmbedDialog (source file).
using OneFieldTagDialogProc = void (*)(THtmlTagData* result, HostApplication* app,
                                       const std::string& fileName, const std::string& first,
                                       const DialogDocument& document);

// ExecuteImgPasteDialog of the graph library.
using FileTagDialogProc = void (*)(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName);

// ExecuteBodyEditorDialog.
using BodyEditorDialogProc = void (*)(THtmlBodyTag* result, HostApplication* app,
                                      const std::string& fileName, const DialogDocument& document);

// ExecuteMetaEditorDialog.
using MetaEditorDialogProc = void (*)(THTMLMetaData* result, HostApplication* app,
                                      const std::string& fileName, const DialogDocument& document);

// The editing exports (EditAnchorDialog, EditTableDialog …), one per dialog that composes a start
// tag: tag is the existing start tag as written in the document (from "<" to its ">"). The
// dialog is filled from its attributes; on OK StartTag is that tag with what the user changed
// written into it (byte for byte the same when nothing changed), EndTag stays empty. Cancel
// gives the empty record. Added beside the older functions, whose form stays as it was.
using EditTagDialogProc = void (*)(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const std::string& tag,
                                   const DialogDocument& document);

}  // extern "C"
