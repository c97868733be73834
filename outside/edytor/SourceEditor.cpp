/*
 * Implements the source editing widget on top of QScintilla, whose text is kept as UTF-8. Many
 * callers give positions in characters of the Windows-1250 text, and PositionIndex objects,
 * reading the text through the nested Source adapter, turn them into the component's byte
 * positions and back. Insertions and deletions reach OnModified before they are applied; it passes
 * them to the journal, the indexes, styling and spelling, then reports the change once control is
 * back in the event loop. HoldText and ReleaseText bracket moments when the component's bytes may
 * move, so that the shared snapshot can follow them. Searching works on a UTF-16 copy with
 * checkpoints that lead back to bytes.
 */
#include "SourceEditor.h"

#include "Abbreviations.h"
#include "AttributeContext.h"
#include "BackgroundStyling.h"
#include "SpellChecking.h"
#include "CssSpans.h"
#include "EngineState.h"
#include "SourceAccessible.h"
#include "SearchOptions.h"
#include "ShortcutTable.h"
#include "TagMatch.h"
#include "TextSearch.h"
#include "TextSnapshot.h"
#include "Utf8Codec.h"

#include "common/DocumentHead.h"
#include "common/DocumentTags.h"
#include "common/TagScan.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "common/Win1250.h"
#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"

#include <Qsci/qscilexerhtml.h>
#include "TagLexer.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "edytor.h"

namespace {

// The memory pages wholly inside the first `copied` bytes of a text being taken (its copy is in
// the component now) and not given back yet go back to the system; they read as zeros if read
// again, so the text is only freed afterwards.
void GiveBackPagesBefore(const char* text, std::size_t copied, std::uintptr_t& givenBackTo) {
    // Asked of the system once. The masks below rely on the page size being a power of two.
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(text);
    // The start is rounded up and the end down, so a page shared with other memory is left alone.
    // With pages of 4096 bytes, a text at address 41060 and 10000 bytes copied, the range runs
    // from 45056 to 49152, one page. The next call starts from 49152 through givenBackTo, so a
    // page is not given back twice.
    const std::uintptr_t from = std::max(givenBackTo, (begin + page - 1) & ~(page - 1));
    const std::uintptr_t to = (begin + copied) & ~(page - 1);
    // A short piece may not complete a page; its bytes are then covered by a later call.
    if (to <= from) return;
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    givenBackTo = to;
}

// Identifier passed to showUserList and compared in both list handlers, so that notices from
// another list are ignored.
constexpr int kAttributeList = 1;
constexpr int kTagIndicator = 8;  // first indicator free for containers
// Used both as a marker number and as a bit in marker masks: marker 1 is the mask value 1 << 1,
// which is 2.
constexpr int kBookmarkMarker = 1;
// Colours of style sheet text, one indicator for each part (CssPart order).
constexpr int kCssIndicator = 9;
const QColor kCssColours[] = {QColor(0x00, 0x00, 0x9F), QColor(0x9F, 0x20, 0x00),
                              QColor(0x00, 0x70, 0x00), QColor(0x80, 0x80, 0x80),
                              QColor(0x80, 0x00, 0x80)};
// Must equal the number of colours above, because the constructor indexes the array up to it. The
// style sheet indicators then take numbers 9 to 13, so another indicator must not be given one of
// these.
constexpr int kCssParts = 5;
// How far before the visible text the start of a style element is looked for.
constexpr std::size_t kCssLookBack = 256 * 1024;
// Bytes each side of the caret the tag matching looks at.
constexpr std::size_t kMatchWindow = 256 * 1024;
// Bytes before the caret looked at for the open tag of the attribute list.
constexpr std::size_t kAttributeWindow = 4096;

// Shifted digits of the keyboards in use here give their digit back.
char KeyCharacter(const QKeyEvent* event) {
    // Letters come back in upper case, because Qt's key codes are the same with and without Shift.
    // A zero means that the key is neither a letter nor a digit, and BoundCommand then reports no
    // command.
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<char>('0' + (key - Qt::Key_0));
    // With Shift held Qt can report the symbol rather than the digit: Ctrl+Shift+1 may arrive as
    // Key_Exclam, and this table turns it back into '1' so that the shortcut table can find it.
    static const struct {
        int key;
        char digit;
    } kShifted[] = {{Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},       {Qt::Key_NumberSign, '3'},
                    {Qt::Key_Dollar, '4'},    {Qt::Key_Percent, '5'},  {Qt::Key_AsciiCircum, '6'},
                    {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'},
                    {Qt::Key_ParenRight, '0'}};
    for (const auto& s : kShifted)
        if (s.key == key) return s.digit;
    return 0;
}

}  // namespace

// Lets the position indexes read the editor's text on demand instead of keeping a copy. The
// pointer back to the editor is not owned; the editor owns this object through source_. What Bytes
// returns points into the component's own buffer, so it must be used before the text changes or
// another read moves the bytes.
class TSourceEditor::Source : public PositionIndex::Source {
public:
    explicit Source(const TSourceEditor* editor) : editor_(editor) {}
    std::size_t Length() const override {
        return static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    }
    const char* Bytes(std::size_t start, std::size_t length) const override {
        return editor_->BytesAt(start, length);
    }

private:
    const TSourceEditor* editor_;
};

// The order in here matters. OnModified uses styling_ and spelling_, so both are created before
// the modification notice is connected, and ApplyOptions, which uses lexer_ and spelling_, comes
// last.
TSourceEditor::TSourceEditor(QWidget* parent)
    : QsciScintilla(parent),
      source_(std::make_unique<Source>(this)),
      accessibleIndex_(8192, &Utf16UnitWeight),
      characterIndex_(8192, &CharacterWeight),
      snapshot_(std::make_shared<TextSnapshot>()) {
    // Before anything asks for this widget's accessible: the component library's own counts
    // the text from its start on every caret move.
    TSourceAccessible::Install();
    // From here on the positions of the component are offsets in UTF-8 bytes, which the indexes
    // and the byte-based methods rely on.
    setUtf8(true);
    lexer_ = new TagLexer(this);
    // Every style in the one font of the options (ApplyOptions below): the lexer's own faces
    // (serif, bold, italic) would otherwise be loaded, and kept, for the first layout only.
    lexer_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), -1);
    lexer_->setFoldCompact(false);
    lexer_->setFoldPreprocessor(true);
    lexer_->setCaseSensitiveTags(false);
    UseHtmlLexer();

    // Margin 0 shows line numbers, margin 1 bookmarks and margin 2 the folding boxes. The click
    // handler and UpdateMarginWidth use these numbers directly.
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setFolding(BoxedTreeFoldStyle, 2);
    // Bookmarks in their own margin, toggled by a click there too.
    markerDefine(QsciScintilla::Bookmark, kBookmarkMarker);
    setMarkerBackgroundColor(QColor(0x3A, 0x6E, 0xD0), kBookmarkMarker);
    setMarginType(1, SymbolMargin);
    // The mask limits this margin to the bookmark marker, so the markers that draw the fold boxes
    // do not appear in it.
    setMarginMarkerMask(1, 1 << kBookmarkMarker);
    setMarginWidth(1, 14);
    setMarginSensitivity(1, true);
    connect(this, &QsciScintilla::marginClicked, this,
            [this](int margin, int line, Qt::KeyboardModifiers) {
                // The signal carries clicks of other margins too; only those in the bookmark
                // margin may toggle a bookmark.
                if (margin != 1) return;
                if (markersAtLine(line) & (1 << kBookmarkMarker))
                    markerDelete(line, kBookmarkMarker);
                else
                    markerAdd(line, kBookmarkMarker);
            });
    // Only the notices before a change: the component's own handling of the notices after it
    // counts the characters from the start of the text each time, far too slow for long
    // documents. The folding keeps its notices.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE |
                                           SC_MOD_CHANGEFOLD | SC_MOD_CHANGEMARKER);
    setBraceMatching(SloppyBraceMatch);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(0xFF, 0xFA, 0xE0));
    setAutoIndent(true);
    // Windows line breaks until SetDocumentLineBreak says otherwise; the message below makes
    // pasted text follow whichever mode is set.
    setEolMode(EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    // Long documents and long lines: keep layouts, style only what is seen, while idle.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // The rest is coloured in small steps between events.
    styling_ = new BackgroundStyling(this);
    spelling_ = new SpellChecking(this);
    // Tracking only widens the scroll range as wider lines are shown. Starting from one pixel,
    // rather than the component's default width, keeps the horizontal scroll bar from offering
    // empty space beside short lines.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);

    // The tag match is a translucent box drawn under the text, so the letters and their syntax
    // colours stay readable.
    SendScintilla(SCI_INDICSETSTYLE, kTagIndicator, INDIC_ROUNDBOX);
    SendScintilla(SCI_INDICSETFORE, kTagIndicator, QColor(0x30, 0x80, 0xE0));
    SendScintilla(SCI_INDICSETALPHA, kTagIndicator, 60);
    SendScintilla(SCI_INDICSETUNDER, kTagIndicator, 1);

    for (int part = 0; part < kCssParts; ++part) {
        SendScintilla(SCI_INDICSETSTYLE, kCssIndicator + part, INDIC_TEXTFORE);
        SendScintilla(SCI_INDICSETFORE, kCssIndicator + part, kCssColours[part]);
    }

    SendScintilla(SCI_AUTOCSETIGNORECASE, 1);
    SendScintilla(SCI_AUTOCSETORDER, SC_ORDER_PERFORMSORT);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TSourceEditor::OnModified);
    // The second way to a hold besides OnModified: the component gives this notice when its bytes
    // may move, and the snapshot has to be held at that moment.
    connect(this, &QsciScintillaBase::SCN_KETRA_BYTESMAYMOVE, this, [this] { HoldText(); });
    connect(this, &TSourceEditor::documentTextChanged, this, &TSourceEditor::UpdateMarginWidth);
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &TSourceEditor::OnCharAdded);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TSourceEditor::OnUpdateUi);
    connect(this, &QsciScintillaBase::SCN_AUTOCSELECTIONCHANGE, this,
            &TSourceEditor::OnListSelectionChange);
    connect(this, &QsciScintillaBase::SCN_AUTOCCANCELLED, this, &TSourceEditor::HideDescription);
    connect(this, &QsciScintilla::userListActivated, this, &TSourceEditor::OnUserListActivated);
    // The argument is ignored because the component knows nothing of forcedModified_. If the
    // document was marked modified by hand and undo returns to the save point, the component
    // reports false while DocumentModified still gives true, and no signal is sent.
    connect(this, &QsciScintilla::modificationChanged, this, [this](bool) {
        const bool now = DocumentModified();
        if (now != lastReportedModified_) {
            lastReportedModified_ = now;
            emit documentModifiedChanged(now);
        }
    });
    ApplyOptions(EditorOptions());
}

TSourceEditor::~TSourceEditor() {
    // A copy being made goes on to its end; the component's text goes after this.
    snapshot_->Close();
}

// The first call in a burst holds the snapshot and queues a single release; later calls return at
// once until that release has run. The zero timer fires when control returns to the event loop, so
// several edits made in one handler share one hold. The timer is tied to this widget and is
// dropped if the widget is destroyed first.
void TSourceEditor::HoldText() const {
    if (snapshot_->Held()) return;
    snapshot_->Hold();
    QTimer::singleShot(0, const_cast<TSourceEditor*>(this), [this] { ReleaseText(); });
}

// Hands the snapshot the present text as two pieces, together with the change count it belongs to.
// The component stores text with a gap in it: for 100 bytes with the gap at 40 the pieces are
// bytes 0 to 40 and 40 to 100. The position is capped to the length so that the second count
// cannot wrap below zero.
void TSourceEditor::ReleaseText() const {
    if (!snapshot_->Held()) return;
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    const auto gap =
        std::min(length, static_cast<std::size_t>(SendScintilla(SCI_GETGAPPOSITION)));
    // Each half lies on one side of the gap, so neither read moves the bytes.
    auto half = [this](std::size_t from, std::size_t count) -> const char* {
        // With the gap at either end of the text one piece is empty; it is passed as a null
        // pointer with a count of zero.
        if (count == 0) return nullptr;
        return reinterpret_cast<const char*>(SendScintilla(
            SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(count)));
    };
    snapshot_->Release(half(0, gap), gap, half(gap, length - gap), length - gap, changeCount_);
}

// A range that lies across the component's gap makes it move bytes to give one contiguous block,
// hence the hold first. The pointer is good only until the next edit or the next read that moves
// the gap, so callers copy or finish with it before then.
const char* TSourceEditor::BytesAt(std::size_t start, std::size_t length) const {
    HoldText();
    return reinterpret_cast<const char*>(SendScintilla(
        SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(length)));
}

// The component closes its gap to give the whole text as one block, which may move many bytes
// after an edit in the middle of a long document. Prefer BytesAt where a part of the text is
// enough.
const char* TSourceEditor::AllBytes() const {
    HoldText();
    return reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
}

std::size_t TSourceEditor::ByteLength() const {
    return static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
}

// Positions count the characters that Win1250FromUtf8Text would produce, and ReplaceChars depends
// on the two agreeing. A character outside that set is written there as a reference and so takes
// several positions; the rounding chooses its start or its end when the position falls inside it.
// Negative positions count as zero.
std::size_t TSourceEditor::ByteFromChar(long character, PositionIndex::Round round) {
    return index_.ByteFromChar(*source_, static_cast<std::size_t>(std::max(0L, character)), round);
}

long TSourceEditor::CharFromByte(std::size_t byte) {
    return static_cast<long>(index_.CharFromByte(*source_, byte));
}

// Gives the number of characters between the start of the line and the byte. A byte past the end
// is taken as the end of the text.
long TSourceEditor::ColumnOf(std::size_t byte) {
    // Counted directly up to this far from the line's start.
    constexpr std::size_t kCountedDirectly = 4096;
    byte = std::min(byte, ByteLength());
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte));
    const std::size_t lineStart =
        static_cast<std::size_t>(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    // Close to the start of the line counting is cheap. Further along, such as byte 10000 of a
    // line starting at 2000, 8000 bytes away, two index lookups are subtracted instead. Both ways
    // must count characters alike, or the column would jump where one takes over from the other.
    if (byte - lineStart <= kCountedDirectly)
        return SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart),
                             static_cast<long>(byte));
    return static_cast<long>(characterIndex_.CharFromByte(*source_, byte) -
                             characterIndex_.CharFromByte(*source_, lineStart));
}

int TSourceEditor::AccessibleOffset(std::size_t byte) {
    return static_cast<int>(accessibleIndex_.CharFromByte(*source_, byte));
}

std::size_t TSourceEditor::AccessibleByte(int offset) {
    const std::size_t length = ByteLength();
    // -1 stands for the end of the text.
    if (offset < 0) return length;
    return accessibleIndex_.ByteFromChar(*source_, static_cast<std::size_t>(offset));
}

// The end is capped to the text, and an empty or reversed range gives an empty string. Both ends
// should lie between characters, since half a UTF-8 sequence would decode as a replacement
// character.
QString TSourceEditor::AccessibleText(std::size_t start, std::size_t end) const {
    end = std::min(end, ByteLength());
    if (end <= start) return QString();
    return QString::fromUtf8(source_->Bytes(start, end - start),
                             static_cast<qsizetype>(end - start));
}

// Returns a copy, so the result stays usable after later edits. Only a reversed or empty range is
// caught here; callers must keep the end within the text.
std::string TSourceEditor::BytesUtf8(std::size_t start, std::size_t end) const {
    if (end <= start) return std::string();
    return std::string(source_->Bytes(start, end - start), end - start);
}

void TSourceEditor::LoadText(const std::string& text) {
    LoadUnicode(Utf8FromWin1250(text));
}

void TSourceEditor::LoadUnicode(const std::string& utf8) {
    LoadPieces(utf8, false);
}

// For a long text this keeps the string and the component's copy from both taking full memory. The
// pages of the string go back while it is being loaded, so its contents must not be read any more;
// the swap then frees the allocation and leaves the caller an empty string.
void TSourceEditor::LoadUnicode(std::string&& utf8) {
    LoadPieces(utf8, true);
    std::string().swap(utf8);
}

// Starts the document afresh: the load itself cannot be undone, earlier undo history is dropped,
// the caret goes to the start and the text counts as unmodified. The appended pieces still pass
// through OnModified, so the indexes and the change count follow them as they follow typing.
void TSourceEditor::LoadPieces(const std::string& utf8, bool giveBack) {
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    // Before the text goes in: the HTML lexer and wrapping are slow to leave afterwards.
    SetLongLines(HasLineLongerThan(utf8, kLongLine));
    // Room for editing, so the first changes of a long text do not move all of it.
    HoldText();
    // A text of 16 MiB gets room for one sixteenth more plus 64 KiB, so 17891328 bytes. Growing
    // the buffer can move it, which is why the hold above has to come before this call.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + utf8.size() / 16 + 65536));
    // In pieces: the component library copies the text of each insertion for its change
    // signal, which would be a whole copy of a long text at once.
    constexpr std::size_t kPiece = 1 << 20;
    std::uintptr_t givenBackTo = 0;
    // A text of 2.5 MiB goes in as pieces of 1, 1 and 0.5 MiB. Pages are given back only after
    // their piece has been appended, because reading them later would give zeros.
    for (std::size_t done = 0; done < utf8.size(); done += kPiece) {
        const std::size_t piece = std::min(kPiece, utf8.size() - done);
        SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(piece), utf8.data() + done);
        if (giveBack) GiveBackPagesBefore(utf8.data(), done + piece, givenBackTo);
    }
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0);
    // Decided above for the whole text.
    longLineCheckFrom_ = longLineCheckTo_ = 0;
    // Cleared before the save point is set, because setting it can run the modificationChanged
    // handler, which would otherwise still see a modified document.
    forcedModified_ = false;
    SendScintilla(SCI_SETSAVEPOINT);
    // Covers the case where the component was already at its save point and sent nothing, although
    // modified was the last state reported.
    if (lastReportedModified_) {
        lastReportedModified_ = false;
        emit documentModifiedChanged(false);
    }
}

// Unlike LoadUnicode this keeps the undo history, and the reload becomes one step in it. Long-line
// handling is decided again for the whole text and may be switched off here, which the check after
// ordinary edits does not do.
void TSourceEditor::ReloadUnicode(const std::string& utf8) {
    ReplaceWholeUnicode(utf8);
    SetLongLines(HasLineLongerThan(utf8, kLongLine));
    longLineCheckFrom_ = longLineCheckTo_ = 0;
    SetDocumentModified(false);
}

// Finds the common start and end of both texts and replaces the bytes between them. Going from
// "abcXdef" to "abcYYdef", the prefix and the suffix are 3 bytes each, so only byte 3 is replaced,
// by "YY". Identical texts cause no edit and no undo step.
void TSourceEditor::ReplaceWholeUnicode(const std::string& utf8) {
    const std::size_t length = ByteLength();
    const char* data = AllBytes();
    // Only what differs, so the view stays where it was.
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(length, utf8.size());
    while (prefix < shorter && data[prefix] == utf8[prefix]) ++prefix;
    // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix takes both letters,
    // the suffix stays 0, and one "a" is inserted at byte 2.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           data[length - 1 - suffix] == utf8[utf8.size() - 1 - suffix])
        ++suffix;
    if (prefix + suffix < length || prefix + suffix < utf8.size()) {
        // Read before the edit, which can move it. In the example of "abcXdef" a caret at 5 lies
        // after the changed part, which ends at 4, so it moves to 5 - 7 + 8 = 6. The subtraction
        // may wrap in unsigned arithmetic, but the addition brings it back to the right value.
        const std::size_t caret = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS));
        SendScintilla(SCI_BEGINUNDOACTION);
        ReplaceBytes(prefix, length - suffix, utf8.substr(prefix, utf8.size() - prefix - suffix));
        SendScintilla(SCI_ENDUNDOACTION);
        // A caret after the change stays with the text it was in.
        const std::size_t moved =
            caret >= length - suffix ? caret - length + utf8.size() : std::min(caret, utf8.size());
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(moved));
    }
}

// Positions are bytes and the text is inserted as given, without converting line breaks. The caret
// ends up just after the new text; ExpandAbbreviation then moves it where the expansion wants it.
void TSourceEditor::ReplaceBytesAsOneStep(std::size_t start, std::size_t end,
                                          const std::string& utf8) {
    SendScintilla(SCI_BEGINUNDOACTION);
    ReplaceBytes(start, end, utf8);
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + utf8.size()));
}

std::string TSourceEditor::UnicodeBytes() {
    const std::size_t length = ByteLength();
    const char* data = AllBytes();
    return std::string(data, length);
}

std::string TSourceEditor::Text() {
    const std::size_t length = ByteLength();
    const char* data = AllBytes();
    return Win1250FromUtf8Text(data, length);
}

DocumentKind TSourceEditor::Kind() {
    // A page has its declaration at the very start; comments of more than this before it are
    // not worth a copy of a large text.
    constexpr std::size_t kLooked = 16 * 1024;
    return DocumentKindOf(BytesUtf8(0, std::min(kLooked, ByteLength())));
}

std::string TSourceEditor::HeadText() {
    const std::size_t length = ByteLength();
    const char* data = AllBytes();
    // The body tag's characters are ASCII, so its end in the UTF-8 text ends the same characters.
    return Win1250FromUtf8Text(data, DocumentHeadLength(std::string_view(data, length)));
}

std::vector<std::string> TSourceEditor::TagsText(const std::vector<std::string>& starts) {
    const std::size_t length = ByteLength();
    const char* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    std::vector<std::string> tags;
    // A tag starts and ends at ASCII characters, so it converts as it stands in the whole text.
    for (std::string_view tag : TagsStartingWith(std::string_view(data, length), starts))
        tags.push_back(Win1250FromUtf8Text(tag.data(), tag.size()));
    return tags;
}

long TSourceEditor::SelectionStart() {
    return CharFromByte(static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART)));
}

// Measured by converting both ends, as the bytes selected are not the characters: a selected "ą"
// takes two bytes in UTF-8 but counts as one.
long TSourceEditor::SelectionLength() {
    const long start = CharFromByte(static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART)));
    return CharFromByte(static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND))) - start;
}

std::string TSourceEditor::SelectedText() {
    const std::string utf8 =
        BytesUtf8(static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART)),
                  static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND)));
    return Win1250FromUtf8Text(utf8.data(), utf8.size());
}

void TSourceEditor::SelectChars(long anchor, long caret) {
    // A position inside a character's reference takes in the whole character. Positions past
    // the end come back as the end: only the text up to them is counted.
    anchor = std::max(0L, anchor);
    caret = std::max(0L, caret);
    using Round = PositionIndex::Round;
    // The rounding goes outwards, whichever way the selection runs. If one character takes
    // positions 10 to 15, an anchor of 12 goes down to 10 and a caret of 14 goes up to 16; with
    // the two exchanged, the roundings are exchanged as well. An anchor and caret both at 12
    // select that whole character.
    const std::size_t from = ByteFromChar(anchor, anchor <= caret ? Round::Down : Round::Up);
    const std::size_t to = ByteFromChar(caret, anchor <= caret ? Round::Up : Round::Down);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), static_cast<long>(to));
}

// The primitive that the other replacing methods share. It works on the component's target range
// rather than on the selection. Equal ends insert and an empty text deletes. The length is passed
// explicitly, so the text need not end at a zero byte. Callers that want the removal and the
// insertion undone together open the undo group themselves.
void TSourceEditor::ReplaceBytes(std::size_t start, std::size_t end, const std::string& utf8) {
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.data());
}

// Replaces a range given in Windows-1250 characters. The range is widened to whole characters of
// the UTF-8 text, the wanted contents are composed in Windows-1250, and only the part that differs
// from the old contents is written back. This spares characters outside the set next to the change
// from being rewritten.
void TSourceEditor::ReplaceChars(long start, long end, const std::string& text) {
    using Round = PositionIndex::Round;
    start = std::max(0L, start);
    end = std::max(start, end);
    // Converted before anything is measured, because the caret position at the end counts the
    // breaks as they go into the document.
    const std::string given = ConvertLineBreaks(text, lineBreak_);
    // The range grown to whole characters, and what the system's text holds there.
    const std::size_t fromByte = ByteFromChar(start, Round::Down);
    const std::size_t toByte = ByteFromChar(end, Round::Up);
    const long first = CharFromByte(fromByte);
    const long last = CharFromByte(toByte);
    const std::string oldBytes = BytesUtf8(fromByte, toByte);
    const std::string old = Win1250FromUtf8Text(oldBytes.data(), oldBytes.size());
    // The positions by which the widening overshot at each side; their old text is kept around the
    // new. If one character takes positions 10 to 15 and 12 to 14 is replaced by "x", then first
    // is 10, last is 16, and head and tail are both 2. The minimum with last covers a start or end
    // beyond the text.
    const std::size_t head = static_cast<std::size_t>(std::min<long>(start, last) - first);
    const std::size_t tail = static_cast<std::size_t>(last - std::min(end, last));
    const std::string wanted = old.substr(0, head) + given + old.substr(old.size() - tail);
    // Only what differs changes: the common start and end keep their bytes as they are.
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(old.size(), wanted.size());
    while (prefix < shorter && old[prefix] == wanted[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           old[old.size() - 1 - suffix] == wanted[wanted.size() - 1 - suffix])
        ++suffix;
    if (prefix + suffix < old.size() || prefix + suffix < wanted.size()) {
        // The differing part may itself begin or end inside a character's reference, so its ends
        // are widened again. In the example of positions 10 to 15, prefix and suffix are 2, but
        // the change grows back to 10 and 16. keptHead and keptTail are therefore measured from
        // the real boundaries, not taken from prefix and suffix.
        const std::size_t changeFrom = ByteFromChar(first + static_cast<long>(prefix), Round::Down);
        const std::size_t changeTo =
            ByteFromChar(last - static_cast<long>(suffix), Round::Up);
        const std::size_t keptHead = static_cast<std::size_t>(CharFromByte(changeFrom) - first);
        const std::size_t keptTail = static_cast<std::size_t>(last - CharFromByte(changeTo));
        const std::string middle =
            wanted.substr(keptHead, wanted.size() - keptHead - keptTail);
        SendScintilla(SCI_BEGINUNDOACTION);
        ReplaceBytes(changeFrom, changeTo,
                     Utf8WithCharactersOf(middle, BytesUtf8(changeFrom, changeTo)));
        SendScintilla(SCI_ENDUNDOACTION);
    }
    // Done even when nothing differed, so the caret lands after the given text in either case.
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(ByteFromChar(
                                   start + static_cast<long>(given.size()), Round::Up)));
}

// Puts one text before the selection and one after it, and keeps the original text selected.
// Without a selection the caret ends up between the two.
void TSourceEditor::InsertPair(const std::string& start, const std::string& end) {
    const std::size_t from = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
    const std::size_t to = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND));
    const std::string head = Utf8FromWin1250(ConvertLineBreaks(start, lineBreak_));
    const std::string tail = Utf8FromWin1250(ConvertLineBreaks(end, lineBreak_));
    SendScintilla(SCI_BEGINUNDOACTION);
    // The end goes in first, so that `from` is still right for the start. With bytes 5 to 8
    // selected, "</b>" goes in at 8 and "<b>" at 5, and the selection becomes 8 to 11.
    if (!tail.empty()) ReplaceBytes(to, to, tail);
    if (!head.empty()) ReplaceBytes(from, from, head);
    SendScintilla(SCI_ENDUNDOACTION);
    const std::size_t inner = from + head.size();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(inner),
                  static_cast<long>(inner + (to - from)));
}

// Lines count from zero and are clamped to the document. Any fold hiding the line is opened first,
// since a hidden line cannot be scrolled to.
void TSourceEditor::GoToLine(int line) {
    const int count = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
    line = std::clamp(line, 0, std::max(0, count - 1));
    SendScintilla(SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    SendScintilla(SCI_GOTOLINE, line);
    // Put the line a little below the top rather than at the very edge.
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long onScreen = SendScintilla(SCI_LINESONSCREEN);
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, line);
    if (visible < first || visible >= first + onScreen)
        SendScintilla(SCI_SETFIRSTVISIBLELINE, std::max(0L, visible - onScreen / 3));
}

// Affects text inserted from now on; line breaks already in the document stay as they are.
void TSourceEditor::SetDocumentLineBreak(LineBreak style) {
    lineBreak_ = style;
    setEolMode(style == LineBreak::LF ? EolUnix : EolWindows);
}

bool TSourceEditor::DocumentModified() const {
    return forcedModified_ || SendScintilla(SCI_GETMODIFY) != 0;
}

// The component has a message to mark the text as saved but none to mark it as changed, so a
// modified state set by hand lives in forcedModified_. Setting the save point may already have
// reported the new state through the modificationChanged handler, and comparing with the last
// reported state keeps it from being sent twice.
void TSourceEditor::SetDocumentModified(bool modified) {
    forcedModified_ = modified;
    if (!modified) SendScintilla(SCI_SETSAVEPOINT);
    const bool now = DocumentModified();
    if (now != lastReportedModified_) {
        lastReportedModified_ = now;
        emit documentModifiedChanged(now);
    }
}

// May be called at any time to change the options. Wrapping is remembered in wordWrap_ even while
// long lines keep it off, so SetLongLines can bring it back later.
void TSourceEditor::ApplyOptions(const EditorOptions& options) {
    QFont font = options.fontName.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                          : QFont(QString::fromStdString(options.fontName));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(options.fontSize);
    lexer_->setDefaultFont(font);
    lexer_->setFont(font, -1);
    setFont(font);
    setMarginsFont(font);
    setTabWidth(options.tabWidth);
    setIndentationsUseTabs(options.useTabs);
    wordWrap_ = options.wordWrap;
    setWrapMode(wordWrap_ && !longLines_ ? WrapWord : WrapNone);
    setEolVisibility(options.showLineBreaks);
    setWhitespaceVisibility(options.showWhiteSpace ? WsVisible : WsInvisible);
    spelling_->SetEnabled(options.spellCheck);
    completeEndTag_ = options.completeEndTag;
    endTagOnGreater_ = options.endTagOnGreater;
    expandOnTab_ = options.expandOnTab;
    // Zero matches no real digit count, so the margin is measured again even if the number of
    // lines is unchanged; the new font may have wider digits.
    marginDigits_ = 0;
    UpdateMarginWidth();
}

// Also used to come back from long lines, where the component's lexer was replaced by a direct
// message. The fold properties are sent again each time, after the lexer has been set.
void TSourceEditor::UseHtmlLexer() {
    setLexer(lexer_);
    SendScintilla(SCI_SETPROPERTY, "fold", "1");
    SendScintilla(SCI_SETPROPERTY, "fold.html", "1");
}

// Switches between full highlighting and a plain mode for documents with a very long line. Calls
// that change nothing return at once, so the signal marks a real change of mode.
void TSourceEditor::SetLongLines(bool longLines) {
    if (longLines == longLines_) return;
    longLines_ = longLines;
    // Marks change the layout of their line, which such a line cannot afford on every step.
    spelling_->SetLongLines(longLines);
    if (longLines) {
        // The plain lexer styles nothing; the HTML one restyles a changed line from its start.
        SendScintilla(SCI_SETLEXER, SCLEX_NULL);
        SendScintilla(SCI_CLEARDOCUMENTSTYLE);
        // UpdateStyleSheetColours does nothing while long lines are on, so colours left here would
        // stay on the text and drift from it as it is edited.
        for (int part = 0; part < kCssParts; ++part) {
            SendScintilla(SCI_SETINDICATORCURRENT, kCssIndicator + part);
            SendScintilla(SCI_INDICATORCLEARRANGE, 0, static_cast<long>(ByteLength()));
        }
        setBraceMatching(NoBraceMatch);
        setWrapMode(WrapNone);
    } else {
        UseHtmlLexer();
        setBraceMatching(SloppyBraceMatch);
        setWrapMode(wordWrap_ ? WrapWord : WrapNone);
    }
    emit longLinesChanged(longLines);
}

// Looks only at lines touched since the last check. It can switch the long-line mode on but never
// off: that is decided again when a whole text is loaded or reloaded. The range is cleared before
// the early return, so no old range is carried into the next burst.
void TSourceEditor::CheckChangedLinesForLongOnes() {
    const std::size_t from = longLineCheckFrom_;
    const std::size_t to = std::min(longLineCheckTo_, ByteLength());
    longLineCheckFrom_ = longLineCheckTo_ = 0;
    if (longLines_ || to <= from) return;
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
    const long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(to));
    for (long line = first; line <= last; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        if (static_cast<std::size_t>(end - start) > kLongLine) {
            SetLongLines(true);
            return;
        }
    }
}

// Makes room for the digits of the last line number and one more: 1234 lines need 4 digits, so the
// margin is as wide as "99999". At least 3 digits are assumed, which keeps a short document's
// margin steady while it grows to 999 lines.
void TSourceEditor::UpdateMarginWidth() {
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    int digits = 1;
    for (long n = lines; n >= 10; n /= 10) ++digits;
    digits = std::max(digits, 3);
    if (digits == marginDigits_) return;
    marginDigits_ = digits;
    setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

// Runs before the component applies the change, so position and length refer to the old text and
// the text pointer must not be kept. Undo and redo come through here as well. The journal, the
// three indexes, styling and spelling must all learn of each change in the same order, or their
// positions no longer agree with the text.
void TSourceEditor::OnModified(int position, int type, const char* text, int length, int, int,
                               int, int, int, int) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    HoldText();
    const std::size_t at = static_cast<std::size_t>(position);
    const std::size_t bytes = static_cast<std::size_t>(std::max(0, length));
    const std::size_t removed = type & SC_MOD_BEFOREDELETE ? bytes : 0;
    const std::size_t inserted = type & SC_MOD_BEFOREINSERT ? bytes : 0;
    // Every change, in the order made: the journal's records.
    recorded_.Add(changeCount_ + 1, at, removed, inserted > 0 ? text : nullptr, inserted);
    if (QAccessible::isActive()) TSourceAccessible::TellChange(this, at, removed, inserted);
    index_.Replaced(at, removed, inserted);
    accessibleIndex_.Replaced(at, removed, inserted);
    characterIndex_.Replaced(at, removed, inserted);
    styling_->Changed(at, removed, inserted);
    spelling_->Changed(at, removed, inserted, (type & SC_PERFORMED_USER) != 0);
    ++changeCount_;
    if (!longLines_) {
        // A zero end stands for an empty range. A recorded one is never zero, because one is added
        // to its end; that also keeps a pure deletion in the check, since it can join two lines
        // into a long one. Inserting 10 bytes at 50 records 50 to 61, and a deletion at 20 widens
        // that to 20 to 61.
        const bool first = longLineCheckTo_ == 0;
        longLineCheckFrom_ = first ? at : std::min(longLineCheckFrom_, at);
        longLineCheckTo_ = std::max(first ? 0 : longLineCheckTo_, at + inserted + 1);
    }
    // The component's own change signal needs the notices masked above; tell once the change
    // is done, once for a burst of them.
    if (!changeReportPending_) {
        // By the time the timer runs the edits are in place, so the check for long lines reads the
        // new text. The flag is cleared before the signal, so an edit made by a receiver schedules
        // a report of its own.
        changeReportPending_ = true;
        QTimer::singleShot(0, this, [this] {
            changeReportPending_ = false;
            CheckChangedLinesForLongOnes();
            emit documentTextChanged();
        });
    }
}

// --- Context menu ------------------------------------------------------------------------------

void TSourceEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EditorContextMenu"));
    const bool selected = hasSelectedText();
    // "Edytuj znacznik..." acts on the caret: a right click without a selection puts it there,
    // so the tag clicked on is the one edited.
    if (!selected && event->reason() == QContextMenuEvent::Mouse) {
        const long at = SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(
                                                                      event->pos().x()),
                                      static_cast<long>(event->pos().y()));
        // A click away from any character gives -1, and the caret then stays where it is.
        if (at >= 0) SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at));
    }
    // A misspelt word's suggestions come first; a click puts the caret in it.
    const long clicked = event->reason() == QContextMenuEvent::Mouse
                             ? SendScintilla(SCI_POSITIONFROMPOINTCLOSE,
                                             static_cast<unsigned long>(event->pos().x()),
                                             static_cast<long>(event->pos().y()))
                             : SendScintilla(SCI_GETCURRENTPOS);
    // A menu opened from the keyboard has no meaningful mouse position, so the word at the caret
    // is used for it instead.
    if (clicked >= 0) spelling_->AddMenuItems(&menu, static_cast<std::size_t>(clicked));
    menu.addAction(QStringLiteral("&Cofnij"), this, &QsciScintilla::undo)
        ->setEnabled(isUndoAvailable());
    menu.addAction(QStringLiteral("&Ponów"), this, &QsciScintilla::redo)
        ->setEnabled(isRedoAvailable());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Wyt&nij"), this, &QsciScintilla::cut)
        ->setEnabled(selected && !isReadOnly());
    menu.addAction(QStringLiteral("&Kopiuj"), this, &QsciScintilla::copy)->setEnabled(selected);
    menu.addAction(QStringLiteral("&Wklej"), this, &QsciScintilla::paste)
        ->setEnabled(SendScintilla(SCI_CANPASTE) != 0);
    menu.addAction(QStringLiteral("&Usuń"), this, &QsciScintilla::removeSelectedText)
        ->setEnabled(selected);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Zaznacz wszystk&o"), this, [this] { selectAll(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Edytuj znacznik..."), this,
                   [] { RunProgramCommand("command_edittag"); })
        ->setObjectName(QStringLiteral("EditTagAction"));
    menu.exec(event->globalPos());
}

// --- Dropped files -------------------------------------------------------------------------------

namespace {

// The local files of a drop, none when anything else is dropped.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        // One address that is not a local file empties the whole list, so a mixed drop goes to the
        // component's own handling instead of being opened in part.
        if (!url.isLocalFile()) return QStringList();
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

void TSourceEditor::dragEnterEvent(QDragEnterEvent* event) {
    // This test has to match the one in dragMoveEvent and dropEvent. Anything that is not purely
    // files, such as dragged text, goes on to the component, so moving text by dragging keeps
    // working.
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QsciScintilla::dragEnterEvent(event);
}

void TSourceEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(event);
}

void TSourceEditor::dropEvent(QDropEvent* event) {
    if (OpenDroppedFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        QsciScintilla::dropEvent(event);
}

// Returns whether the drop was one of files; the opening itself comes later. The timer's function
// owns a copy of the list and does not use this widget, so it still runs if the editor is closed
// in the meantime.
bool TSourceEditor::OpenDroppedFiles(const QMimeData* data) {
    const QStringList files = DroppedFiles(data);
    if (files.isEmpty()) return false;
    // New tabs change the current document: once the drop is over.
    QTimer::singleShot(0, [files] {
        // The program's open converts from the set the file declares; without a program the
        // file is opened as it is.
        HostApplication* host = Engine().host;
        for (const QString& file : files) {
            const std::string name = ToUtf8Path(file);
            if (host && host->openDocument)
                (void)host->openDocument(name);
            else
                (void)OpenEditFile(name);  // a file that cannot be read is reported
        }
    });
    return true;
}

// --- Key bindings --------------------------------------------------------------------------------

std::string TSourceEditor::BoundCommand(const QKeyEvent* event) const {
    // An empty result means that the key is not bound, and both event handlers rely on that.
    // Ctrl+Shift+1 looks up the digit '1' with the Ctrl and Shift bits set.
    if (!shortcuts_) return std::string();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int mode = 0;
    if (modifiers & Qt::ControlModifier) mode |= kModeCtrl;
    if (modifiers & Qt::ShiftModifier) mode |= kModeShift;
    if (modifiers & Qt::AltModifier) mode |= kModeAlt;
    // Plain and shifted keys are typing, whatever a file says.
    if (!(mode & (kModeCtrl | kModeAlt))) return std::string();
    const char key = KeyCharacter(event);
    return key ? shortcuts_->Find(mode, key) : std::string();
}

void TSourceEditor::paintEvent(QPaintEvent* event) {
    styling_->BeforePaint();
    spelling_->BeforePaint();
    QsciScintilla::paintEvent(event);
}

bool TSourceEditor::event(QEvent* event) {
    // Qt sends this event before it tries menu shortcuts. Accepting it makes the key arrive as an
    // ordinary key press, so the bound command runs from keyPressEvent instead of a menu action
    // with the same shortcut.
    if (event->type() == QEvent::ShortcutOverride &&
        !BoundCommand(static_cast<QKeyEvent*>(event)).empty()) {
        event->accept();
        return true;
    }
    return QsciScintilla::event(event);
}

namespace {

// The function is looked up by name in the running process on each call. The result is null when
// nothing loaded exports it, so callers must test it before calling.
ExecuteKetraCommandProc ProgramCommands() {
    return reinterpret_cast<ExecuteKetraCommandProc>(dlsym(RTLD_DEFAULT, "ExecuteKetraCommand"));
}

}  // namespace

void RunProgramCommand(const char* commandId) {
    if (ExecuteKetraCommandProc run = ProgramCommands()) run(commandId);
}

// Each key is offered in turn to a bound command, to the completion of end tags, to abbreviations
// and at last to the component. A bound key goes on down the chain when the process has no command
// function.
void TSourceEditor::keyPressEvent(QKeyEvent* event) {
    const std::string command = BoundCommand(event);
    if (!command.empty()) {
        if (ExecuteKetraCommandProc run = ProgramCommands()) {
            event->accept();
            run(command.c_str());
            return;
        }
    }
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shift is left out of the mask on purpose, because ">" is usually typed with it. While a list
    // is open its keys belong to the list, so Tab can choose an entry there.
    if (held == Qt::NoModifier && !isListActive() && !isReadOnly()) {
        if (TypeEndTag(event->text())) {
            event->accept();
            return;
        }
        // The cheap look at the word comes before the expansion. If either says no, Tab reaches
        // the component and indents as usual.
        if (expandOnTab_ && event->key() == Qt::Key_Tab && !hasSelectedText() &&
            LooksLikeAbbreviation() && ExpandAbbreviation()) {
            event->accept();
            return;
        }
    }
    QsciScintilla::keyPressEvent(event);
}

// Returns true when it has inserted the typed character itself together with the completion, and
// the key must then go no further. In "<b>x<" a "/" adds "/b>" with the caret after it; in "<p" a
// ">" adds "></p>" with the caret just after the first ">".
bool TSourceEditor::TypeEndTag(const QString& typed) {
    if (typed != QLatin1String("/") && typed != QLatin1String(">")) return false;
    if (hasSelectedText() || longLines_) return false;
    const std::size_t caret = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS));
    if (caret == 0) return false;
    // Only then is the text before the caret looked at.
    if (typed == QLatin1String("/") ? !completeEndTag_ ||
                                          SendScintilla(SCI_GETCHARAT, static_cast<long>(caret) - 1) != '<'
                                    : !endTagOnGreater_)
        return false;
    // Everything before the caret is needed, as the open element may start far above. The early
    // returns keep this read away from ordinary typing.
    const char* text = BytesAt(0, caret);
    if (!text) return false;
    std::string insert;
    long caretAfter = 0;
    if (typed == QLatin1String("/")) {
        // The "<" just typed lies at caret - 1 and is left out, since it starts the end tag and
        // not an element.
        const std::string open = InnermostOpenElement(text, caret - 1, caret - 1);
        if (open.empty()) return false;
        insert = "/" + open + ">";
        caretAfter = static_cast<long>(insert.size());
    } else {
        const std::string_view before(text, caret);
        const std::size_t open = before.rfind('<');
        if (open == std::string::npos || open + 1 >= caret) return false;
        // The start tag being closed: a name, then nothing that already closed it.
        std::size_t end = open + 1;
        while (end < caret && (std::isalnum(static_cast<unsigned char>(before[end])) ||
                               before[end] == '-' || before[end] == ':'))
            ++end;
        // The name has to start with a letter, so ">" after "<!--", "</p" or "<?" is typed as an
        // ordinary character.
        if (end == open + 1 || !std::isalpha(static_cast<unsigned char>(before[open + 1])))
            return false;
        const TagScanResult scan = ScanTag(before, end);
        // No end tag is added when the tag is already closed, when the caret is inside a quoted
        // attribute value, where ">" is plain text, or when a "/" before the caret closes the
        // element itself.
        if (scan.close != TagScanResult::npos || scan.inQuote || before[caret - 1] == '/')
            return false;
        const std::string name(before.substr(open + 1, end - open - 1));
        if (IsEmptyElement(name)) return false;
        insert = "></" + name + ">";
        caretAfter = 1;
    }
    // With no selection the text goes in at the caret. The group makes one undo remove the typed
    // character and the completion together.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(insert.size()), insert.c_str());
    SendScintilla(SCI_GOTOPOS, static_cast<long>(caret) + caretAfter);
    SendScintilla(SCI_ENDUNDOACTION);
    return true;
}

// --- Abbreviations ---------------------------------------------------------------------------

namespace {

// The expander library, loaded at the first expansion and kept.
ExpandAbbreviationProc AbbreviationExpander(std::string& error) {
    // The outcome of the first attempt is kept either way: a found function is reused, and a
    // failure is returned again without another try. The library is loaded never to be unmapped,
    // because the function pointer is held for the rest of the process.
    static LibraryLoader library;
    static ExpandAbbreviationProc expand = nullptr;
    static std::string failure;
    if (!expand && failure.empty()) {
        const LibraryLoader::LoadResult loaded =
            library.Load(SystemLibraryPath("abbreviations"), LibraryLoader::Unmapping::Never);
        if (loaded)
            expand = library.FindFunction<ExpandAbbreviationProc>("KetraExpandAbbreviation",
                                                                  &failure);
        else
            failure = loaded.error;
        // The failure text must not stay empty after a failed lookup, since an empty one would
        // make the next call try again and leave the notice without a reason.
        if (!expand && failure.empty()) failure = "KetraExpandAbbreviation";
    }
    error = failure;
    return expand;
}

}  // namespace

bool TSourceEditor::LooksLikeAbbreviation() {
    // Tab indents after a plain word: only a shorthand with an operator expands on it.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, caret));
    const std::string before =
        BytesUtf8(static_cast<std::size_t>(lineStart), static_cast<std::size_t>(caret));
    // Only the part after the last space or tab counts: "ul>li*3" passes and "tekst" does not. The
    // test looks at characters alone, so a word with a full stop passes too, and the expander then
    // decides.
    const std::size_t wordStart = before.find_last_of(" \t");
    const std::string word = wordStart == std::string::npos ? before : before.substr(wordStart + 1);
    return !word.empty() && word.find_first_of(">+*.#[{^") != std::string::npos;
}

// Gives the expander the line up to the caret and replaces the shorthand with its result. On
// failure the text is untouched, a notice is emitted where a reason is known, and false lets the
// key do its usual work.
bool TSourceEditor::ExpandAbbreviation() {
    if (isReadOnly() || hasSelectedText()) return false;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, caret);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const std::string before =
        BytesUtf8(static_cast<std::size_t>(lineStart), static_cast<std::size_t>(caret));
    std::string error;
    const ExpandAbbreviationProc expand = AbbreviationExpander(error);
    if (!expand) {
        emit noticeRequested(QStringLiteral("Nie można rozwinąć skrótu: ") +
                             QString::fromStdString(error));
        return false;
    }
    // A line holding nothing but spaces and tabs is indentation as a whole.
    const std::size_t indentEnd = before.find_first_not_of(" \t");
    const std::string indent =
        before.substr(0, indentEnd == std::string::npos ? before.size() : indentEnd);
    AbbreviationExpansion result;
    expand(&result, before, before.size(), indent);
    if (!result.ok) {
        emit noticeRequested(QString::fromStdString(result.error));
        return false;
    }
    // The document's own line breaks.
    const std::string lineBreak = LineBreakText(lineBreak_);
    std::string html;
    std::size_t caretInHtml = 0;
    // The loop runs one step past the last character so that a caret at the very end is mapped
    // too. With Windows line breaks each "\n" grows to two bytes, so a caret at 5 just after
    // "<ul>\n" becomes 6.
    for (std::size_t i = 0; i <= result.html.size(); ++i) {
        if (i == result.caret) caretInHtml = html.size();
        if (i == result.html.size()) break;
        if (result.html[i] == '\n')
            html += lineBreak;
        else
            html += result.html[i];
    }
    // The start given by the expander counts from the beginning of the line, because only the line
    // was passed to it.
    const std::size_t start = static_cast<std::size_t>(lineStart) + result.start;
    ReplaceBytesAsOneStep(start, static_cast<std::size_t>(caret), html);
    SendScintilla(SCI_GOTOPOS, static_cast<long>(start + caretInHtml));
    return true;
}

// --- Bookmarks and folding -------------------------------------------------------------------

void TSourceEditor::ToggleBookmark() {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    if (markersAtLine(line) & (1 << kBookmarkMarker))
        markerDelete(line, kBookmarkMarker);
    else
        markerAdd(line, kBookmarkMarker);
}

bool TSourceEditor::GoToBookmark(bool forward) {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    const unsigned mask = 1u << kBookmarkMarker;
    // The search starts beside the caret's line and goes round the document once if it finds
    // nothing. With a single bookmark, on the caret's own line, it comes back to that line and
    // still returns true.
    int found = forward ? markerFindNext(line + 1, mask) : markerFindPrevious(line - 1, mask);
    if (found < 0) found = forward ? markerFindNext(0, mask) : markerFindPrevious(lines() - 1, mask);
    if (found < 0) return false;
    setCursorPosition(found, 0);
    ensureLineVisible(found);
    return true;
}

std::vector<int> TSourceEditor::BookmarkLines() const {
    std::vector<int> result;
    auto* self = const_cast<TSourceEditor*>(this);
    for (int line = self->markerFindNext(0, 1u << kBookmarkMarker); line >= 0;
         line = self->markerFindNext(line + 1, 1u << kBookmarkMarker))
        result.push_back(line);
    return result;
}

// Replaces the present bookmarks. Lines beyond the text are skipped, as saved positions may come
// from a longer version of the document.
void TSourceEditor::SetBookmarkLines(const std::vector<int>& lines) {
    markerDeleteAll(kBookmarkMarker);
    for (int line : lines)
        if (line >= 0 && line < this->lines()) markerAdd(line, kBookmarkMarker);
}

// Folds or unfolds the block at the caret. Near the end of the text the position of line + 2 may
// not exist; the component then answers -1, which the styling message takes as the end of the
// document.
void TSourceEditor::ToggleFoldAtCaret() {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    // Fold levels are known where the text is styled: up to the line after the caret's.
    SendScintilla(SCI_COLOURISE, 0L, SendScintilla(SCI_POSITIONFROMLINE, line + 2));
    // The fold the caret's line heads, else the one it lies in.
    const long level = SendScintilla(SCI_GETFOLDLEVEL, line);
    const int header = (level & SC_FOLDLEVELHEADERFLAG)
                           ? line
                           : static_cast<int>(SendScintilla(SCI_GETFOLDPARENT, line));
    // The line heads no fold and lies in none, so there is nothing to toggle.
    if (header < 0) return;
    SendScintilla(SCI_TOGGLEFOLD, header);
    // After folding, the caret could be left in hidden text, so it goes to the start of the line
    // that is still shown.
    if (!SendScintilla(SCI_GETFOLDEXPANDED, header)) setCursorPosition(header, 0);
}

void TSourceEditor::FoldEverything(bool fold) {
    SendScintilla(SCI_FOLDALL, fold ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND);
}

std::vector<int> TSourceEditor::FoldedLines() const {
    std::vector<int> result;
    const int count = lines();
    for (int line = 0; line < count; ++line) {
        const long level = SendScintilla(SCI_GETFOLDLEVEL, line);
        if ((level & SC_FOLDLEVELHEADERFLAG) && !SendScintilla(SCI_GETFOLDEXPANDED, line))
            result.push_back(line);
    }
    return result;
}

// Folds the given lines and leaves other folds alone. Lines that are no longer fold headers are
// skipped, and those already folded are not toggled, which would open them. The empty case returns
// first because styling the whole document is costly.
void TSourceEditor::SetFoldedLines(const std::vector<int>& lines) {
    if (lines.empty()) return;
    // The folds are known once the text is styled that far.
    SendScintilla(SCI_COLOURISE, 0L, -1L);
    for (int line : lines) {
        const long level = SendScintilla(SCI_GETFOLDLEVEL, line);
        if ((level & SC_FOLDLEVELHEADERFLAG) && SendScintilla(SCI_GETFOLDEXPANDED, line))
            SendScintilla(SCI_TOGGLEFOLD, line);
    }
}

// --- Attribute list ------------------------------------------------------------------------------

void TSourceEditor::OnCharAdded(int ch) {
    if ((ch != ' ' && ch != '\t') || definitionsPath_.empty() || !AttributeHelpEnabled()) return;
    // The component finishes the typed character after this notice and would close a list
    // opened now; offer it once the key is done, if the caret has not moved on.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    QTimer::singleShot(0, this, [this, caret] {
        if (SendScintilla(SCI_GETCURRENTPOS) == caret && !isListActive()) OfferAttributes();
    });
}

void TSourceEditor::OfferAttributes() {
    const std::size_t caret = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS));
    // Only the last 4096 bytes are examined, so this stays quick in a long document; a tag opened
    // further back gets no list.
    const std::string before =
        BytesUtf8(caret > kAttributeWindow ? caret - kAttributeWindow : 0, caret);
    std::string tagUtf8;
    if (!AttributeNameExpected(before, tagUtf8)) return;
    const std::string tag = LowerCase(Win1250FromUtf8Text(tagUtf8.data(), tagUtf8.size()));
    QStringList names;
    descriptions_.clear();
    ParameterRecord parameter = FirstParameter(definitionsPath_, tag);
    // Follows the chain of parameters until a name is empty or the next position is negative. When
    // a name comes twice, the first description is kept. The map is keyed by the shown text,
    // because the selection notice returns only that text.
    while (!parameter.name.empty()) {
        const QString name = FromWin1250(parameter.name);
        if (!descriptions_.count(name)) {
            names << name;
            descriptions_[name] = FromWin1250(parameter.description);
        }
        if (parameter.next < 0) break;
        parameter = NextParameter(definitionsPath_, tag, parameter.next);
    }
    if (names.isEmpty()) return;
    // Remembered so that OnUserListActivated can replace whatever is typed while the list is open,
    // and so that the description can be placed above this spot.
    listStart_ = caret;
    showUserList(kAttributeList, names);
}

void TSourceEditor::OnListSelectionChange(const char* selection, int id, int) {
    if (id != kAttributeList || !selection) return;
    const auto it = descriptions_.find(QString::fromUtf8(selection));
    if (it == descriptions_.end() || it->second.isEmpty()) {
        HideDescription();
        return;
    }
    // Not the component's call tip: showing one would close the list.
    if (!description_) {
        // Made at the first description and then reused. The editor is its parent, so Qt deletes
        // it together with the editor.
        description_ = new QLabel(this, Qt::ToolTip);
        description_->setObjectName(QStringLiteral("AttributeDescription"));
        description_->setForegroundRole(QPalette::ToolTipText);
        description_->setBackgroundRole(QPalette::ToolTipBase);
        description_->setAutoFillBackground(true);
        description_->setFrameStyle(QFrame::Box | QFrame::Plain);
        description_->setMargin(3);
        description_->setMaximumWidth(480);
    }
    // Short descriptions on one line; long ones wrapped at the widest the label may be.
    description_->setWordWrap(description_->fontMetrics().horizontalAdvance(it->second) > 470);
    description_->setText(it->second);
    description_->adjustSize();
    const QPoint at(
        static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(listStart_))),
        static_cast<int>(
            SendScintilla(SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(listStart_))));
    // Above the line: the list opens below it.
    const QPoint global = viewport()->mapToGlobal(at);
    description_->move(global.x(), global.y() - description_->height() - 2);
    description_->show();
}

void TSourceEditor::HideDescription() {
    if (description_) description_->hide();
}

QString TSourceEditor::ShownDescription() const {
    return description_ && description_->isVisible() ? description_->text() : QString();
}

void TSourceEditor::OnUserListActivated(int id, const QString& text) {
    if (id != kAttributeList) return;
    HideDescription();
    const std::size_t caret = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS));
    // Normally the start of the list, so letters typed since then are replaced. If the caret has
    // moved before that point, the range is empty and the name is inserted at the caret.
    const std::size_t from = std::min(listStart_, caret);
    const std::string utf8 = text.toUtf8().toStdString();
    SendScintilla(SCI_BEGINUNDOACTION);
    ReplaceBytes(from, caret, utf8);
    SendScintilla(SCI_ENDUNDOACTION);
    // Choosing align="" after typing "al" from byte 10 replaces bytes 10 to 12. The end would be
    // 18, and one step back puts the caret at 17, between the quotes.
    std::size_t at = from + utf8.size();
    // A name stored with its empty value, such as align="", waits for the value.
    if (utf8.size() >= 2 && (utf8.compare(utf8.size() - 2, 2, "\"\"") == 0 ||
                             utf8.compare(utf8.size() - 2, 2, "''") == 0))
        --at;
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at));
}

// --- Tag matching --------------------------------------------------------------------------------

void TSourceEditor::OnUpdateUi(int updated) {
    // Screen readers follow the caret and the selection; nothing is counted while none listens.
    if ((updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) && QAccessible::isActive())
        TSourceAccessible::TellCaret(this);
    // Scrolling alone does not change the tag match, which depends on the caret, but it brings new
    // lines into view, so the style sheet colours also follow vertical scrolling.
    if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) UpdateTagMatch();
    if (updated & (SC_UPDATE_CONTENT | SC_UPDATE_V_SCROLL)) UpdateStyleSheetColours();
}

// Colours the style sheet text on screen with indicators, because it is redone for the visible
// part only. If the top of the screen lies in a style element, work starts at the beginning of
// that element, so that something opened above the screen, such as a comment, is read from its
// start.
void TSourceEditor::UpdateStyleSheetColours() {
    // Part of the highlighting, off with long lines: their visible text is the whole line.
    if (longLines_) return;
    const std::size_t length = ByteLength();
    if (length == 0) return;
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    const long topVisible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long firstLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, topVisible);
    const long lastLine =
        SendScintilla(SCI_DOCLINEFROMVISIBLE, topVisible + SendScintilla(SCI_LINESONSCREEN) + 1);
    const std::size_t visibleStart =
        static_cast<std::size_t>(SendScintilla(SCI_POSITIONFROMLINE, firstLine));
    // The position after the last visible line, or the end of the text when there is no further
    // line to ask about.
    const std::size_t visibleEnd =
        lastLine + 1 < lines
            ? static_cast<std::size_t>(SendScintilla(SCI_POSITIONFROMLINE, lastLine + 1))
            : length;
    // Is the top of the screen inside a style element, and where does its text start?
    const std::size_t lookStart = visibleStart > kCssLookBack ? visibleStart - kCssLookBack : 0;
    std::size_t from = visibleStart;
    bool inside = false;
    if (visibleStart > lookStart) {
        const std::vector<ByteRange> before = StyleSheetRanges(
            source_->Bytes(lookStart, visibleStart - lookStart), visibleStart - lookStart, false);
        // A range that reaches the very end of the examined bytes means that the style element is
        // still open at the top of the screen. One that starts more than 256 KiB above is not
        // found.
        if (!before.empty() && before.back().end == visibleStart - lookStart) {
            inside = true;
            from = lookStart + before.back().start;
        }
    }
    if (visibleEnd <= from) return;
    // This pointer is used through the loops below. Setting and clearing indicators does not alter
    // the text, so it stays valid there.
    const char* data = source_->Bytes(from, visibleEnd - from);
    // The colours are cleared first, as indicators otherwise stay on text that is no longer part
    // of a style sheet.
    for (int part = 0; part < kCssParts; ++part) {
        SendScintilla(SCI_SETINDICATORCURRENT, kCssIndicator + part);
        SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                      static_cast<long>(visibleEnd - from));
    }
    // Range offsets count from `from` and span offsets from their range. With `from` at 1000, a
    // range at 20 and a span at 5, the colouring starts at byte 1025.
    for (const ByteRange& range : StyleSheetRanges(data, visibleEnd - from, inside)) {
        for (const CssSpan& span : CssSpans(data + range.start, range.end - range.start)) {
            SendScintilla(SCI_SETINDICATORCURRENT, kCssIndicator + static_cast<int>(span.part));
            SendScintilla(SCI_INDICATORFILLRANGE,
                          static_cast<unsigned long>(from + range.start + span.start),
                          static_cast<long>(span.length));
        }
    }
}

void TSourceEditor::UpdateTagMatch() {
    const std::size_t length = ByteLength();
    SendScintilla(SCI_SETINDICATORCURRENT, kTagIndicator);
    // The whole document is cleared because the previous pair may lie anywhere, also outside the
    // window now examined.
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, static_cast<long>(length));
    if (SendScintilla(SCI_GETSELECTIONEMPTY) == 0) return;
    const std::size_t caret = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS));
    // At byte 300000 the window starts at 37856, and the caret is then at 262144 within it. The
    // match comes back relative to the window, so `from` is added again when it is marked. A
    // partner outside the window is not marked.
    const std::size_t from = caret > kMatchWindow ? caret - kMatchWindow : 0;
    const std::size_t to = std::min(length, caret + kMatchWindow);
    if (to <= from) return;
    TagMatch match;
    if (!FindMatchingTag(source_->Bytes(from, to - from), to - from, caret - from, match)) return;
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from + match.nameStart),
                  static_cast<long>(match.nameLength));
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from + match.partnerStart),
                  static_cast<long>(match.partnerLength));
}

// --- Searching -----------------------------------------------------------------------------------

namespace {

// Every this many UTF-16 units of the search text the byte is kept; the rest is walked.
constexpr qsizetype kSearchCheckpoint = 64;

// The character of the unit at data[i]: its bytes and its code point (a byte of its own reads
// as its Windows-1250 character, as in the system's text).
std::size_t SearchUnitAt(const unsigned char* data, std::size_t length, std::size_t i,
                         char32_t& codePoint) {
    // A sequence that is not valid UTF-8 counts as a single byte. The result is therefore at least
    // 1, which the loops over the text need in order to end.
    const std::size_t size = Utf8SequenceAt(data + i, length - i, &codePoint);
    if (size > 0) return size;
    codePoint = Win1250ToUnicode(data[i]);
    return 1;
}

}  // namespace

// Builds the UTF-16 text that the search runs on, with checkpoints to get from its units back to
// bytes. The view's data pointer refers to the component's buffer, so UnitOf and ByteOf may be
// used only until the text is changed.
TSourceEditor::SearchText TSourceEditor::TextForSearch() const {
    SearchText view;
    view.length = ByteLength();
    view.data = reinterpret_cast<const unsigned char*>(AllBytes());
    // Enough for any text, since no character takes more UTF-16 units than bytes: four bytes give
    // at most two units.
    view.text.reserve(static_cast<qsizetype>(view.length));
    std::size_t i = 0;
    qsizetype next = 0;
    while (i < view.length) {
        // A surrogate pair can step over the exact multiple of 64, so the unit really reached is
        // stored, and the next checkpoint is counted from there.
        if (view.text.size() >= next) {
            view.checkpoints.push_back({view.text.size(), i});
            next = view.text.size() + kSearchCheckpoint;
        }
        char32_t codePoint = 0;
        i += SearchUnitAt(view.data, view.length, i, codePoint);
        if (codePoint >= 0x10000) {
            view.text += QChar(QChar::highSurrogate(codePoint));
            view.text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            view.text += QChar(static_cast<char16_t>(codePoint));
        }
    }
    // The closing entry marks the end of the text. For an empty text it is the only one, so both
    // lookups have a checkpoint to start from.
    view.checkpoints.push_back({view.text.size(), view.length});
    return view;
}

// Gives the UTF-16 unit at which a byte lies. A byte inside a character gives the unit after that
// character.
qsizetype TSourceEditor::SearchText::UnitOf(std::size_t byte) const {
    // The last checkpoint at or before the byte, then character by character.
    auto it = std::upper_bound(checkpoints.begin(), checkpoints.end(), byte,
                               [](std::size_t b, const Checkpoint& c) { return b < c.byte; });
    if (it != checkpoints.begin()) --it;
    qsizetype unit = it->unit;
    std::size_t at = it->byte;
    while (at < byte && at < length) {
        char32_t codePoint = 0;
        at += SearchUnitAt(data, length, at, codePoint);
        unit += codePoint >= 0x10000 ? 2 : 1;
    }
    return unit;
}

// The reverse of UnitOf. In "a", a four-byte character, "b", the units are 0, 1 to 2, and 3. Unit
// 3 gives byte 5, while unit 2, the second half of the pair, gives byte 1, where the character
// starts.
std::size_t TSourceEditor::SearchText::ByteOf(qsizetype unit) const {
    auto it = std::upper_bound(checkpoints.begin(), checkpoints.end(), unit,
                               [](qsizetype u, const Checkpoint& c) { return u < c.unit; });
    if (it != checkpoints.begin()) --it;
    qsizetype at = it->unit;
    std::size_t byte = it->byte;
    while (at < unit && byte < length) {
        char32_t codePoint = 0;
        const std::size_t size = SearchUnitAt(data, length, byte, codePoint);
        const qsizetype units = codePoint >= 0x10000 ? 2 : 1;
        if (at + units > unit) break;  // inside a pair of surrogates: the character's start
        at += units;
        byte += size;
    }
    return byte;
}

// Opens any fold around the start of the match before scrolling, so that the match is not left
// selected but hidden.
void TSourceEditor::SelectMatch(std::size_t from, std::size_t to) {
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), static_cast<long>(to));
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
    SendScintilla(SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    SendScintilla(SCI_SCROLLCARET);
}

// Searches from the end of the selection, or from its start when going backwards, so repeated
// calls step from match to match. After going round the text it may find the match already
// selected. An invalid expression is not tried again; it is reported through `invalid`, which may
// be null.
bool TSourceEditor::FindNext(const SearchOptions& options, bool* invalid) {
    if (invalid) *invalid = false;
    const SearchText view = TextForSearch();
    const qsizetype start =
        view.UnitOf(static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART)));
    const qsizetype end = view.UnitOf(static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND)));
    SearchMatch match;
    SearchStatus status =
        FindInText(view.text, options, options.backwards ? start : end, options.backwards, match);
    if (status == SearchStatus::NotFound)  // round the end of the text
        status = FindInText(view.text, options, options.backwards ? view.text.size() : 0,
                            options.backwards, match);
    if (status != SearchStatus::Found) {
        if (invalid) *invalid = status == SearchStatus::InvalidExpression;
        return false;
    }
    SelectMatch(view.ByteOf(match.start), view.ByteOf(match.start + match.length));
    return true;
}

// Replaces the selection only if it is exactly a match of the options, then looks for the next
// one. With anything else selected it merely finds, so a first call selects a match and a second
// one replaces it. The result tells whether another match was found, not whether something was
// replaced.
bool TSourceEditor::ReplaceNext(const SearchOptions& options, bool* invalid) {
    const SearchText view = TextForSearch();
    const std::size_t from = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
    const std::size_t to = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND));
    SearchMatch match;
    if (to > from &&
        FindInText(view.text, options, view.UnitOf(from), false, match) == SearchStatus::Found &&
        view.ByteOf(match.start) == from && view.ByteOf(match.start + match.length) == to) {
        const std::string utf8 =
            ConvertLineBreaks(match.replacement.toUtf8().toStdString(), lineBreak_);
        SendScintilla(SCI_BEGINUNDOACTION);
        ReplaceBytes(from, to, utf8);
        SendScintilla(SCI_ENDUNDOACTION);
        // The next search must not begin inside the new text. With bytes 10 to 13 replaced by 5
        // bytes, the caret goes to 15 when searching forwards and to 10 when searching backwards.
        const std::size_t after = options.backwards ? from : from + utf8.size();
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(after), static_cast<long>(after));
    }
    return FindNext(options, invalid);
}

// Collects all the matches first and changes the text afterwards, so replacements are never
// searched themselves. The direction in the options is ignored, and one undo takes everything
// back.
int TSourceEditor::ReplaceAll(const SearchOptions& options, bool* invalid) {
    if (invalid) *invalid = false;
    const SearchText view = TextForSearch();
    std::vector<SearchMatch> matches;
    qsizetype from = 0;
    while (from <= view.text.size()) {
        SearchMatch match;
        const SearchStatus status = FindInText(view.text, options, from, false, match);
        if (status != SearchStatus::Found) {
            if (invalid) *invalid = status == SearchStatus::InvalidExpression;
            break;
        }
        // An empty match moves the search on by one unit; found at 7, it continues from 8. Without
        // this the loop would find the same place for ever.
        from = match.start + std::max<qsizetype>(match.length, 1);
        matches.push_back(std::move(match));
    }
    if (matches.empty()) return 0;
    // The bytes of every match while the text is as searched.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    ranges.reserve(matches.size());
    for (const SearchMatch& match : matches)
        ranges.emplace_back(view.ByteOf(match.start), view.ByteOf(match.start + match.length));
    // From the last to the first, so the positions still to come stay where they were found.
    SendScintilla(SCI_BEGINUNDOACTION);
    // The test comes before the decrement, so the unsigned counter visits index 0 and then stops.
    for (std::size_t k = matches.size(); k-- > 0;)
        ReplaceBytes(ranges[k].first, ranges[k].second,
                     ConvertLineBreaks(matches[k].replacement.toUtf8().toStdString(), lineBreak_));
    SendScintilla(SCI_ENDUNDOACTION);
    return static_cast<int>(matches.size());
}

// Changes the file that both the lexer and the attribute list read. An empty path turns off the
// list that is offered after a space.
void TSourceEditor::SetDefinitionsPath(const std::string& path) {
    definitionsPath_ = path;
    lexer_->SetDefinitions(path);
    // The component reads the lexer's words when the lexer is set; these came later.
    const QByteArray words(lexer_->keywords(1));
    // Keyword set 1 of the lexer class is set 0 of the component. Going through a QByteArray gives
    // an empty string rather than a null pointer when the lexer has no words.
    SendScintilla(SCI_SETKEYWORDS, 0UL, words.constData());
}
