/*
 * Saves the open documents to an INI file and opens them again from it. At the end of a run the
 * path is CurrentSession, which reads the state out of the editors, then WriteSession; at the
 * start it is ReadSession, then RestoreSession. Values read from the file are limited to usable
 * ranges, and positions are checked once more against the real text length when a document is
 * opened, because the file on disk may have changed in between.
 */
#include "Session.h"

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "SourceEditor.h"

#include "common/UserData.h"
#include "platform/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "edytor.h"

namespace {

constexpr const char* kSection = "Session";

// Joins with commas and no spaces, the form SplitNumbers expects. An empty list gives an empty
// text, which SplitNumbers turns back into an empty list.
std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += ',';
        text += std::to_string(n);
    }
    return text;
}

// Reads a comma-separated list and drops the parts it can't use instead of failing: "3,,x,12"
// gives 3 and 12.
std::vector<int> SplitNumbers(const std::string& text) {
    std::vector<int> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        // With no further comma, find gives npos, and min turns that into the text's size, so the
        // last part ends there and the next step leaves the loop.
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, end - at);
        // Digits alone and at most nine of them keep std::stoi from throwing: 999999999 still fits
        // an int. A sign also drops the part, so no number here is negative.
        if (!part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
            part.size() < 10)
            numbers.push_back(std::stoi(part));
        at = end + 1;
    }
    return numbers;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string SessionFile() {
    return StateFolder() + "/session.ini";
}

// Starts from an empty IniFile instead of loading the old one, so sections of an earlier, longer
// session are not carried over. The first failed write ends the loop, and then nothing is saved.
bool WriteSession(const std::string& path, const SessionState& session) {
    IniFile ini;
    bool ok = ini.WriteString(kSection, "Count", std::to_string(session.documents.size())) &&
              ini.WriteString(kSection, "Current", std::to_string(session.current + 1));
    for (std::size_t i = 0; ok && i < session.documents.size(); ++i) {
        const SessionDocument& d = session.documents[i];
        const std::string section = "Document" + std::to_string(i + 1);
        ok = ini.WriteString(section, "File", d.file) &&
             ini.WriteString(section, "Anchor", std::to_string(d.anchor)) &&
             ini.WriteString(section, "Caret", std::to_string(d.caret)) &&
             ini.WriteString(section, "FirstLine", std::to_string(d.firstLine)) &&
             ini.WriteString(section, "Folded", JoinNumbers(d.folded)) &&
             ini.WriteString(section, "Bookmarks", JoinNumbers(d.bookmarks));
    }
    return ok && static_cast<bool>(ini.Save(path));
}

SessionState ReadSession(const std::string& path) {
    SessionState session;
    IniFile ini;
    if (ini.Load(path) != IniFile::LoadStatus::Read) return session;
    // The clamp bounds the loop when the file holds a negative or huge Count.
    const int count = std::clamp(ini.ReadInteger(kSection, "Count", 0), 0, 1000);
    for (int i = 1; i <= count; ++i) {
        const std::string section = "Document" + std::to_string(i);
        SessionDocument d;
        d.file = ini.ReadString(section, "File", "");
        if (d.file.empty()) continue;
        d.anchor = std::max(0, ini.ReadInteger(section, "Anchor", 0));
        d.caret = std::max(0, ini.ReadInteger(section, "Caret", 0));
        d.firstLine = std::max(0, ini.ReadInteger(section, "FirstLine", 0));
        d.folded = SplitNumbers(ini.ReadString(section, "Folded", ""));
        d.bookmarks = SplitNumbers(ini.ReadString(section, "Bookmarks", ""));
        session.documents.push_back(std::move(d));
    }
    const int current = ini.ReadInteger(kSection, "Current", 1) - 1;
    // Back to an index from 0 and forced into the list: Current=9 with three documents gives 2.
    session.current =
        session.documents.empty() ? 0
                                  : std::clamp(current, 0, static_cast<int>(session.documents.size()) - 1);
    return session;
}

SessionState CurrentSession() {
    SessionState session;
    TEditorWindow* window = Engine().window;
    if (!window) return session;
    TEditDocument* current = window->CurrentDocument();
    for (TEditDocument* document : window->Documents()) {
        // Only documents that are files: a new one is the journal's.
        const std::string& file = document->FileName();
        if (file.empty() || file.front() != '/') continue;
        TSourceEditor* editor = document->Editor();
        SessionDocument d;
        d.file = file;
        d.anchor = editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
        d.caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        d.firstLine = static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
        d.folded = editor->FoldedLines();
        d.bookmarks = editor->BookmarkLines();
        // The size before push_back is the index this document is about to get. When the current
        // document has no file, the index stays 0.
        if (document == current) session.current = static_cast<int>(session.documents.size());
        session.documents.push_back(std::move(d));
    }
    return session;
}

// Opens what it can and goes on after a failure. A path that is not a regular file is added to the
// missing list; one that exists but doesn't open is just left out of the count.
int RestoreSession(const SessionState& session, std::vector<std::string>& missing) {
    int opened = 0;
    TEditDocument* current = nullptr;
    for (std::size_t i = 0; i < session.documents.size(); ++i) {
        const SessionDocument& d = session.documents[i];
        if (!IsRegularFile(d.file)) {
            missing.push_back(d.file);
            continue;
        }
        if (!OpenEditFile(d.file)) continue;
        TEditorWindow* window = Engine().window;
        TEditDocument* document = window ? window->FindDocument(d.file) : nullptr;
        if (!document) continue;
        ++opened;
        TSourceEditor* editor = document->Editor();
        const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // Folding comes before scrolling because Scintilla counts the first visible line in
        // displayed lines, which folding changes. The selection also comes earlier, since
        // SCI_SETSEL scrolls to the caret and would undo the saved view.
        editor->SetFoldedLines(d.folded);
        editor->SetBookmarkLines(d.bookmarks);
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, std::min(d.anchor, length),
                              std::min(d.caret, length));
        editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                              static_cast<long>(d.firstLine));
        // Compares the index in the session, not the number opened, so a missing file before the
        // current one doesn't shift the choice.
        if (static_cast<int>(i) == session.current) current = document;
    }
    if (current && Engine().window) Engine().window->Activate(current);
    return opened;
}
