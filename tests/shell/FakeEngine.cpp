/*
 * Answers the editor, manager and dialog calls from one shared FakeEngine object, so the shell can
 * run without real windows. Commands append their name, some with an argument, to its log;
 * document calls also change its text, name and state, which the queries then read back. A test
 * sets fields to choose the answers beforehand and looks at the log and fields afterwards. The
 * object outlives each test, so Reset is needed before one that must start clean.
 */
#include "FakeEngine.h"

#include "EditorRecovery.h"
#include "FloatDialogs.h"
#include "common/DocumentHead.h"
#include "common/DocumentTags.h"
#include "common/TextUtils.h"
#include "edytor.h"
#include "manager.h"

#include <fstream>
#include <iterator>

// Built at the first call and kept for the whole run. Reset assigns into this same object, so a
// reference taken earlier stays valid.
FakeEngine& Engine() {
    static FakeEngine engine;
    return engine;
}

// Assigning a fresh object restores each default of the header, so closeAll is true and lines is
// 12 again, and the log is empty.
void FakeEngine::Reset() {
    *this = FakeEngine();
}

// "OpenEditFile" finds "OpenEditFile:a.html" but not "OpenEditFiles", because the colon must
// follow; a full entry with its argument matches too. The first match counts, so comparing two
// indexes tells which call was first made earlier.
int FakeEngine::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == name || calls[i].rfind(name + ":", 0) == 0) return static_cast<int>(i);
    return -1;
}

namespace {
void Log(const std::string& call) {
    Engine().calls.push_back(call);
}
}  // namespace

extern "C" {

void ExecuteEditor(HostApplication*) {
    Log("ExecuteEditor");
}
QWidget* ExportEditor() {
    return Engine().editorWindow;
}
void UnloadEditor() {
    Log("UnloadEditor");
}
// Not logged, like the other plain queries, so asking does not shift the order of commands a test
// checks.
bool ISEditor() {
    return Engine().editor;
}
void FocusEditor() {
    Log("FocusEditor");
}
void NextEditWindow() {
    Log("NextEditWindow");
}
void PrevEditWindow() {
    Log("PrevEditWindow");
}
bool CloseCurrentWindow() {
    Log("CloseCurrentWindow");
    Engine().editor = false;
    return true;
}
bool CloseAllWindows() {
    Log("CloseAllWindows");
    // With closeAll false the editor stays open and the caller gets false, though the attempt is
    // in the log.
    if (Engine().closeAll) Engine().editor = false;
    return Engine().closeAll;
}
void ToggleBrowser() {
    Log("ToggleBrowser");
}
void ExecuteEditorSetup(HostApplication*) {
    Log("ExecuteEditorSetup");
}
void UpdateEditorSetings() {
    Log("UpdateEditorSetings");
}

// The session is the engine's own file; the stand-in keeps none.
bool SaveEditorSession() {
    return true;
}

int RestoreEditorSession() {
    return 0;
}

void NewEditFile() {
    Log("NewEditFile");
    Engine().editor = true;
}
// Bytes are taken without any charset conversion. If the file cannot be read, the text, name and
// modified flag keep their old values, yet an editor counts as open and the answer is still true.
bool OpenEditFile(const std::string& name) {
    Log("OpenEditFile:" + name);
    FakeEngine& engine = Engine();
    engine.editor = true;
    std::ifstream file(name, std::ios::binary);
    if (file) {
        engine.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        engine.fileName = name;
        engine.modified = false;
    }
    return true;
}
void OpenEditBuffor(const std::string& text) {
    Log("OpenEditBuffor");
    FakeEngine& engine = Engine();
    engine.editor = true;
    engine.text = text;
    engine.fileName = "nowy.html";
    engine.modified = false;
}
// Empties the caller's string once the document has its copy, so the caller must not rely on that
// text afterwards. The log shows only the "OpenEditDocument:" entry of the call it passes on to.
bool OpenEditDocumentTaking(const std::string& name, std::string& unicodeText,
                            const EditFileState& state) {
    const bool opened = OpenEditDocument(name, unicodeText, state);
    unicodeText.clear();
    return opened;
}
bool OpenEditDocument(const std::string& name, const std::string& unicodeText,
                      const EditFileState& state) {
    Log("OpenEditDocument:" + name);
    FakeEngine& engine = Engine();
    engine.editor = true;
    // The document is held in win-1250, which cannot hold every Unicode character, so the original
    // and the converted text are both kept for GetEditedUnicode.
    engine.text = ConvertCharset(unicodeText, "utf-8", "win-1250");
    engine.openedUnicode = unicodeText;
    engine.openedText = engine.text;
    engine.fileName = name;
    engine.state = state;
    engine.modified = false;
    return true;
}
bool ShowEditFile(const std::string& name) {
    FakeEngine& engine = Engine();
    // A miss returns before logging, so an entry in the log means the document was really shown.
    if (!engine.editor || engine.fileName != name) return false;
    Log("ShowEditFile:" + name);
    return true;
}
bool IsFileOpenElsewhere(const std::string& name) {
    return Engine().openElsewhere == name;
}
EditFileState GetEditFileState() {
    return Engine().state;
}
void SetEditFileState(const EditFileState& state) {
    Engine().state = state;
}
std::string GetEditedUnicode() {
    const FakeEngine& engine = Engine();
    // An unedited text gives back the exact Unicode it was opened with, even characters win-1250
    // lacks. The test is by content, so an edit that is taken back also returns the original.
    return engine.text == engine.openedText ? engine.openedUnicode : Utf8FromWin1250(engine.text);
}
std::string GetDocumentLineBreak() {
    const std::string& text = Engine().text;
    const std::size_t lf = text.find('\n');
    // Only the first line feed decides: "a\nb" gives "\n", "a\r\nb" gives "\r\n", and a text
    // without one gives "\r\n". The check for lf == 0 keeps text[lf - 1] from reading before the
    // start.
    return lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
}
// Replaces the text and its state as OpenEditDocument does, but keeps the file name and does not
// mark an editor as open.
void ReloadEditDocument(const std::string& unicodeText, const EditFileState& state) {
    Log("ReloadEditDocument");
    FakeEngine& engine = Engine();
    engine.text = ConvertCharset(unicodeText, "utf-8", "win-1250");
    engine.openedUnicode = unicodeText;
    engine.openedText = engine.text;
    engine.state = state;
    engine.modified = false;
}
std::string GetCurrentFileName() {
    return Engine().fileName;
}
void ChangeEditedFileName(const std::string& name) {
    Log("ChangeEditedFileName:" + name);
    Engine().fileName = name;
}
void SetModifiedFlagTo(bool flag) {
    Engine().modified = flag;
}
std::string SaveTemporary() {
    Log("SaveTemporary");
    return Engine().temporaryFile;
}

std::string GetEditedBuffor() {
    return Engine().text;
}
std::string GetText() {
    return Engine().text;
}
DocumentKind GetDocumentKind() {
    return DocumentKindOf(Engine().text);
}
std::string GetDocumentHead() {
    return Engine().text.substr(0, DocumentHeadLength(Engine().text));
}
std::vector<std::string> GetDocumentTags(const std::vector<std::string>& starts) {
    std::vector<std::string> tags;
    // The views own no characters, so each is copied into a string before it is returned.
    for (std::string_view tag : TagsStartingWith(Engine().text, starts)) tags.emplace_back(tag);
    return tags;
}
// Leaves the selection, the modified flag and the opened texts alone; a test that needs them
// changed must do it itself.
void SetText(const std::string& text) {
    Engine().text = text;
}
int GetSelStart() {
    return Engine().selStart;
}
int GetSelLength() {
    return Engine().selLength;
}
// Drops the selection, so the start must be set before the length.
void SetSelStart(int pos) {
    Engine().selStart = pos;
    Engine().selLength = 0;
}
void SetSelLength(int len) {
    Engine().selLength = len;
}
std::string GetSelText() {
    // A start beyond the end of the text throws std::out_of_range, while a length that runs past
    // the end is cut.
    return Engine().text.substr(Engine().selStart, Engine().selLength);
}
void SetSelText(const std::string& text) {
    FakeEngine& engine = Engine();
    // The new text ends up selected: with start 3 and length 2, putting in "abcd" leaves start 3
    // and length 4, counted in bytes.
    engine.text.replace(engine.selStart, engine.selLength, text);
    engine.selLength = static_cast<int>(text.size());
    Log("SetSelText");
}
void ReplaceTextArea(int pos, int len, const std::string& text) {
    // The selection keeps its old numbers, even when the replaced area lies before it.
    Engine().text.replace(pos, len, text);
}
int GetLinesCount() {
    // A set number, not counted from the text.
    return Engine().lines;
}
void JumpToLine(int line) {
    Log("JumpToLine:" + std::to_string(line));
}

void InsertHTMLTag(const std::string& start, const std::string& end) {
    // Both halves go into one entry, such as "InsertHTMLTag:<b>|</b>".
    Log("InsertHTMLTag:" + start + "|" + end);
}
void ReInsertHtmlTag() {
    Log("ReInsertHtmlTag");
}
void DoDocumentUndo() {
    Log("DoDocumentUndo");
}
void CutToClipBoard() {
    Log("CutToClipBoard");
}
void CopyToClipBoard() {
    Log("CopyToClipBoard");
}
void PasteFromClipBoard() {
    Log("PasteFromClipBoard");
}
void ExecuteFindFirst() {
    Log("ExecuteFindFirst");
}
void ExecuteFindNext() {
    Log("ExecuteFindNext");
}
void ExecuteReplace() {
    Log("ExecuteReplace");
}

void ExecuteMenager(HostApplication*) {
    Log("ExecuteMenager");
}
void ShowMenagerDocumentFolder() {
    Log("ShowMenagerDocumentFolder");
}
QWidget* ExportMenager() {
    return nullptr;
}
void UnloadMenager() {
    Log("UnloadMenager");
}

void ExecuteColorDialog(HostApplication*) {
    Log("ExecuteColorDialog");
}
void ExecuteSpecialCharDialog(HostApplication*) {
    Log("ExecuteSpecialCharDialog");
}
void DestroyColorDialog() {
    Log("DestroyColorDialog");
}
void DestroySpecialCharDialog() {
    Log("DestroySpecialCharDialog");
}

void initTagDialogsLibrary() {
    Log("initTagDialogsLibrary");
}

}  // extern "C"

// Nothing is ever left to recover here.
void FindRecoverableDocuments(RecoveryScan*) {}
bool RestoreRecoveredDocument(const RecoveredDocument*) {
    return false;
}
void DiscardRecoveredDocument(const RecoveredDocument*) {}
void EndRecovery() {}
