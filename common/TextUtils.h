#pragma once
// Text, path, file, character-set and settings helpers linked into every deliverable.
//
// Document text is std::string holding Windows-1250 bytes, one byte a character; positions are
// 1-based. File names are std::string in the file system's encoding (UTF-8); the helpers accept
// both "\" and "/" as separators when they parse and write "/" when they build. Message texts
// (AskYesNo, the messages shown on failure) are UI text in UTF-8.

#include <string>
#include <vector>

// --- Constant texts shared by the deliverables --------------------------------------------------

extern const char* const kNewDocumentName;     // "nowy.html"
extern const char* const kProductCaption;      // "Ketra II Perennial Mini 1.0.2"
extern const char* const kProductName;         // "Ketra II": the title of the message boxes
extern const char* const kTagDefinitionsPath;  // "/Resources/Definitions/Services/VadeVeVaruz.dat"

// --- Windows-1250 case rules --------------------------------------------------------------------

// Lower / upper case with the Windows-1250 rules (Polish and the other Central European letters).
std::string LowerCase(const std::string& text);
std::string UpperCase(const std::string& text);
char LowerChar(char c);
char UpperChar(char c);
// Both sides lower-cased, then compared byte for byte.
bool SameText(const std::string& a, const std::string& b);

// Converts a UTF-8 literal of the sources into Windows-1250 (characters without a form become "?").
std::string Win1250FromUtf8(const std::string& utf8);
// Converts Windows-1250 text to UTF-8 through the bijective table (every byte survives).
std::string Utf8FromWin1250(const std::string& text);

// --- Text helpers -------------------------------------------------------------------------------

// Position (1-based) of the first occurrence of pattern at or after start; -1 when none or empty.
int FindFrom(int start, const std::string& text, const std::string& pattern);
// As FindFrom, but 0 when there is none.
int FindFromOrZero(int start, const std::string& text, const std::string& pattern);
std::string ReplaceAll(const std::string& text, const std::string& oldPart,
                       const std::string& newPart, bool caseSensitive);
// CR, LF and TAB each become one space; the length never changes.
std::string WhitespaceToSpaces(const std::string& text);
int CountChar(const std::string& text, char c);
std::string CapitalizeFirst(const std::string& text);
std::string TrimRightSpaces(const std::string& text);
// Blanks of HTML and CSS: space, tab, line feed, carriage return, form feed.
inline constexpr const char* kHtmlBlanks = " \t\n\r\f";
constexpr bool IsHtmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
// Blanks within one line (profile and settings values): space and tab.
inline constexpr const char* kLineBlanks = " \t";
// The text without the given blanks at both ends.
std::string Trimmed(const std::string& text, const char* blanks = kHtmlBlanks);
std::string LeftPart(const std::string& text, int count);
std::string RightPart(const std::string& text, int count);
std::string Spaces(int count);
int StrToIntLoose(const std::string& text);

// --- File and path helpers ----------------------------------------------------------------------

std::string FileNameWithoutExt(const std::string& fileName);
// Appends a separator ("/") unless the path is empty or already ends with "\" or "/".
std::string WithBackslash(const std::string& path);
// Creates every folder named by the text up to each separator; failures are ignored.
void ForceFolders(const std::string& path);
// Replaces the file atomically with text (+ CRLF unless text already ends with a line break).
// On failure shows SaveErrorMessage, leaves the old file as it was and returns false.
[[nodiscard]] bool WriteTextFile(const std::string& fileName, const std::string& text);
// The same with the bytes exactly as given (a document's file, whose end is its own).
[[nodiscard]] bool WriteFileBytes(const std::string& fileName, const std::string& bytes);
// What a failed save tells the user (UTF-8): the file and the cause in Polish, from errno.
std::string SaveErrorMessage(const std::string& fileName, int error);
// The file's lines, each followed by CRLF; what was read so far when reading fails.
std::string ReadTextFile(const std::string& fileName);
void EraseFileQuiet(const std::string& fileName);
// True when the file does not exist or its first 512 bytes hold no forbidden control code.
// Throws std::ios_base::failure when an existing file cannot be read.
bool IsTextFile(const std::string& fileName);
// The same test on bytes read already: their first 512 hold no forbidden control code (in
// UTF-16 with a byte order mark: no such code unit).
bool LooksLikeText(const std::string& bytes);
// Reads the version note the build writes into every deliverable, without loading the file.
bool GetFileVersion(const std::string& fileName, int& major, int& minor, int& release, int& build);
// Private per-user temporary folder (mode 0700, created when missing), with a trailing "/".
std::string TempFolder();

// Converts text between character sets: "utf-8" (or "unicode"), "iso-8859-2", "cp852",
// "mazovia", "win-1250", "ascii" and "windows-1252" (also for "iso-8859-1", as browsers read
// it); unknown names count as "win-1250". A character without a
// form in the target set is written as an HTML numeric character reference.
std::string ConvertCharset(const std::string& text, const std::string& from, const std::string& to);

// --- Process-wide values ------------------------------------------------------------------------

// Folder of the running executable, without a trailing separator.
std::string ProgramFolder();
// ProgramFolder() + the relative data path, with "\" turned into "/".
std::string ProgramPath(const std::string& relative);

// --- Messages and settings ----------------------------------------------------------------------

// Yes/No box captioned with the application title: 6 for Yes, 7 for No, 0 otherwise.
int AskYesNo(const std::string& question);
// "Błąd dostępu do biblioteki "<name>"!. Funkcja nie może zostać zrealizowana!"
void ShowLibraryError(const std::string& libraryName);
// Its text.
std::string LibraryErrorText(const std::string& libraryName);
// Extension list of kind 1 (HTML), 2 (Graphics), 4 (Media) or 8 (Server Script); "" otherwise.
std::string ReadFileFilter(int kind);
