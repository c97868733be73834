#pragma once
// The editor engine (System/edytor.so): the edit windows of the program, one tab per document.
//
// Calling form:
// - every function is extern "C" and lets no C++ exception out;
// - text goes in and out as std::string holding Windows-1250 bytes, one byte a character;
//   file names are std::string in the file system's encoding (UTF-8);
// - positions and lengths are 0-based and counted in characters, the same origin for
//   GetSelStart, SetSelStart, ReplaceTextArea and the selection calls;
// - every text call acts on the current document (the current tab); with no document open the
//   calls do nothing and the readers return "" or 0;
// - strings handed back belong to the caller.
//
// Line breaks: a document keeps the line-break style of its file (CRLF or LF; new documents and
// buffers without a line break use CRLF). Text arriving through SetText, SetSelText,
// ReplaceTextArea and InsertHTMLTag is converted to that style, so CR, LF and CRLF in an
// argument all become the document's break. GetText returns the breaks as they are in the
// document.
//
// Text: the editing component holds Unicode (UTF-8; in a document read from a UTF-8 file, bytes
// that are no valid UTF-8 are kept as they were). The Windows-1250 calls (GetText, GetSelText,
// SetText, ReplaceTextArea, the positions ...) see a character Windows-1250 has no byte for as
// its reference "&#N;" and count it as that many characters; a byte that is no valid UTF-8 is
// seen as the Windows-1250 character of that byte. SetText, SetSelText and ReplaceTextArea
// change only what differs between the text given and the text there (the common start and
// end stay as they are), so characters outside the change stay what they were.
//
// Files: the program reads a file, decides its encoding and opens it with OpenEditDocument; the
// engine keeps that encoding with the document (EditFileState) for the program's save.
//
// Key bindings: a key press in a document that matches an entry of
// <program folder>/Resources/Definitions/Services/ShortCut.def (same CTRL/SHIFT/ALT set, same
// letter or digit; only combinations with CTRL or ALT, the others are typing) runs the entry's
// command through the main program's export
//     extern "C" void ExecuteKetraCommand(const char* commandId);
// which the engine looks up with dlsym(RTLD_DEFAULT, ...) at the moment of the key press. The
// executable exports it (CMake ENABLE_EXPORTS); without it the key does its ordinary work. The
// file is read when the editor window is created and by UpdateEditorSetings.
//
// Attribute list: with "Help"/"VadeVeVaruz" true, a space typed inside "<tag ..." lists the
// tag's live parameters from <program folder>/Resources/Definitions/Services/VadeVeVaruz.dat.
//
// Settings used (through the settings key): "Opened Documents"/"Document1" ... "Document4"
// (kept by the engine, newest first), "Browser"/"InternalRrefresh" (preview refresh, 2 ... 10 s),
// "Help"/"VadeVeVaruz" (attribute completion on or off), and the section "Editor Options" of
// the options dialog.

#include "common/DocumentKind.h"

#include <memory>
#include <string>
#include <vector>

#define KETRA_EDYTOR_API __attribute__((visibility("default")))

class QWidget;
struct HostApplication;
class KeptLines;

// The file behind a document, as the program read or last saved it.
struct EditFileState {
    std::string charset;   // the file's encoding ("utf-8", "win-1250" ...); "" when never read
    std::string declared;  // the set the text declared then ("" none)
    bool bom = false;      // the file starts with a byte order mark (UTF-8, UTF-16)
    // Lines whose bytes go back as they were read while the encoding stays (DocumentEncoding).
    std::shared_ptr<const KeptLines> kept;
    // The user said no to declaring the encoding of this undeclared page: not asked again.
    bool declarationDeclined = false;
    // The file held bytes beyond ASCII when it was read (a page the browser has read so).
    bool beyondAscii = false;
    // The file on disk then: modification time in nanoseconds and size; size -1: no file.
    long long modifiedNs = 0;
    long long size = -1;
    unsigned long long contentHash = 0;  // HashOfBytes of what the file held then
    // A save ends the text with a line break: false for a file read without one at its end.
    bool finalLineBreak = true;
};

// The main program's command entry point, as the engine calls it.
using ExecuteKetraCommandProc = void (*)(const char* commandId);

extern "C" {

// --- Windows ------------------------------------------------------------------------------------

// Creates the editor window below the main program's bar (once; later calls only remember the
// host). The host gives the parent for dialogs, the title and the program's own save.
KETRA_EDYTOR_API void ExecuteEditor(HostApplication* app);
// The editor window, or nullptr before ExecuteEditor and after UnloadEditor or its closing.
KETRA_EDYTOR_API QWidget* ExportEditor();
// Destroys the editor window and every document without asking.
KETRA_EDYTOR_API void UnloadEditor();
// True while at least one document is open.
KETRA_EDYTOR_API bool ISEditor();
KETRA_EDYTOR_API void FocusEditor();
KETRA_EDYTOR_API void NextEditWindow();
KETRA_EDYTOR_API void PrevEditWindow();
// Closes the current document, asking "Zapisać zmiany ...?" when it is modified; false when the
// user cancelled or the save did not succeed.
KETRA_EDYTOR_API bool CloseCurrentWindow();
// Closes every document, asking for each modified one (Tak saves through the host's save,
// Nie discards, Anuluj stops); true when all were closed.
KETRA_EDYTOR_API bool CloseAllWindows();
// Switches the current document between its source and the preview of its unsaved text
// (relative addresses from the document's folder; refreshed every "Browser"/"InternalRrefresh"
// seconds while it shows, when the text changed). The web engine starts with the first preview.
KETRA_EDYTOR_API void ToggleBrowser();
// The options dialog; OK stores the options in the settings key.
KETRA_EDYTOR_API void ExecuteEditorSetup(HostApplication* app);
// Applies the stored options to every document and reads the key bindings again.
KETRA_EDYTOR_API void UpdateEditorSetings();

// --- Documents ----------------------------------------------------------------------------------

// A new empty document named "nowy.html".
KETRA_EDYTOR_API void NewEditFile();
// Keeps the documents open now (files only, with caret, selection, first line, folds and
// bookmarks) for the next start; false when that could not be written.
KETRA_EDYTOR_API bool SaveEditorSession();
// Opens the documents kept by SaveEditorSession, when the option is on; files gone since are
// skipped and named in a notice. The number of documents opened.
KETRA_EDYTOR_API int RestoreEditorSession();
// Opens the file in a new tab, or shows its tab when it is open already. With a program that
// offers its own Open (HostApplication::openDocument) that Open does it, so every way of
// opening decides the encoding the same way; without one the engine reads the file and decides
// the encoding itself. The document's name is the file's absolute path. A file that cannot be
// read gives a message and opens nothing; false then.
[[nodiscard]] KETRA_EDYTOR_API bool OpenEditFile(const std::string& name);
// A new tab holding text (UTF-8, as the component keeps it) read from the named file in the
// encoding of state, not modified; a name with a folder that is open already only shows its tab
// (the text is not used). A bare name ("nowy.html") makes a new document.
[[nodiscard]] KETRA_EDYTOR_API bool OpenEditDocument(const std::string& name,
                                                     const std::string& unicodeText,
                                                     const EditFileState& state);
// The same taking the text: its memory goes back to the system as it goes into the new document,
// so a large file is not held twice; the string is empty afterwards unless the file's tab was
// only shown.
[[nodiscard]] KETRA_EDYTOR_API bool OpenEditDocumentTaking(const std::string& name,
                                                           std::string& unicodeText,
                                                           const EditFileState& state);
// Shows the tab of the file (absolute or relative name) when it is open; false when it is not.
[[nodiscard]] KETRA_EDYTOR_API bool ShowEditFile(const std::string& name);
// True when a document other than the current one holds the file (absolute or relative name).
[[nodiscard]] KETRA_EDYTOR_API bool IsFileOpenElsewhere(const std::string& name);
// The current document's file state; the default state when none is open.
KETRA_EDYTOR_API EditFileState GetEditFileState();
KETRA_EDYTOR_API void SetEditFileState(const EditFileState& state);
// The current document's text as the component holds it (UTF-8, kept bytes included).
KETRA_EDYTOR_API std::string GetEditedUnicode();
// Replaces the current document's text by another (UTF-8), one undo step, only where it
// differs; the document is modified.
KETRA_EDYTOR_API void ReplaceEditedUnicode(const std::string& unicodeText);
// A short notice (UTF-8) in the editor window's status bar.
KETRA_EDYTOR_API void ShowEditorNotice(const std::string& text);
// The current document's line break: "\r\n" or "\n".
KETRA_EDYTOR_API std::string GetDocumentLineBreak();
// Replaces the current document's text by the file's text read again (one undo step), with its
// new state; not modified afterwards.
KETRA_EDYTOR_API void ReloadEditDocument(const std::string& unicodeText, const EditFileState& state);
// A new document named "nowy.html" holding the text, not modified.
KETRA_EDYTOR_API void OpenEditBuffor(const std::string& text);
KETRA_EDYTOR_API std::string GetCurrentFileName();
KETRA_EDYTOR_API void ChangeEditedFileName(const std::string& name);
KETRA_EDYTOR_API void SetModifiedFlagTo(bool flag);
// Writes the current text to a new file of the private temporary folder, converted to the
// character set the document declares; its path, or "" when nothing could be written.
[[nodiscard]] KETRA_EDYTOR_API std::string SaveTemporary();

// --- Text ---------------------------------------------------------------------------------------

KETRA_EDYTOR_API std::string GetEditedBuffor();
KETRA_EDYTOR_API std::string GetText();
// The kind of the document, from its document type declaration at the start of the text, the
// text through the body's start tag (common/DocumentHead.h) and the tags from each place of
// one of starts (common/DocumentTags.h; Windows-1250): what the dialogs read, each without a copy
// of the whole text.
KETRA_EDYTOR_API DocumentKind GetDocumentKind();
KETRA_EDYTOR_API std::string GetDocumentHead();
KETRA_EDYTOR_API std::vector<std::string> GetDocumentTags(const std::vector<std::string>& starts);
// Replaces the whole text (one undo step); the caret goes to the start.
KETRA_EDYTOR_API void SetText(const std::string& text);
KETRA_EDYTOR_API int GetSelStart();
KETRA_EDYTOR_API int GetSelLength();
// Puts the caret at pos with nothing selected (clamped to the text).
KETRA_EDYTOR_API void SetSelStart(int pos);
// Selects len characters from the selection start (clamped to the text).
KETRA_EDYTOR_API void SetSelLength(int len);
KETRA_EDYTOR_API std::string GetSelText();
// Replaces the selection; the caret ends after the new text.
KETRA_EDYTOR_API void SetSelText(const std::string& text);
// Replaces len characters at pos; the caret ends after the new text.
KETRA_EDYTOR_API void ReplaceTextArea(int pos, int len, const std::string& text);
// Lines as numbered in the margin: a text ending with a line break has an empty last line.
KETRA_EDYTOR_API int GetLinesCount();
// Moves the caret to the start of the 0-based line (clamped) and shows it.
KETRA_EDYTOR_API void JumpToLine(int line);

// --- Editing ------------------------------------------------------------------------------------

// Puts start before and end after the selection as one undo step and remembers the pair. With
// a selection the wrapped text stays selected; without one the caret ends between the two.
KETRA_EDYTOR_API void InsertHTMLTag(const std::string& start, const std::string& end);
// InsertHTMLTag with the last pair; nothing before the first one.
KETRA_EDYTOR_API void ReInsertHtmlTag();
KETRA_EDYTOR_API void DoDocumentUndo();
KETRA_EDYTOR_API void CutToClipBoard();
KETRA_EDYTOR_API void CopyToClipBoard();
KETRA_EDYTOR_API void PasteFromClipBoard();
// The find dialog; the replace dialog; the last search again (the find dialog when none).
KETRA_EDYTOR_API void ExecuteFindFirst();
KETRA_EDYTOR_API void ExecuteFindNext();
KETRA_EDYTOR_API void ExecuteReplace();

// --- Site ---------------------------------------------------------------------------------------

// "Szukaj w plikach..." (replace false) and "Zamień w plikach..." (true): the dialog over the
// folder ("" : the current document's, else the home folder); results in the editor window's
// list as they are found; the replace previews its changes before writing.
KETRA_EDYTOR_API void ExecuteSiteSearch(const std::string& folder, bool replace);
// "Sprawdź odnośniki" for the folder ("": the user chooses one, starting at the current
// document's); broken and external links in the editor window's list.
KETRA_EDYTOR_API void ExecuteLinkCheck(const std::string& folder);
// Renames or moves a file or a folder (absolute paths), first offering to mend the links of
// the pages below siteRoot that lead to it or out of it (the list shown first; open pages are
// changed in their tabs). False when nothing was moved.
[[nodiscard]] KETRA_EDYTOR_API bool MoveWithLinks(const std::string& from, const std::string& to,
                                                  const std::string& siteRoot);

// --- Checking the page --------------------------------------------------------------------------

// "Sprawdź poprawność": checks the current document (tidy, or the Nu checker when the setting
// "Walidator" asks for it and it is installed) off the window's thread; its problems fill the
// list under the text, which then takes the focus. The document does not change.
KETRA_EDYTOR_API void ValidateDocument();
// "Uporządkuj kod": tidy's clean-up of the current document, with its settings asked first,
// into a new tab or as one undo step; never on the file.
KETRA_EDYTOR_API void CleanUpDocument();
// "Następny błąd pisowni": selects the next misspelt word after the caret (from the start after
// the last one), so typing replaces it; says so when there is none.
KETRA_EDYTOR_API void NextSpellingError();

}  // extern "C"
