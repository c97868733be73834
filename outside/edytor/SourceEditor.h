#pragma once
// The editing component of one document: QScintilla with the HTML lexer, holding Unicode
// (UTF-8; bytes of a UTF-8 file that are no valid UTF-8 are kept as they are), seen from outside
// as Windows-1250 text with positions counted in its characters: a character Windows-1250
// cannot hold is its "&#N;" there and counts as that many (see Utf8Codec.h). The characters
// themselves stay in the component, typed, pasted or read from the file.

#include "EditRecorder.h"
#include "EditorOptions.h"
#include "LineBreaks.h"
#include "PositionIndex.h"
#include "common/DocumentKind.h"

#include <Qsci/qsciscintilla.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class BackgroundStyling;
class SpellChecking;
class TextSnapshot;
class QLabel;
class QMimeData;
class QsciLexerHTML;
class TagLexer;
class ShortcutTable;
struct SearchOptions;

// Runs a command of the main program by its identifier ("command_edittag") through its
// ExecuteKetraCommand export; nothing without the program (a test of the engine alone).
void RunProgramCommand(const char* commandId);

class TSourceEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSourceEditor(QWidget* parent = nullptr);
    ~TSourceEditor() override;

    // Replaces everything without undo history and without marking the document modified.
    void LoadText(const std::string& text);
    // The same with the text as the component holds it (UTF-8; other bytes kept as they are).
    void LoadUnicode(const std::string& utf8);
    // The same taking the text: its memory goes back to the system piece by piece as it goes
    // into the component, so a large file is not held twice; the string is empty afterwards.
    void LoadUnicode(std::string&& utf8);
    // Replaces the text by the file's text read again, one undo step, only where it differs; not
    // modified afterwards.
    void ReloadUnicode(const std::string& utf8);
    // Replaces the text (UTF-8, line breaks as given) only where it differs, one undo step;
    // modified afterwards when anything changed.
    void ReplaceWholeUnicode(const std::string& utf8);
    // Replaces the bytes [start, end) by the UTF-8 text, one undo step; the caret after it.
    void ReplaceBytesAsOneStep(std::size_t start, std::size_t end, const std::string& utf8);
    // The text as the component holds it.
    std::string UnicodeBytes();
    std::string Text();
    // The kind of the page, read from the start of the text (the declaration comes first, after
    // comments at most).
    DocumentKind Kind();
    // The text through the body's start tag (common/DocumentHead.h).
    std::string HeadText();
    // The tags from each place of one of starts (common/DocumentTags.h), Windows-1250.
    std::vector<std::string> TagsText(const std::vector<std::string>& starts);
    long SelectionStart();
    long SelectionLength();
    std::string SelectedText();
    // Selects from anchor to caret (characters, clamped) and shows the caret.
    void SelectChars(long anchor, long caret);
    // Replaces [start, end) with the text in the document's line breaks, one undo step; the
    // caret ends after the new text. Only what differs from the text there changes: the common
    // start and end keep their bytes, and a reference in the new part to a character that the
    // replaced part held as itself becomes that character again. A position inside a
    // character's reference takes in the whole character.
    void ReplaceChars(long start, long end, const std::string& text);
    // Puts the texts around the selection, one undo step.
    void InsertPair(const std::string& start, const std::string& end);
    void GoToLine(int line);

    LineBreak DocumentLineBreak() const { return lineBreak_; }
    void SetDocumentLineBreak(LineBreak style);

    // Counts every change of the text, at once.
    unsigned long ChangeCount() const { return changeCount_; }

    // The text for another thread (the journal's writer), and the edits recorded for it. Every
    // change and every message that may move the component's bytes (told by the component
    // before it) holds it until the event loop comes round (see TextSnapshot.h).
    std::shared_ptr<TextSnapshot> Snapshot() const { return snapshot_; }
    EditRecorder& RecordedEdits() { return recorded_; }
    // Lets the snapshot go now (before waiting for its reader).
    void ReleaseText() const;
    // The bytes [start, start + length), in one piece; the whole text, in one piece.
    const char* BytesAt(std::size_t start, std::size_t length) const;
    const char* AllBytes() const;

    bool DocumentModified() const;
    void SetDocumentModified(bool modified);

    void ApplyOptions(const EditorOptions& options);
    // Bindings consulted on key presses (owned by the engine); nullptr for none.
    void SetShortcuts(const ShortcutTable* shortcuts) { shortcuts_ = shortcuts; }
    // The tag definitions file the attribute list is read from.
    // Its names are also the lexer's known tags and attributes.
    void SetDefinitionsPath(const std::string& path);

    // Searching from the selection; selects the match. False when nothing matched; an invalid
    // regular expression sets *invalid.
    bool FindNext(const SearchOptions& options, bool* invalid = nullptr);
    // Replaces the selection when it is a match, then finds the next one.
    bool ReplaceNext(const SearchOptions& options, bool* invalid = nullptr);
    // Every match from the start, one undo step; the number replaced.
    int ReplaceAll(const SearchOptions& options, bool* invalid = nullptr);

    // The column of the byte: characters from its line's start, counted without walking a long
    // line from its start.
    long ColumnOf(std::size_t byte);
    // Screen readers' offsets (UTF-16 units) of the component's bytes and back, and the text
    // between two bytes.
    int AccessibleOffset(std::size_t byte);
    std::size_t AccessibleByte(int offset);
    QString AccessibleText(std::size_t start, std::size_t end) const;

    // The bound command of a key press ("" when none): CTRL or ALT must be held.
    std::string BoundCommand(const QKeyEvent* event) const;
    // Opens the local files of dropped data as documents; false when it holds anything else.
    bool OpenDroppedFiles(const QMimeData* data);
    // The description shown beside the attribute list, "" when none is shown.
    QString ShownDescription() const;

    // Bookmarks, in the margin beside the line numbers: lines counted from 0.
    void ToggleBookmark();
    // Moves the caret to the next (or previous) bookmarked line, round the end; false when none.
    bool GoToBookmark(bool forward);
    std::vector<int> BookmarkLines() const;
    void SetBookmarkLines(const std::vector<int>& lines);
    // Folding: the element, comment, script or style the caret is in folded or unfolded; all.
    void ToggleFoldAtCaret();
    void FoldEverything(bool fold);
    // The lines that head a folded part, for the session.
    std::vector<int> FoldedLines() const;
    void SetFoldedLines(const std::vector<int>& lines);
    // Expands the abbreviation before the caret (a CSS-selector-like shorthand, "ul>li*3") into
    // HTML, one undo step, the caret at the first empty place; false (text untouched) when
    // there is none or it cannot be expanded.
    bool ExpandAbbreviation();

    // The document's spell checking (owned as a child).
    SpellChecking* Spelling() const { return spelling_; }

    // Lines longer than this many bytes make the document one of long lines: no highlighting,
    // wrapping or brace matching, which would go through a whole such line on every key.
    static constexpr std::size_t kLongLine = 100000;
    bool LongLines() const { return longLines_; }

signals:
    void documentModifiedChanged(bool modified);
    // The document became one of long lines (see kLongLine) or stopped being one.
    void longLinesChanged(bool longLines);
    // The text changed (told once the event loop runs again, once for many changes).
    void documentTextChanged();
    // A short notice for the window's status bar.
    void noticeRequested(const QString& text);

protected:
    bool event(QEvent* event) override;
    // Lines on screen that nothing has styled are styled first.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The menu in Polish; the component's own is in English.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Files dropped on the text are opened as documents; dropped text is inserted as usual.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    // Notices before each change: the bytes from the position on are about to change.
    void OnModified(int position, int type, const char* text, int length, int linesAdded, int line,
                    int foldNow, int foldPrev, int token, int annotationLines);
    void OnCharAdded(int ch);
    void OnUpdateUi(int updated);
    void OnUserListActivated(int id, const QString& text);
    void OnListSelectionChange(const char* selection, int id, int position);
    void HideDescription();

private:
    class Source;
    std::size_t ByteFromChar(long character,
                             PositionIndex::Round round = PositionIndex::Round::Down);
    long CharFromByte(std::size_t byte);
    std::size_t ByteLength() const;
    std::string BytesUtf8(std::size_t start, std::size_t end) const;
    void ReplaceBytes(std::size_t start, std::size_t end, const std::string& utf8);
    // LoadUnicode; with giveBack the pages of the text already in the component are given back.
    void LoadPieces(const std::string& utf8, bool giveBack);
    void UpdateMarginWidth();
    // Highlighting, wrapping and brace matching off for a document of long lines, back on after.
    void SetLongLines(bool longLines);
    // A pasted or joined line made this a document of long lines.
    void CheckChangedLinesForLongOnes();
    void UseHtmlLexer();
    void UpdateTagMatch();
    // Colours the style sheet text on screen, which the HTML lexer leaves plain.
    void UpdateStyleSheetColours();
    void OfferAttributes();
    // The text as the search sees it: Unicode (a byte that is no UTF-8 as its Windows-1250
    // character), and the way between its UTF-16 units and the component's bytes (valid while
    // the text is not changed).
    struct SearchText {
        struct Checkpoint {
            qsizetype unit;
            std::size_t byte;
        };
        QString text;
        const unsigned char* data = nullptr;
        std::size_t length = 0;
        std::vector<Checkpoint> checkpoints;  // in order of both
        // The first unit at or after the byte; the byte where the unit's character starts.
        qsizetype UnitOf(std::size_t byte) const;
        std::size_t ByteOf(qsizetype unit) const;
    };
    SearchText TextForSearch() const;
    void SelectMatch(std::size_t from, std::size_t to);

    TagLexer* lexer_ = nullptr;
    BackgroundStyling* styling_ = nullptr;  // owned as a child
    SpellChecking* spelling_ = nullptr;     // owned as a child
    std::unique_ptr<Source> source_;
    PositionIndex index_;
    PositionIndex accessibleIndex_;
    PositionIndex characterIndex_;
    LineBreak lineBreak_ = LineBreak::CRLF;
    bool forcedModified_ = false;
    bool lastReportedModified_ = false;
    const ShortcutTable* shortcuts_ = nullptr;
    std::string definitionsPath_;
    int marginDigits_ = 0;
    bool longLines_ = false;
    // Where changes since the last report may have made a line long: bytes [from, to).
    std::size_t longLineCheckFrom_ = 0;
    std::size_t longLineCheckTo_ = 0;
    bool wordWrap_ = false;  // the option, kept while long lines keep wrapping off
    bool completeEndTag_ = true;
    bool endTagOnGreater_ = false;
    bool expandOnTab_ = false;
    // Typing "</" or a start tag's ">": the end tag it completes, in one undo step with the key.
    bool TypeEndTag(const QString& typed);
    // The word before the caret holds a shorthand's operator (">", "*", "#" ...).
    bool LooksLikeAbbreviation();
    bool changeReportPending_ = false;
    unsigned long changeCount_ = 0;
    // Before the bytes may move or change.
    void HoldText() const;
    std::shared_ptr<TextSnapshot> snapshot_;
    EditRecorder recorded_;
    // The attribute list: where its word starts, and each entry's description.
    std::size_t listStart_ = 0;
    std::map<QString, QString> descriptions_;
    QLabel* description_ = nullptr;
};
