#pragma once
// The exports of the tag dialog library (System/tagdialogs.so), in the calling form of
// TagDialogCalls.h. Each dialog's unit defines its function; a function whose dialog has not
// been built is not exported, and the main program then reports the library error for its
// command. initTagDialogsLibrary is imported by the main program at link time.

#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>
#include <type_traits>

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
                                              const std::string& document);
// Image: preset image file, link address and link target.
KETRA_TAGDIALOGS_API void ExecuteIMGDialog(THtmlTagData* result, HostApplication* app,
                                           const std::string& fileName,
                                           const std::string& imageFile,
                                           const std::string& linkAddress,
                                           const std::string& linkTarget,
                                           const std::string& document);
KETRA_TAGDIALOGS_API void ExecuteHRDialog(THtmlTagData* result, HostApplication* app);
// Multimedia object: preset source file.
KETRA_TAGDIALOGS_API void ExecuteEmbedDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName,
                                             const std::string& sourceFile,
                                             const std::string& document);
KETRA_TAGDIALOGS_API void ExecuteFontDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const std::string& document);
KETRA_TAGDIALOGS_API void ExecuteBaseFontDialog(THtmlTagData* result, HostApplication* app,
                                                const std::string& fileName,
                                                const std::string& document);
KETRA_TAGDIALOGS_API void ExecuteMetaEditorDialog(THTMLMetaData* result, HostApplication* app,
                                                  const std::string& fileName,
                                                  const std::string& document);
// Only BodyTag is written.
KETRA_TAGDIALOGS_API void ExecuteBodyEditorDialog(THtmlBodyTag* result, HostApplication* app,
                                                  const std::string& fileName,
                                                  const std::string& document);
// Only StartTag is used.
KETRA_TAGDIALOGS_API void ExecuteTextPasteDialog(THtmlTagData* result, HostApplication* app);

}  // extern "C"

// The declarations above keep the forms the callers cast the found addresses to.
static_assert(std::is_same_v<decltype(&ExecuteAnchorDialog), ThreeFieldTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteIMGDialog), ThreeFieldTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteHRDialog), TagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteEmbedDialog), OneFieldTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteFontDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteBaseFontDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteMetaEditorDialog), MetaEditorDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteBodyEditorDialog), BodyEditorDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTextPasteDialog), TagDialogProc>);
