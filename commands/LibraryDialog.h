#pragma once
// A dialog function of one of the dialog libraries, as a command calls it.

// Which arguments the function takes after the result record and the host, and which record it
// fills (the forms of tagdialogs/TagDialogCalls.h).
enum class DialogForm {
    HostOnly,     // (result, app)
    Document,     // (result, app, file name, document)
    ThreeFields,  // (result, app, file name, "", "", "", document)
    OneField,     // (result, app, file name, "", document)
    FileName,     // (result, app, file name)
    BodyEditor,   // THtmlBodyTag (result, app, file name, document)
    MetaEditor,   // THTMLMetaData (result, app, file name, document)
};

// The dialog libraries, in the program folder's System/.
inline constexpr const char* kTagDialogsLibrary = "tagdialogs.so";
inline constexpr const char* kTableDialogsLibrary = "tabledialogs.so";
inline constexpr const char* kFrameDialogsLibrary = "framedialogs.so";
inline constexpr const char* kFormsLibrary = "forms.so";
inline constexpr const char* kGraphLibrary = "graph.so";

struct LibraryDialog {
    const char* library;   // file in the System folder, "tagdialogs.so"
    const char* function;  // exported name, "ExecuteAnchorDialog"
    DialogForm form;
};
