/*
 * Keeps the marks on misspelt words in step with an edited text by scanning it in pieces and
 * storing the scanner state where a piece ends. valid_ is the front of the checked text; Step,
 * CheckAll, BeforePaint and SelectNextError move it on through Advance, which starts from the
 * checkpoint at valid_. Changed pulls the front back to a checkpoint at or before an edit and
 * shifts the later ones, so that stored positions match the new text. The marks themselves live in
 * the editing component, with a language number from SpellService as their value.
 */
#include "SpellChecking.h"

#include "SourceEditor.h"
#include "SpellService.h"

#include "common/MessageBoxes.h"

#include <Qsci/qsciscintillabase.h>

#include <QFont>
#include <QMenu>

#include <algorithm>

namespace {

// Bytes between two looks at the clock, and the longest step between events.
constexpr std::size_t kPiece = 16384;
constexpr qint64 kStepMs = 4;
// How far past a piece a tag or comment may reach and still be read whole.
constexpr std::size_t kLookAhead = 65536;
// A view this far past the checked text is checked on its own, from a little above it.
constexpr std::size_t kOwnView = 262144;
constexpr std::size_t kAboveView = 4096;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kMaxSuggestions = 8;

// Gives an empty string when BytesAt returns null, so comparing it with a real word fails instead
// of reading through the pointer.
std::string Bytes(TSourceEditor* editor, std::size_t start, std::size_t end) {
    const char* data = editor->BytesAt(start, end - start);
    return data ? std::string(data, end - start) : std::string();
}

}  // namespace

SpellChecking::SpellChecking(TSourceEditor* editor) : QObject(editor), editor_(editor) {
    editor_->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kIndicator,
                           QsciScintillaBase::INDIC_SQUIGGLEPIXMAP);
    editor_->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kIndicator,
                           QColor(0xE0, 0x10, 0x10));
    editor_->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, kIndicator, 1);
    // Advance looks for a checkpoint at valid_, which is 0 at first, so this one has to be there
    // before any check runs.
    checkpoints_.push_back({0, SpellScanState()});
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &SpellChecking::Step);
    connect(editor_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_SELECTION) CaretMoved();
    });
    SpellService& service = SpellService::Instance();
    // Schedule does not start the timer while the dictionaries load, so this signal sets the check
    // going.
    connect(&service, &SpellService::ready, this, [this] {
        Schedule();
        editor_->viewport()->update();
    });
    connect(&service, &SpellService::wordsChanged, this, &SpellChecking::Restart);
}

// The wish is kept in option_ and the effect in enabled_, so SetLongLines can apply the stored
// wish again: with the option on, long lines switch the check off and their end brings it back.
void SpellChecking::SetEnabled(bool enabled) {
    option_ = enabled;
    enabled = option_ && !longLines_;
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // No later step would clear the marks, so they go here; Restart below then finds the check off
    // and just resets the progress and repaints.
    if (!enabled_) {
        timer_.stop();
        editor_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
        editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0,
                               static_cast<long>(Length()));
    }
    Restart();
}

void SpellChecking::SetLongLines(bool longLines) {
    longLines_ = longLines;
    SetEnabled(option_);
}

std::size_t SpellChecking::Length() const {
    return static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

std::size_t SpellChecking::LineStartOf(std::size_t position) const {
    const long line = editor_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                             static_cast<unsigned long>(position));
    return static_cast<std::size_t>(
        editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
}

// Forgets the progress but not the marks, which stay until CheckRange clears and redraws their
// stretch. With oldValidEnd_ at 0 Advance cannot join up with earlier results, which a changed
// word list may have made wrong.
void SpellChecking::Restart() {
    checkpoints_.assign(1, {0, SpellScanState()});
    valid_ = 0;
    oldValidEnd_ = 0;
    viewChanges_ = ~0ul;
    Schedule();
    editor_->viewport()->update();
}

void SpellChecking::Schedule() {
    if (!enabled_ || valid_ >= Length()) return;
    SpellService& service = SpellService::Instance();
    // The dictionaries (tens of MB) are loaded for the first text there is to check, not for
    // an empty document.
    if (!service.Ready())
        service.Prepare();
    else if (!timer_.isActive())
        timer_.start();
}

bool SpellChecking::Done() const {
    return !enabled_ || (SpellService::Instance().Ready() && valid_ >= Length());
}

// Takes positions in the text before the edit and turns them into positions after it. With
// position 100, 5 bytes removed and 2 inserted, changedEnd is 105: a checkpoint at 100 stays,
// those at 103 and 105 are dropped, and one at 200 moves to 197.
void SpellChecking::Changed(std::size_t position, std::size_t removed, std::size_t inserted,
                            bool byUser) {
    ++changes_;
    const std::size_t changedEnd = position + removed;
    // Cannot wrap below zero: it is used just for positions past changedEnd, which is at least
    // removed.
    const auto shifted = [&](std::size_t at) { return at - removed + inserted; };
    // The states before the change stay right up to its position; after it they moved with it.
    std::vector<Checkpoint> kept;
    kept.reserve(checkpoints_.size());
    for (Checkpoint& checkpoint : checkpoints_) {
        if (checkpoint.position <= position)
            kept.push_back(std::move(checkpoint));
        else if (checkpoint.position > changedEnd)
            kept.push_back({shifted(checkpoint.position), std::move(checkpoint.state)});
    }
    checkpoints_ = std::move(kept);
    std::size_t oldEnd = 0;
    if (oldValidEnd_ > changedEnd) oldEnd = shifted(oldValidEnd_);
    if (valid_ > changedEnd) oldEnd = std::max(oldEnd, shifted(valid_));
    if (valid_ > position) {
        // The list is in order, so the last match is the nearest, and the checkpoint at 0 is there
        // as a fallback. With checkpoints at 0, 16400 and 32800, an edit at 20000 takes valid_
        // from 32800 back to 16400.
        std::size_t resume = 0;
        for (const Checkpoint& checkpoint : checkpoints_)
            if (checkpoint.position <= position) resume = checkpoint.position;
        valid_ = resume;
    }
    // An old end that is not past valid_ has nothing to offer; 0 turns off the jump in Advance.
    oldValidEnd_ = oldEnd > valid_ ? oldEnd : 0;
    // One character typed: that word waits until the caret leaves it.
    constexpr std::size_t kLongestCharacter = 4;
    // A UTF-8 character takes up to four bytes. The text is not in yet, so this is where the caret
    // will stand afterwards.
    typedEnd_ = byUser && removed == 0 && inserted > 0 && inserted <= kLongestCharacter
                    ? position + inserted
                    : kNone;
    typedLine_ = position;
    // Called before the text is in, so Schedule below may still see none to check.
    if (enabled_ && inserted > 0) SpellService::Instance().Prepare();
    Schedule();
}

// Calls Changed with nothing removed or inserted: no position shifts, but a valid_ past the line
// start falls back to a checkpoint, so the line is scanned again.
void SpellChecking::CaretMoved() {
    if (typedEnd_ == kNone) return;
    const std::size_t caret =
        static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    if (caret == typedEnd_) return;
    // The word typed is checked now: the text from its line on again.
    typedEnd_ = kNone;
    Changed(LineStartOf(std::min(typedLine_, Length())), 0, 0);
    --changes_;  // no change of the text
}

// Scans on from state and leaves in it the state at the stopping point, which Advance stores for
// the next piece. When there is nothing to read it returns the text's length, so the callers'
// loops end.
std::size_t SpellChecking::CheckRange(std::size_t from, std::size_t minEnd, SpellScanState& state) {
    const std::size_t length = Length();
    if (from >= length) return length;
    // The inner min keeps the unsigned subtraction from wrapping when minEnd is below from. From 0
    // with minEnd 16384 the span is 81920 bytes, or the whole text if that is shorter.
    std::size_t span = std::min(length - from, minEnd - std::min(minEnd, from) + kLookAhead);
    const char* data = editor_->BytesAt(from, span);
    if (!data) return length;
    if (from + span < length) {
        // A long line goes past the piece: it ends after a tag, so no word is cut in two.
        const std::string_view piece(data, span);
        // The cut must lie past the bytes asked for, or the scan would stop short of minEnd. With
        // 16384 wanted, a last '>' at offset 80000 gives a span of 80001; one at 9000 leaves the
        // span as it is.
        const std::size_t tagEnd = piece.rfind('>');
        if (tagEnd != std::string_view::npos && tagEnd + 1 > minEnd - std::min(minEnd, from))
            span = tagEnd + 1;
    }
    const std::string_view view(data, span);
    const std::size_t caret =
        static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    SpellService& service = SpellService::Instance();
    SpellLanguages& languages = service.Languages();
    struct Mark {
        std::size_t start;
        std::size_t end;
        int language;
    };
    // Collected during the scan and drawn after it, because the old marks can be cleared only up
    // to a stopping point not known before, and clearing after drawing would wipe the new ones.
    std::vector<Mark> marks;
    const std::size_t stop = SpellScanner().Scan(
        view, 0, std::min(span, minEnd - std::min(minEnd, from)), state,
        [&](const SpellWord& word) {
            if (from + word.end == typedEnd_ && from + word.end == caret) return;
            const std::string_view text = view.substr(word.start, word.end - word.start);
            if (!languages.Correct(word.language, text))
                marks.push_back(
                    {from + word.start, from + word.end, service.LanguageId(word.language)});
        });
    const std::size_t end = from + stop;
    editor_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE,
                           static_cast<unsigned long>(from), static_cast<long>(end - from));
    for (const Mark& mark : marks) {
        // Language numbers start at 1, so a mark cannot be mistaken for unmarked text, whose value
        // is 0.
        editor_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORVALUE, mark.language);
        editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                               static_cast<unsigned long>(mark.start),
                               static_cast<long>(mark.end - mark.start));
    }
    return end;
}

// Checks one piece and moves valid_ to its end, or jumps to the end of the earlier check when the
// scan meets an old checkpoint in the same state.
void SpellChecking::Advance() {
    // The state where the checked text ends is the last checkpoint at valid_.
    auto at = std::find_if(checkpoints_.begin(), checkpoints_.end(),
                           [&](const Checkpoint& c) { return c.position == valid_; });
    if (at == checkpoints_.end()) {
        // Cannot happen; from the start then.
        Restart();
        return;
    }
    SpellScanState state = at->state;
    auto next = std::next(at);  // a checkpoint from before the last change, if any
    std::size_t minEnd = valid_ + kPiece;
    // Stopping at the next old checkpoint gives the two states a place to be compared: with valid_
    // at 32768 and a checkpoint at 40000, minEnd is 40000 and not 49152.
    if (next != checkpoints_.end() && next->position < minEnd) minEnd = next->position;
    const std::size_t end = CheckRange(valid_, minEnd, state);
    // Old checkpoints passed on the way say nothing any more.
    while (next != checkpoints_.end() && next->position < end) next = checkpoints_.erase(next);
    if (next != checkpoints_.end() && next->position == end) {
        if (next->state == state && oldValidEnd_ > end) {
            valid_ = oldValidEnd_;  // the marks from here on are those of the earlier check
            oldValidEnd_ = 0;
            return;
        }
        next->state = std::move(state);
    } else {
        // next is now the first checkpoint past end, so inserting before it keeps the list in
        // order.
        checkpoints_.insert(next, {end, std::move(state)});
    }
    valid_ = end;
    if (oldValidEnd_ <= valid_) oldValidEnd_ = 0;
}

// The clock is read between pieces, so a step can overrun kStepMs by the time its last piece
// takes. Schedule starts the timer again while text is left.
void SpellChecking::Step() {
    if (!enabled_ || !SpellService::Instance().Ready()) return;
    QElapsedTimer clock;
    clock.start();
    while (valid_ < Length() && clock.elapsed() < kStepMs) Advance();
    Schedule();
}

void SpellChecking::CheckAll() {
    if (!enabled_) return;
    SpellService::Instance().WaitUntilReady();
    while (valid_ < Length()) Advance();
}

// Text already checked needs nothing, a near view is reached through Advance, and a far one is
// checked apart without moving valid_.
void SpellChecking::BeforePaint() {
    if (!enabled_ || !SpellService::Instance().Ready()) return;
    // Folding and wrapping make display lines differ from document lines, so the first one shown
    // is converted.
    const long first =
        editor_->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                               editor_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    const long shown = editor_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long lines = editor_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long last = std::min(lines - 1, first + shown + 1);
    const std::size_t from = static_cast<std::size_t>(
        editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first));
    // A screen shows no more than this of a line that goes on past it.
    const std::size_t to =
        std::min(from + kOwnView, static_cast<std::size_t>(editor_->SendScintilla(
                                      QsciScintillaBase::SCI_GETLINEENDPOSITION, last)));
    if (to <= valid_) return;
    if (from <= valid_ + kOwnView) {
        // Near the checked text: the check goes on to the end of the view.
        while (valid_ < to) Advance();
        return;
    }
    if (viewChanges_ == changes_ && viewFrom_ == from && viewTo_ == to) return;
    // Far ahead: from the nearest state known above the view, else as if nothing came before;
    // the check from the start corrects it when it gets there.
    SpellScanState state;
    // For a view at 300000 with valid_ at 0 this is the start of the line holding byte 295904.
    std::size_t start = LineStartOf(from > kAboveView ? from - kAboveView : 0);
    for (const Checkpoint& checkpoint : checkpoints_)
        if (checkpoint.position <= from && checkpoint.position + kOwnView >= from) {
            start = checkpoint.position;
            state = checkpoint.state;
        }
    // The end and the state are dropped and no checkpoint is stored, since the starting state may
    // be a guess that valid_ must not rest on.
    CheckRange(start, to, state);
    viewFrom_ = from;
    viewTo_ = to;
    viewChanges_ = changes_;
}

// Leaves start, end and language alone when it finds no mark.
bool SpellChecking::MarkedWordAt(std::size_t position, std::size_t& start, std::size_t& end,
                                 std::string& language) const {
    int value = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                                        kIndicator, static_cast<long>(position)));
    // A click just after the word's last letter is on the word too.
    if (value == 0 && position > 0) {
        // For a word in bytes 10 to 13, a click at 14 reads 0, so byte 13 is tried.
        --position;
        value = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                                        kIndicator, static_cast<long>(position)));
    }
    if (value == 0) return false;
    start = static_cast<std::size_t>(editor_->SendScintilla(
        QsciScintillaBase::SCI_INDICATORSTART, kIndicator, static_cast<long>(position)));
    end = static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_INDICATOREND,
                                                          kIndicator, static_cast<long>(position)));
    language = SpellService::Instance().LanguageOf(value);
    return end > start;
}

void SpellChecking::AddMenuItems(QMenu* menu, std::size_t position) {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string language;
    if (!enabled_ || !SpellService::Instance().Ready() ||
        !MarkedWordAt(position, start, end, language))
        return;
    const std::string word = Bytes(editor_, start, end);
    // With null, insertActions appends, which is right for an empty menu.
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    QList<QAction*> added;
    const std::vector<std::string> suggestions =
        SpellService::Instance().Languages().Suggestions(language, word, kMaxSuggestions);
    auto* editor = editor_;
    for (const std::string& suggestion : suggestions) {
        auto* action = new QAction(QString::fromStdString(suggestion), menu);
        action->setObjectName(QStringLiteral("SpellSuggestion"));
        QFont font = action->font();
        font.setBold(true);
        action->setFont(font);
        connect(action, &QAction::triggered, editor, [editor, start, end, word, suggestion] {
            // Only while the word is still there.
            if (Bytes(editor, start, end) != word) return;
            // Grouped so that one undo brings the old word back. The caret is then put behind the
            // new word: at 16 for a start of 10 and a suggestion of 6 bytes.
            editor->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
            editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                                  static_cast<unsigned long>(start), static_cast<long>(end));
            editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                  static_cast<uintptr_t>(suggestion.size()), suggestion.data());
            editor->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
            editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                  static_cast<unsigned long>(start + suggestion.size()));
        });
        added.append(action);
    }
    if (suggestions.empty()) {
        auto* none = new QAction(QStringLiteral("(brak podpowiedzi)"), menu);
        none->setEnabled(false);
        added.append(none);
    }
    auto* add = new QAction(QStringLiteral("&Dodaj do słownika"), menu);
    add->setObjectName(QStringLiteral("SpellAddWord"));
    // AddUserWord emits wordsChanged, which restarts the check, so the mark needs no clearing
    // here; Ignore below works the same way.
    connect(add, &QAction::triggered, this, [word] {
        if (!SpellService::Instance().AddUserWord(word))
            Messages().ShowMessage("Nie udało się zapisać słownika użytkownika \"" +
                                       SpellService::UserWordsFile() + "\".",
                                   MessageKind::Error);
    });
    added.append(add);
    auto* ignore = new QAction(QStringLiteral("&Ignoruj"), menu);
    ignore->setObjectName(QStringLiteral("SpellIgnoreWord"));
    connect(ignore, &QAction::triggered, this, [word] { SpellService::Instance().Ignore(word); });
    added.append(ignore);
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    added.append(separator);
    menu->insertActions(before, added);
}

// Searches from the end of the selection to the end of the text, then from the start up to the
// caret. A word it selects ends at the selection's end, so the next call goes on behind it.
bool SpellChecking::SelectNextError() {
    if (!enabled_) return false;
    SpellService::Instance().WaitUntilReady();
    const std::size_t caret =
        static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
    // The word at the caret's end counts as passed.
    typedEnd_ = kNone;
    const auto find = [&](std::size_t from, std::size_t to, std::size_t& start, std::size_t& end) {
        std::size_t at = from;
        while (at < to) {
            while (valid_ <= at && valid_ < Length()) Advance();
            const long value = editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                                      kIndicator, static_cast<long>(at));
            const std::size_t runEnd = static_cast<std::size_t>(editor_->SendScintilla(
                QsciScintillaBase::SCI_INDICATOREND, kIndicator, static_cast<long>(at)));
            if (value != 0 && at >= from) {
                start = at;
                end = runEnd;
                while (valid_ <= end && valid_ < Length()) Advance();  // its marks are final
                return true;
            }
            // An end not beyond at would leave the loop at the same byte for ever.
            if (runEnd <= at) break;
            at = runEnd;
        }
        return false;
    };
    std::size_t start = 0;
    std::size_t end = 0;
    const std::size_t length = Length();
    // A marked word starting before the caret is passed over.
    std::size_t from = caret;
    // With a mark over bytes 10 to 13 and the caret at 12, the search begins at 14, so the rest of
    // that word is not taken for another error.
    if (from > 0 && editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, kIndicator,
                                           static_cast<long>(from)) != 0)
        from = static_cast<std::size_t>(editor_->SendScintilla(
            QsciScintillaBase::SCI_INDICATOREND, kIndicator, static_cast<long>(from)));
    if (!find(from, length, start, end) && !find(0, std::min(caret, length), start, end))
        return false;
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                           static_cast<long>(end));
    editor_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    return true;
}
