#pragma once
// The exports of the table tag dialog library (System/tabledialogs.so), in the calling form of
// tagdialogs/TagDialogCalls.h: the document's file name is the base of relative links, the
// document text is accepted and not used. Each composes a new start tag and its end tag; the
// caller wraps the selection in them.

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
                                               const std::string& document);
// "Nowy wiersz <TR>".
KETRA_TABLEDIALOGS_API void ExecuteTRDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const std::string& document);
// "Nowa komórka <TD>".
KETRA_TABLEDIALOGS_API void ExecuteTDDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const std::string& document);
// "Nowa komórka <TH>": the cell window for a header cell.
KETRA_TABLEDIALOGS_API void ExecuteTHDialog(THtmlTagData* result, HostApplication* app,
                                            const std::string& fileName,
                                            const std::string& document);

}  // extern "C"

static_assert(std::is_same_v<decltype(&ExecuteTableDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTRDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTDDialog), DocumentTagDialogProc>);
static_assert(std::is_same_v<decltype(&ExecuteTHDialog), DocumentTagDialogProc>);
