#pragma once
// The form dialog (System/forms.so), loaded by name for one command and unloaded after it: a
// FORM element composed from its fields, the start tag in StartTag and "</form>" in EndTag;
// the empty record when cancelled or on a failure. Calling form of tagdialogs/TagDialogCalls.h.

#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>
#include <type_traits>

struct HostApplication;

extern "C" {

// fileName: the document's UTF-8 path (the action's browse button makes the link relative to
// its folder); document: the whole text, whose frame names the target list offers.
__attribute__((visibility("default"))) void ExecuteFormDialog(THtmlTagData* result,
                                                              HostApplication* app,
                                                              const std::string& fileName,
                                                              const DialogDocument& document);

// Editing the FORM start tag under the caret (the form EditTagDialogProc): the window filled
// from the tag's attributes; only what the user changed is written into the tag.
__attribute__((visibility("default"))) void EditFormDialog(THtmlTagData* result,
                                                           HostApplication* app,
                                                           const std::string& fileName,
                                                           const std::string& tag,
                                                           const DialogDocument& document);

}  // extern "C"

static_assert(std::is_same_v<decltype(&ExecuteFormDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditFormDialog), EditTagDialogProc>);
