#pragma once
// The picture paste dialog (System/graph.so), loaded by name for one command and unloaded after
// it. The clipboard's picture is saved as a PNG file the user names (proposed beside the
// document as "obrazek1.png", "obrazek2.png" ...) and comes back as an IMG tag in StartTag with
// SRC relative to the document's folder, WIDTH and HEIGHT; EndTag stays empty. Cancelled, an
// empty clipboard or a failure give the empty record. Calling form of tagdialogs/TagDialogCalls.h.

#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>
#include <type_traits>

struct HostApplication;

extern "C" {

// fileName: the document's UTF-8 path; without a folder (a document never saved) the dialog
// asks for the folder of the picture.
__attribute__((visibility("default"))) void ExecuteImgPasteDialog(THtmlTagData* result,
                                                                  HostApplication* app,
                                                                  const std::string& fileName);

}  // extern "C"

static_assert(std::is_same_v<decltype(&ExecuteImgPasteDialog), FileTagDialogProc>);
