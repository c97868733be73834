#pragma once
// The exports of the frame tag dialog library (System/framedialogs.so), in the calling form of
// tagdialogs/TagDialogCalls.h: the document's file name is the base of relative links, the
// page's kind is the one part of the document read. Each composes a new tag from its empty form.

#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>
#include <type_traits>

struct HostApplication;

#define KETRA_FRAMEDIALOGS_API __attribute__((visibility("default")))

extern "C" {

// "Edytor <FRAMESET>".
KETRA_FRAMEDIALOGS_API void ExecuteFramesetDialog(THtmlTagData* result, HostApplication* app,
                                                  const std::string& fileName,
                                                  const DialogDocument& document);
// "Nowa ramka <FRAME>".
KETRA_FRAMEDIALOGS_API void ExecuteFrameDialog(THtmlTagData* result, HostApplication* app,
                                               const std::string& fileName,
                                               const DialogDocument& document);
// "Edytor <IFRAME>".
KETRA_FRAMEDIALOGS_API void ExecuteIFrameDialog(THtmlTagData* result, HostApplication* app,
                                                const std::string& fileName,
                                                const DialogDocument& document);

// Editing the start tag under the caret (the form EditTagDialogProc): the same windows, filled
// from the tag's attributes; only what the user changed is written into the tag.
KETRA_FRAMEDIALOGS_API void EditFramesetDialog(THtmlTagData* result, HostApplication* app,
                                               const std::string& fileName, const std::string& tag,
                                               const DialogDocument& document);
KETRA_FRAMEDIALOGS_API void EditFrameDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName, const std::string& tag,
                                            const DialogDocument& document);
KETRA_FRAMEDIALOGS_API void EditIFrameDialog(THtmlTagData* result, HostApplication* app,
                                             const std::string& fileName, const std::string& tag,
                                             const DialogDocument& document);

}  // extern "C"

static_assert(std::is_same_v<decltype(&ExecuteFramesetDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteFrameDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteIFrameDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditFramesetDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditFrameDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditIFrameDialog), EditTagDialogProc>);
