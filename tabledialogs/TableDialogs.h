#pragma once
// The exports of the table tag dialog library (System/tabledialogs.so), in the calling form of
// tagdialogs/TagDialogCalls.h: the document's file name is the base of relative links, the
// page's kind is the one part of the document read. Each composes a new start tag and its end tag;
// the caller wraps the selection in them.

#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>
#include <type_traits>

struct HostApplication;

#define KETRA_TABLEDIALOGS_API __attribute__((visibility("default")))

extern "C" {

// "Nowa tabela <TABLE>".
KETRA_TABLEDIALOGS_API void ExecuteTableDialog(THtmlTagData* result, HostApplication* app,
                                               const std::string& fileName,
                                               const DialogDocument& document);
// "Nowy wiersz <TR>".
KETRA_TABLEDIALOGS_API void ExecuteTRDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const DialogDocument& document);
// "Nowa komórka <TD>".
KETRA_TABLEDIALOGS_API void ExecuteTDDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const DialogDocument& document);
// "Nowa komórka <TH>": the cell window for a header cell.
KETRA_TABLEDIALOGS_API void ExecuteTHDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const DialogDocument& document);

// Editing the start tag under the caret (the form EditTagDialogProc): the same windows, filled
// from the tag's attributes; only what the user changed is written into the tag.
KETRA_TABLEDIALOGS_API void EditTableDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName, const std::string& tag,
                                            const DialogDocument& document);
KETRA_TABLEDIALOGS_API void EditTRDialog(THtmlTagData* result, HostApplication* app,
                                         const std::string& fileName, const std::string& tag,
                                         const DialogDocument& document);
KETRA_TABLEDIALOGS_API void EditTDDialog(THtmlTagData* result, HostApplication* app,
                                         const std::string& fileName, const std::string& tag,
                                         const DialogDocument& document);
KETRA_TABLEDIALOGS_API void EditTHDialog(THtmlTagData* result, HostApplication* app,
                                         const std::string& fileName, const std::string& tag,
                                         const DialogDocument& document);

}  // extern "C"

static_assert(std::is_same_v<decltype(&ExecuteTableDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTRDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTDDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTHDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditTableDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditTRDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditTDDialog), EditTagDialogProc>);
static_assert(std::is_same_v<decltype(&EditTHDialog), EditTagDialogProc>);
