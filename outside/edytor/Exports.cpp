// The functions of the engine as the main program calls them. Each one catches everything: no
// exception may cross into the caller.

#include "DocumentReading.h"
#include "EditDocument.h"
#include "EditorSetup.h"
#include "EditorStatusBar.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "FindDialog.h"
#include "JournalKeeper.h"
#include "LineBreaks.h"
#include "PageValidation.h"
#include "RecentDocuments.h"
#include "Session.h"
#include "SourceEditor.h"

#include "common/ExportGuard.h"
#include "common/FreedMemory.h"
#include "common/DocumentEncoding.h"
#include "common/EncodingDeclaration.h"
#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/MessageBoxes.h"
#include "common/PreviewBase.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "platform/ToolWindows.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "edytor.h"

namespace {

// Runs the body and returns its result, or the fallback when it throws. The result type comes from
// the fallback, so a bare nullptr needs the type spelled out, as ExportEditor does.
template <typename Result, typename Body>
Result Guarded(Result fallback, Body body) noexcept {
    return GuardedExport(kEngineLibrary, fallback, body);
}

template <typename Body>
void GuardedCall(Body body) noexcept {
    GuardedExport(kEngineLibrary, body);
}

// Null covers both a missing window and a window without documents, so callers test one pointer.
TSourceEditor* CurrentEditor() {
    TEditDocument* document = CurrentDocument();
    return document ? document->Editor() : nullptr;
}

// Creates the window when needed and shows it where it is; placing it below the main program's bar
// is left to ExecuteEditor.
TEditorWindow* ShownEditorWindow() {
    TEditorWindow* window = EnsureEditorWindow();
    if (!window->isVisible()) window->show();
    return window;
}

// Tells a path from a bare name: "nowy.html" has no folder, "strony/a.html" has one. Bare names
// are kept out of the recent list and get no base address in SaveTemporary.
bool HasFolder(const std::string& name) {
    return name.find_first_of("/\\") != std::string::npos;
}

// Makes a tab for text that comes with no file state, so the document counts as new. The line
// break is taken from the text, with CRLF as the fallback.
TEditDocument* NewDocument(const std::string& text, const std::string& name) {
    TEditDocument* document = ShownEditorWindow()->AddDocument();
    document->Editor()->SetDocumentLineBreak(DetectLineBreak(text, LineBreak::CRLF));
    document->Editor()->LoadText(text);
    document->SetFileName(name);
    return document;
}

// Forwards the text so that a caller who gives it up spares a copy of a large document, while a
// const reference is still copied from.
template <typename Text>
TEditDocument* NewUnicodeDocument(Text&& unicodeText, const std::string& name,
                                  const EditFileState& state) {
    TEditDocument* document = ShownEditorWindow()->AddDocument();
    // The state first: without it the status bar takes the text for a new one and looks for
    // the encoding its first save would write in a copy of all of it.
    document->SetFileState(state);
    // Must read the text before the next line, which may move it away.
    document->Editor()->SetDocumentLineBreak(DetectLineBreak(unicodeText, LineBreak::CRLF));
    document->Editor()->LoadUnicode(std::forward<Text>(unicodeText));
    document->SetFileName(name);
    return document;
}

// Makes a relative name absolute against the working directory: "a.html" in /home/x becomes
// "/home/x/a.html". Symbolic links are not resolved, so two names of one file through a link
// remain different paths.
std::string AbsolutePath(const std::string& name) {
    return ToUtf8Path(QFileInfo(FromUtf8Path(name)).absoluteFilePath());
}

// The encoding the document's save would use for the text (as the component holds it).
FileEncoding SaveEncodingOf(const TEditDocument* document, const std::string& text) {
    // A recorded charset wins; without one the encoding is worked out from the text and the name.
    // SaveEncoding then weighs that against the declaration recorded in the state and the one the
    // text carries now, which the user may have edited.
    const EditFileState& state = document->FileState();
    const std::string& name = document->FileName();
    const FileEncoding decided = state.charset.empty()
                                     ? NewDocumentEncoding(text, name)
                                     : FileEncoding{state.charset, state.bom, state.kept};
    return SaveEncoding(decided, state.declared, DeclaredLabel(text, FileKindOf(name)));
}

// Shows the tab of the file when a document of it is open.
bool ShowOpenDocument(const std::string& path) {
    // Reads the window from the engine instead of calling EnsureEditorWindow, so asking about a
    // file does not create a window.
    TEditorWindow* window = Engine().window;
    TEditDocument* open = window ? window->FindDocument(path) : nullptr;
    if (!open) return false;
    window->Activate(open);
    AddRecentDocument(open->FileName());
    return true;
}

// Set while the program's Open runs for the engine: an Open that comes back here reads itself.
bool g_inHostOpen = false;

// Paths of the preview copies SaveTemporary has written. They must outlast that call, because the
// caller opens them afterwards; UnloadEditor deletes them.
std::vector<std::string>& TemporaryFiles() {
    static std::vector<std::string> files;
    return files;
}

}  // namespace

// --- Windows ------------------------------------------------------------------------------------

void ExecuteEditor(HostApplication* app) {
    GuardedCall([&] {
        // Stored before the window is made, since EnsureEditorWindow passes it to the constructor.
        // SetHost below is for a window that already existed, perhaps with another host.
        Engine().host = app;
        TEditorWindow* window = EnsureEditorWindow();
        window->SetHost(app);
        // A visible window is not placed again, so calling this twice does not undo the user's
        // moving or resizing.
        if (!window->isVisible()) {
            window->PlaceBelowHost();
            window->show();
        }
        AdoptToolWindows(window);
    });
}

QWidget* ExportEditor() {
    // Null until the window has been created; this call does not create it.
    return Guarded<QWidget*>(nullptr, [] { return static_cast<QWidget*>(Engine().window.data()); });
}

void UnloadEditor() {
    GuardedCall([] {
        EngineState& engine = Engine();
        // Nothing is asked here and unsaved text is lost, so a caller that cares runs
        // CloseAllWindows first and stops if it returns false. The teardown goes backwards from
        // EnsureEditorWindow: the window goes first and the platform last. Deleting the window
        // also clears the engine's QPointer, so a later ExecuteEditor can start afresh.
        if (TEditorWindow* window = engine.window) {
            window->DiscardAllDocuments();
            delete window;
        }
        // A clean end: no journal is left to offer at the next start.
        TJournalKeeper::Instance().Shutdown();
        for (const std::string& file : TemporaryFiles()) ::unlink(file.c_str());
        TemporaryFiles().clear();
        engine.host = nullptr;
        engine.hasPair = false;
        if (engine.platformStarted) {
            // Cleared before the shutdown, so if that throws, a second unload does not try it
            // again.
            engine.platformStarted = false;
            ShutdownPlatform();
        }
    });
}

bool ISEditor() {
    return Guarded(false, [] {
        TEditorWindow* window = Engine().window;
        // An open window with no documents still answers false.
        return window && window->DocumentCount() > 0;
    });
}

void FocusEditor() {
    GuardedCall([] {
        TEditorWindow* window = Engine().window;
        if (!window) return;
        // Raising and activating do not show a hidden window, so it has to be shown first.
        if (!window->isVisible()) window->show();
        window->raise();
        window->activateWindow();
        if (TEditDocument* document = window->CurrentDocument()) document->setFocus();
    });
}

void NextEditWindow() {
    GuardedCall([] {
        if (TEditorWindow* window = Engine().window) window->NextDocument();
    });
}

void PrevEditWindow() {
    GuardedCall([] {
        if (TEditorWindow* window = Engine().window) window->PrevDocument();
    });
}

bool CloseCurrentWindow() {
    // False means the document stayed open, and an exception gives the same answer, so the caller
    // does not carry on as if the text had been dealt with. Having nothing to close counts as
    // success.
    return Guarded(false, [] {
        TEditorWindow* window = Engine().window;
        TEditDocument* document = window ? window->CurrentDocument() : nullptr;
        return document ? window->CloseDocument(document) : true;
    });
}

bool CloseAllWindows() {
    return Guarded(false, [] {
        TEditorWindow* window = Engine().window;
        return window ? window->CloseAllDocuments() : true;
    });
}

void ToggleBrowser() {
    GuardedCall([] {
        if (TEditDocument* document = CurrentDocument()) document->TogglePreview();
    });
}

void ExecuteEditorSetup(HostApplication* app) {
    GuardedCall([&] {
        // Kept in a local so that it lasts while the dialog runs, up to the end of this body.
        AdoptedHost adopted(app);
        // The setup can be opened before any editor window exists; the dialog then belongs to the
        // main window, or to none when there is no host.
        QWidget* parent = Engine().window ? static_cast<QWidget*>(Engine().window.data())
                                          : (app ? app->mainWindow : nullptr);
        TEditorSetup dialog(parent);
        dialog.SetOptions(EditorOptions::Load());
        dialog.exec();
    });
}

void UpdateEditorSetings() {
    GuardedCall([] {
        EngineState& engine = Engine();
        // The bindings are read again before the options are applied, so documents that look them
        // up while being updated find the new ones.
        engine.shortcuts.Load(ShortcutsFile());
        if (TEditorWindow* window = engine.window) window->ApplyOptionsToAll();
    });
}

// --- Documents ----------------------------------------------------------------------------------

void NewEditFile() {
    GuardedCall([] { NewDocument(std::string(), kNewDocumentName); });
}

bool SaveEditorSession() {
    return Guarded(false, [] {
        // With the option off there is nothing to write, which counts as success; an existing
        // session file is left as it is. False stands for a failed write or an exception.
        if (!EditorOptions::Load().restoreSession) return true;
        return WriteSession(SessionFile(), CurrentSession());
    });
}

int RestoreEditorSession() {
    return Guarded(0, [] {
        if (!EditorOptions::Load().restoreSession) return 0;
        std::vector<std::string> missing;
        const int opened = RestoreSession(ReadSession(SessionFile()), missing);
        // Restoring may open nothing when the files are gone, and then there may be no window
        // whose status bar could show the notice.
        if (!missing.empty() && Engine().window) {
            std::string names;
            // The separator goes before every name but the first: "a.html", then "a.html, b.html".
            for (const std::string& file : missing) names += (names.empty() ? "" : ", ") + file;
            Engine().window->StatusBar()->ShowNotice(
                QStringLiteral("Pominięto dokumenty, których nie ma już na dysku: ") +
                QString::fromStdString(names));
        }
        return opened;
    });
}

bool OpenEditFile(const std::string& name) {
    return Guarded(false, [&] {
        const std::string path = AbsolutePath(name);
        // An open file gets its tab shown and is not read again, so unsaved changes in it survive.
        if (ShowOpenDocument(path)) return true;
        HostApplication* host = Engine().host;
        // The host's own Open comes first when there is one. It may call back into this function
        // for the same path; the flag then sends the inner call on to the reading below, where it
        // would otherwise ask the host again without end.
        if (host && host->openDocument && !g_inHostOpen) {
            g_inHostOpen = true;
            // Clears the flag on return and on an exception alike. If it stayed set, later opens
            // would bypass the host.
            struct Reset {
                ~Reset() { g_inHostOpen = false; }
            } reset;
            return host->openDocument(path);
        }
        {
            std::string unicodeText;
            EditFileState state;
            std::string message;
            if (!ReadEditFile(path, unicodeText, state, message)) {
                // A failed read may come with no message; nothing is shown then, but the open
                // still returns false.
                if (!message.empty()) Messages().ShowMessage(message, MessageKind::Error);
                return false;
            }
            NewUnicodeDocument(std::move(unicodeText), path, state);
        }
        // The block above has ended, so its text and state are destroyed by now and their memory
        // can be returned.
        ReturnFreedMemory();
        AddRecentDocument(path);
        return true;
    });
}

namespace {

// A bare name makes a new tab each time, without a search for an open one or an entry in the
// recent list. A path is made absolute first, and if that file is already open its tab is shown
// and the text passed in is ignored.
template <typename Text>
bool OpenUnicodeDocument(const std::string& name, Text&& unicodeText, const EditFileState& state) {
    return Guarded(false, [&] {
        if (!HasFolder(name)) {
            NewUnicodeDocument(std::forward<Text>(unicodeText), name, state);
            return true;
        }
        const std::string path = AbsolutePath(name);
        if (ShowOpenDocument(path)) return true;
        NewUnicodeDocument(std::forward<Text>(unicodeText), path, state);
        AddRecentDocument(path);
        return true;
    });
}

}  // namespace

bool OpenEditDocument(const std::string& name, const std::string& unicodeText,
                      const EditFileState& state) {
    return OpenUnicodeDocument(name, unicodeText, state);
}

bool OpenEditDocumentTaking(const std::string& name, std::string& unicodeText,
                            const EditFileState& state) {
    // The move is merely an offer: the caller's string may be emptied when a tab is made, but it
    // is left alone when the file turns out to be open already.
    return OpenUnicodeDocument(name, std::move(unicodeText), state);
}

bool ShowEditFile(const std::string& name) {
    // False means the file is not open; nothing is read from disk.
    return Guarded(false, [&] { return ShowOpenDocument(AbsolutePath(name)); });
}

bool IsFileOpenElsewhere(const std::string& name) {
    return Guarded(false, [&] {
        TEditorWindow* window = Engine().window;
        TEditDocument* open = window ? window->FindDocument(AbsolutePath(name)) : nullptr;
        // The current document does not count, so saving it under its own name is no conflict.
        return open && open != window->CurrentDocument();
    });
}

EditFileState GetEditFileState() {
    return Guarded(EditFileState(), [] {
        TEditDocument* document = CurrentDocument();
        // Without a document the caller gets a default state, the same as after an exception.
        return document ? document->FileState() : EditFileState();
    });
}

void SetEditFileState(const EditFileState& state) {
    GuardedCall([&] {
        if (TEditDocument* document = CurrentDocument()) document->SetFileState(state);
    });
}

std::string GetEditedUnicode() {
    return Guarded(std::string(), [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->UnicodeBytes() : std::string();
    });
}

std::string GetDocumentLineBreak() {
    return Guarded(std::string("\r\n"), [] {
        TSourceEditor* editor = CurrentEditor();
        // CRLF answers for a missing document too, matching the fallback new documents start with.
        return std::string(LineBreakText(editor ? editor->DocumentLineBreak() : LineBreak::CRLF));
    });
}

void ReplaceEditedUnicode(const std::string& unicodeText) {
    GuardedCall([&] {
        if (TEditDocument* document = CurrentDocument()) document->Editor()->ReplaceWholeUnicode(unicodeText);
    });
}

void ShowEditorNotice(const std::string& text) {
    GuardedCall([&] {
        if (TEditorWindow* window = Engine().window)
            window->StatusBar()->ShowNotice(QString::fromStdString(text));
    });
}

void ReloadEditDocument(const std::string& unicodeText, const EditFileState& state) {
    GuardedCall([&] {
        TEditDocument* document = CurrentDocument();
        if (!document) return;
        // Text and state change together, so a later save uses the encoding of what was just read.
        // ReplaceEditedUnicode, in contrast, leaves the state alone.
        document->Editor()->ReloadUnicode(unicodeText);
        document->SetFileState(state);
    });
}

void OpenEditBuffor(const std::string& text) {
    GuardedCall([&] { NewDocument(text, kNewDocumentName); });
}

std::string GetCurrentFileName() {
    return Guarded(std::string(), [] {
        TEditDocument* document = CurrentDocument();
        return document ? document->FileName() : std::string();
    });
}

void ChangeEditedFileName(const std::string& name) {
    GuardedCall([&] {
        TEditDocument* document = CurrentDocument();
        if (!document) return;
        // The name is stored as given. ShowEditFile and OpenEditFile look documents up by absolute
        // path, so callers should pass an absolute one for a document that has a file.
        document->SetFileName(name);
        if (HasFolder(name)) AddRecentDocument(name);
    });
}

void SetModifiedFlagTo(bool flag) {
    GuardedCall([&] {
        if (TSourceEditor* editor = CurrentEditor()) editor->SetDocumentModified(flag);
    });
}

// Writes a copy of the current document for the browser and returns its path, or an empty string
// when there is no document or the file cannot be written. The changes for the preview are made to
// a local copy of the text, so the editor's content and modified flag are not touched.
std::string SaveTemporary() {
    return Guarded(std::string(), [] {
        TEditDocument* document = CurrentDocument();
        if (!document) return std::string();
        std::string text = document->Editor()->UnicodeBytes();
        // The copy lies in the temporary folder: its relative pictures and style sheets are
        // found beside the saved document.
        if (HasFolder(document->FileName()))
            text = WithBaseHref(text, FolderFileUrl(FolderOfFile(document->FileName())));
        // The browser reads the copy as the editor reads the document: a copy with letters
        // beyond ASCII declares the encoding its bytes are in when the page declares none or
        // another one.
        const FileEncoding encoding = SaveEncodingOf(document, text);
        // A byte with its top bit set is outside ASCII: 0x61, the letter a, does not count, 0xB1
        // does.
        const bool beyondAscii =
            std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
        // A byte order mark already tells the browser the encoding, so no declaration is needed
        // then. Otherwise a page saved as windows-1250 but declaring utf-8 gets its label
        // replaced. This has to happen before EncodeFileText, so that the new label is encoded
        // with the rest.
        if (!encoding.bom && beyondAscii &&
            EncodingOfDeclaration(DeclaredLabel(text, FileKind::Html)) != encoding.charset)
            text = WithEncodingDeclaration(text, FileKind::Html, encoding.charset);
        const std::string bytes = EncodeFileText(text, encoding);
        std::string path = TempFolder() + "podglad_XXXXXX.html";
        // The template is overwritten in place, so path holds the real name afterwards. 5 is the
        // length of ".html", the suffix that has to stay behind the six replaced characters.
        const int fd = ::mkstemps(path.data(), 5);
        if (fd < 0) {
            Messages().ShowMessage(
                "Nie można utworzyć pliku tymczasowego w folderze \"" + TempFolder() + "\".",
                MessageKind::Error);
            return std::string();
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            // One write may take less than asked for: of 10000 bytes it may accept 4096, and the
            // next round sends the remaining 5904 from there. An interrupted call is repeated;
            // another error ends the loop with written short of the size, which the check below
            // notices.
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        const bool ok = written == bytes.size() && ::close(fd) == 0;
        if (!ok) {
            ::unlink(path.c_str());
            Messages().ShowMessage("Błąd I/O podczas zapisu do pliku !", MessageKind::Error);
            return std::string();
        }
        // Reached with a complete file only, and recorded so that UnloadEditor removes it.
        TemporaryFiles().push_back(path);
        return path;
    });
}

// --- Text ---------------------------------------------------------------------------------------

std::string GetEditedBuffor() {
    return GetText();
}

std::string GetText() {
    return Guarded(std::string(), [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->Text() : std::string();
    });
}

DocumentKind GetDocumentKind() {
    return Guarded(DocumentKind::Unknown, [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->Kind() : DocumentKind::Unknown;
    });
}

std::string GetDocumentHead() {
    return Guarded(std::string(), [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->HeadText() : std::string();
    });
}

std::vector<std::string> GetDocumentTags(const std::vector<std::string>& starts) {
    return Guarded(std::vector<std::string>(), [&] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->TagsText(starts) : std::vector<std::string>();
    });
}

void SetText(const std::string& text) {
    GuardedCall([&] {
        if (TSourceEditor* editor = CurrentEditor()) {
            // LONG_MAX stands for the end of the text, which saves measuring it and relies on
            // ReplaceChars to limit the range. The cursor then goes to the start.
            editor->ReplaceChars(0, LONG_MAX, text);
            editor->SelectChars(0, 0);
        }
    });
}

int GetSelStart() {
    return Guarded(0, [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? static_cast<int>(editor->SelectionStart()) : 0;
    });
}

int GetSelLength() {
    return Guarded(0, [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? static_cast<int>(editor->SelectionLength()) : 0;
    });
}

void SetSelStart(int pos) {
    GuardedCall([&] {
        // Collapses the selection to the position, so the start has to be set before the length:
        // SetSelStart(10) and then SetSelLength(5) select 10 to 15, while the other order leaves
        // nothing selected.
        if (TSourceEditor* editor = CurrentEditor()) editor->SelectChars(pos, pos);
    });
}

void SetSelLength(int len) {
    GuardedCall([&] {
        if (TSourceEditor* editor = CurrentEditor()) {
            const long start = editor->SelectionStart();
            // A negative length is taken as zero and leaves just the cursor at the start.
            editor->SelectChars(start, start + std::max(0, len));
        }
    });
}

std::string GetSelText() {
    return Guarded(std::string(), [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->SelectedText() : std::string();
    });
}

void SetSelText(const std::string& text) {
    GuardedCall([&] {
        if (TSourceEditor* editor = CurrentEditor()) {
            const long start = editor->SelectionStart();
            // With nothing selected the range is empty, and the text is inserted at the cursor.
            editor->ReplaceChars(start, start + editor->SelectionLength(), text);
        }
    });
}

// Replaces len characters from pos: 10 and 3 cover 10 to 13. Negative values count as zero in
// working out the end, so a negative length turns the call into an insertion. The sum is done in
// long, so large values do not overflow where long is wider than int.
void ReplaceTextArea(int pos, int len, const std::string& text) {
    GuardedCall([&] {
        if (TSourceEditor* editor = CurrentEditor())
            editor->ReplaceChars(pos, static_cast<long>(std::max(0, pos)) + std::max(0, len), text);
    });
}

int GetLinesCount() {
    return Guarded(0, [] {
        TSourceEditor* editor = CurrentEditor();
        return editor ? editor->lines() : 0;
    });
}

void JumpToLine(int line) {
    GuardedCall([&] {
        if (TSourceEditor* editor = CurrentEditor()) {
            editor->GoToLine(line);
            editor->setFocus();
        }
    });
}

// --- Editing ------------------------------------------------------------------------------------

void InsertHTMLTag(const std::string& start, const std::string& end) {
    GuardedCall([&] {
        EngineState& engine = Engine();
        // Remembered before the editor is looked up, so the pair can be repeated later even if no
        // document was open this time.
        engine.hasPair = true;
        engine.lastStart = start;
        engine.lastEnd = end;
        if (TSourceEditor* editor = CurrentEditor()) editor->InsertPair(start, end);
    });
}

void ReInsertHtmlTag() {
    GuardedCall([] {
        const EngineState& engine = Engine();
        // A flag rather than a test for empty strings, because a pair may have an empty start or
        // end.
        if (engine.hasPair)
            if (TSourceEditor* editor = CurrentEditor())
                editor->InsertPair(engine.lastStart, engine.lastEnd);
    });
}

void DoDocumentUndo() {
    GuardedCall([] {
        if (TSourceEditor* editor = CurrentEditor()) editor->undo();
    });
}

void CutToClipBoard() {
    GuardedCall([] {
        if (TSourceEditor* editor = CurrentEditor()) editor->cut();
    });
}

void CopyToClipBoard() {
    GuardedCall([] {
        if (TSourceEditor* editor = CurrentEditor()) editor->copy();
    });
}

void PasteFromClipBoard() {
    GuardedCall([] {
        if (TSourceEditor* editor = CurrentEditor()) editor->paste();
    });
}

void ExecuteFindFirst() {
    GuardedCall([] {
        if (TEditorWindow* window = Engine().window) window->ShowFind(false);
    });
}

void ExecuteFindNext() {
    GuardedCall([] {
        const EngineState& engine = Engine();
        // With no earlier search to repeat, the find dialog opens instead, provided there is a
        // window.
        if (engine.hasSearch)
            SearchCurrentDocument(engine.lastSearch);
        else if (TEditorWindow* window = engine.window)
            window->ShowFind(false);
    });
}

void ExecuteReplace() {
    GuardedCall([] {
        if (TEditorWindow* window = Engine().window) window->ShowFind(true);
    });
}

void ValidateDocument() {
    GuardedCall([] {
        TEditorWindow* window = Engine().window;
        // Without a document the call does nothing and shows no message.
        if (window && window->CurrentDocument()) window->Validation()->Run();
    });
}

void CleanUpDocument() {
    GuardedCall([] {
        TEditorWindow* window = Engine().window;
        if (window && window->CurrentDocument()) window->CleanUpCurrent();
    });
}

void NextSpellingError() {
    GuardedCall([] {
        TEditorWindow* window = Engine().window;
        // Calls the window's method of the same name, which moves the selection to the next error
        // or tells the user why it cannot.
        if (window && window->CurrentDocument()) window->NextSpellingError();
    });
}
