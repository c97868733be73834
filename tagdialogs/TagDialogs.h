#pragma once
// The exports of the tag dialog library (System/tagdialogs.so), in the calling form of
// TagDialogCalls.h. Each dialog's unit defines its function; a function whose dialog has not
// been built is not exported, and the main program then reports the library error for its
// command. initTagDialogsLibrary is imported by the main program at link time.

#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>
#include <type_traits>

// The library's file, as its messages name it.
inline constexpr const char* kTagDialogsFile = "tagdialogs.so";

struct HostApplication;

#define KETRA_TAGDIALOGS_API __attribute__((visibility("default")))

extern "C" {

// Does nothing: the main program calls it once so that the library is loaded with it and stays
// loaded for the whole run.
KETRA_TAGDIALOGS_API void initTagDialogsLibrary();

// Link: preset link address, target and label.
KETRA_TAGDIALOGS_API void ExecuteAnchorDialog(THtmlTagData* result, HostApplication* app,
                                              const std::string& fileName, const std::string& link,
                                              const std::string& target, const std::string& label,
                                              const DialogDocument& document);
// Image: preset image file, link address and link target.
KETRA_TAGDIALOGS_API void ExecuteIMGDialog(THtmlTagData* result, HostApplication* app,
                                           const std::string& fileName,
                                           const std::string& imageFile,
                                           const std::string& linkAddress,
                                           const std::string& linkTarget,
                                           const DialogDocument& document);
KETRA_TAGDIALOGS_API void ExecuteHRDialog(THtmlTagData* result, HostApplication* app,
                                          const std::string& fileName,
                                          const DialogDocument& document);
// Multimedia object: preset source file.
KETRA_TAGDIALOGS_API void ExecuteEmbedDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName,
                                             const std::string& sourceFile,
                                             const DialogDocument& document);
KETRA_TAGDIALOGS_API void ExecuteFontDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const DialogDocument& document);
KETRA_TAGDIALOGS_API void ExecuteBaseFontDialog(THtmlTagData* result, HostApplication* app,
                                                const std::string& fileName,
                                                const DialogDocument& document);
KETRA_TAGDIALOGS_API void ExecuteMetaEditorDialog(THTMLMetaData* result, HostApplication* app,
                                                  const std::string& fileName,
                                                  const DialogDocument& document);
// Only BodyTag is written.
KETRA_TAGDIALOGS_API void ExecuteBodyEditorDialog(THtmlBodyTag* result, HostApplication* app,
                                                  const std::string& fileName,
                                                  const DialogDocument& document);
// Only StartTag is used.
KETRA_TAGDIALOGS_API void ExecuteTextPasteDialog(THtmlTagData* result, HostApplication* app);
// "Pole formularza": an INPUT element with the HTML5 input types and checks.
KETRA_TAGDIALOGS_API void ExecuteInputDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName,
                                             const DialogDocument& document);
// "Wideo" and "Dźwięk": HTML5 VIDEO and AUDIO elements with their SOURCE and TRACK elements.
KETRA_TAGDIALOGS_API void ExecuteVideoDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName,
                                             const DialogDocument& document);
KETRA_TAGDIALOGS_API void ExecuteAudioDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName,
                                             const DialogDocument& document);

// Editing the start tag under the caret (the form EditTagDialogProc): the dialog above filled
// from the tag's attributes; only what the user changed is written into the tag. The image
// dialog edits the IMG tag alone (its link fields are off).
KETRA_TAGDIALOGS_API void EditAnchorDialog(THtmlTagData* result, HostApplication* app,
                                           const std::string& fileName, const std::string& tag,
                                           const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditIMGDialog(THtmlTagData* result, HostApplication* app,
                                        const std::string& fileName, const std::string& tag,
                                        const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditHRDialog(THtmlTagData* result, HostApplication* app,
                                       const std::string& fileName, const std::string& tag,
                                       const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditEmbedDialog(THtmlTagData* result, HostApplication* app,
                                          const std::string& fileName, const std::string& tag,
                                          const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditFontDialog(THtmlTagData* result, HostApplication* app,
                                         const std::string& fileName, const std::string& tag,
                                         const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditBaseFontDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName, const std::string& tag,
                                             const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditInputDialog(THtmlTagData* result, HostApplication* app,
                                          const std::string& fileName, const std::string& tag,
                                          const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditVideoDialog(THtmlTagData* result, HostApplication* app,
                                          const std::string& fileName, const std::string& tag,
                                          const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditAudioDialog(THtmlTagData* result, HostApplication* app,
                                          const std::string& fileName, const std::string& tag,
                                          const DialogDocument& document);
KETRA_TAGDIALOGS_API void EditBodyDialog(THtmlTagData* result, HostApplication* app,
                                         const std::string& fileName, const std::string& tag,
                                         const DialogDocument& document);

// The file location corrector: offers to copy or move a file the user has just linked from
// outside the document's folder into a folder below it. *result becomes the new path (UTF-8)
// after a completed copy or move, otherwise the source path; a document never saved (no folder
// in its name) gets the source path back without a window. The table dialog library links this
// function at load time.
KETRA_TAGDIALOGS_API void CorectFileLocation(std::string* result, HostApplication* app,
                                             const std::string& documentFileName,
                                             const std::string& sourcePath);

// The progress window offered to the product's outside libraries: shown (created when needed)
// with a message, updated with a message and a position 0 ... 100 (repainted at once), hidden
// and destroyed. Messages are Windows-1250, at most 255 characters are shown. Updating or hiding
// while no window is shown does nothing.
KETRA_TAGDIALOGS_API void ShowProgressDialog(HostApplication* app, const std::string& message);
KETRA_TAGDIALOGS_API void UpdateProgressDialog(const std::string& message, int position);
KETRA_TAGDIALOGS_API void HideProgressDialog();

}  // extern "C"

using CorectFileLocationProc = void (*)(std::string* result, HostApplication* app,
                                        const std::string& documentFileName,
                                        const std::string& sourcePath);
static_assert(std::is_same_v<decltype(&CorectFileLocation), CorectFileLocationProc>);

// The declarations above keep the forms the callers cast the found addresses to.
static_assert(std::is_same_v<decltype(&ExecuteAnchorDialog), ThreeFieldTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteIMGDialog), ThreeFieldTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteHRDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteEmbedDialog), OneFieldTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteFontDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteBaseFontDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteMetaEditorDialog), MetaEditorDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteBodyEditorDialog), BodyEditorDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTextPasteDialog), TagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteVideoDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteInputDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteAudioDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditAnchorDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditIMGDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditHRDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditEmbedDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditFontDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditBaseFontDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditBodyDialog), EditTagDialogProc>);
