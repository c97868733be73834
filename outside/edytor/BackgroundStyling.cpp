#include "BackgroundStyling.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using Sci = QsciScintillaBase;

// A step lexes for about this long, so a key waits no longer than that for its turn.
constexpr qint64 kStepNanoseconds = 3'000'000;
// Changes within this time are typing: only the restyling that stops when the lexer's state
// matches runs, the rest of the document waits until the typing pauses.
constexpr qint64 kQuietMilliseconds = 250;
// A view further than this past the styled end is lexed on its own; nearer, the component
// lexes up to it in a few milliseconds.
constexpr std::size_t kFarView = 256 * 1024;
// Lines above the view lexed with it, so constructs begun just above it are seen.
constexpr long kLinesAboveView = 40;
// Runs kept at most: each change adds one (a replacement of every match adds thousands); the
// furthest are forgotten and lexed again when reached.
constexpr std::size_t kMostRuns = 32;

// How far back from a view lexed on its own a script, style sheet or comment still open at
// its top is looked for.
constexpr std::size_t kOpenLookBack = 256 * 1024;

// Where the outermost script, style sheet or comment still open at the end of the text begins,
// or npos: lexing a view from there colours it as what it is inside.
std::size_t OpenConstructStart(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const struct {
        const char* open;
        const char* close;
    } kConstructs[] = {{"<script", "</script"}, {"<style", "</style"}, {"<!--", "-->"}};
    std::size_t start = std::string::npos;
    for (const auto& construct : kConstructs) {
        const std::size_t open = text.rfind(construct.open);
        const std::size_t close = text.rfind(construct.close);
        if (open != std::string::npos && (close == std::string::npos || close < open))
            start = std::min(start, open);
    }
    return start;
}

// A line that ends in these states restarts the lexer exactly from what is kept at the line:
// inside a tag or a script it looks back at the text before.
bool RestartsCleanly(int style) {
    return style == QsciLexerHTML::Default || style == QsciLexerHTML::HTMLComment;
}

}  // namespace

BackgroundStyling::BackgroundStyling(QsciScintillaBase* editor)
    : QObject(editor), editor_(editor) {
    timer_.setObjectName(QStringLiteral("BackgroundStylingStep"));  // found by the benchmark
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &BackgroundStyling::Step);
    sinceChange_.start();
}

long BackgroundStyling::LineStart(long line) const {
    const long lines = editor_->SendScintilla(Sci::SCI_GETLINECOUNT);
    if (line >= lines) return editor_->SendScintilla(Sci::SCI_GETLENGTH);
    return editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, std::max(0L, line));
}

long BackgroundStyling::LineOf(std::size_t position) const {
    return editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
}

void BackgroundStyling::Claim(std::size_t at) {
    // Only moves the component's mark: it lexes from there when it needs more.
    editor_->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(at), 0L);
    claimed_ = at;
}

void BackgroundStyling::AddRun(std::size_t from, std::size_t to) {
    if (from <= right_) {
        right_ = std::max(right_, to);
    } else {
        std::vector<Run> runs;
        Run added{from, to};
        bool placed = false;
        for (Run r : runs_) {
            if (r.start < from && from <= r.end) {
                // Lexed on from this run's own bytes: it goes on.
                added = Run{r.start, std::max(r.end, to)};
                continue;
            }
            if (r.end <= from) {
                runs.push_back(r);
                continue;
            }
            // What the new run overwrote of this one is its no longer.
            if (r.start < added.end) {
                if (r.end <= added.end) continue;
                r.start = added.end;
            }
            if (!placed) runs.push_back(added);
            placed = true;
            runs.push_back(r);
        }
        if (!placed) runs.push_back(added);
        runs_ = std::move(runs);
    }
    std::vector<Run> kept;
    for (Run r : runs_) {
        if (r.end <= right_) continue;
        r.start = std::max(r.start, right_);
        kept.push_back(r);
    }
    runs_ = std::move(kept);
    if (runs_.size() > kMostRuns) runs_.resize(kMostRuns);
}

void BackgroundStyling::Absorb() {
    const std::size_t styled = static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED));
    if (styled < claimed_) {
        // Taken back with no change of the text (the lexer's settings changed): what was
        // lexed before no longer holds.
        right_ = std::min(right_, styled);
        runs_.clear();
        claimed_ = styled;
    } else if (styled > claimed_) {
        // The component lexed on from the line of its mark.
        AddRun(static_cast<std::size_t>(LineStart(LineOf(claimed_))), styled);
        claimed_ = styled;
    }
}

void BackgroundStyling::Changed(std::size_t position, std::size_t removed, std::size_t inserted) {
    Absorb();
    const std::size_t delta = inserted - removed;  // wraps around for removals, as intended
    std::vector<Run> runs;
    // What was right after the change is kept, to be taken up again once the state matches.
    if (position < right_) {
        if (right_ > position + removed) runs.push_back(Run{position + inserted, right_ + delta});
        right_ = position;
    }
    for (const Run& r : runs_) {
        if (r.end <= position) {
            runs.push_back(r);
        } else if (r.start >= position + removed) {
            runs.push_back(Run{r.start + delta, r.end + delta});
        } else {
            if (r.start < position) runs.push_back(Run{r.start, position});
            if (r.end > position + removed) runs.push_back(Run{position + inserted, r.end + delta});
        }
    }
    runs_ = std::move(runs);
    if (runs_.size() > kMostRuns) runs_.resize(kMostRuns);
    // The component takes its mark back to the change.
    claimed_ = std::min(claimed_, position);
    sinceChange_.restart();
    if (!timer_.isActive() || timer_.remainingTime() > 0) timer_.start(0);
}

void BackgroundStyling::BeforePaint() {
    if (editor_->SendScintilla(Sci::SCI_GETLEXER) == Sci::SCLEX_CONTAINER) return;
    Absorb();
    const long top = editor_->SendScintilla(
        Sci::SCI_DOCLINEFROMVISIBLE, editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    const long bottom = editor_->SendScintilla(
        Sci::SCI_DOCLINEFROMVISIBLE, editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) +
                                         editor_->SendScintilla(Sci::SCI_LINESONSCREEN));
    const std::size_t shownFrom = static_cast<std::size_t>(LineStart(top));
    const std::size_t shownTo = static_cast<std::size_t>(LineStart(bottom + 1));
    const std::size_t claimed = claimed_;
    std::size_t lexedTo = claimed;
    // Lines on screen below the mark that no run holds.
    std::size_t at = std::max(shownFrom, right_);
    while (at < std::min(shownTo, claimed)) {
        auto run = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.end > at; });
        if (run != runs_.end() && run->start <= at) {
            at = run->end;
            continue;
        }
        const std::size_t gapEnd = std::min({shownTo, claimed, run != runs_.end() ? run->start : shownTo});
        const long from = LineStart(LineOf(at));
        const long to = LineStart(LineOf(gapEnd - 1) + 1);
        Lex(from, to, true);
        AddRun(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        lexedTo = std::max(lexedTo, static_cast<std::size_t>(to));
        at = static_cast<std::size_t>(to);
    }
    // A view far past the mark: lexed on its own instead of everything before it.
    if (shownFrom > claimed + kFarView) {
        const std::size_t lookFrom = std::max(claimed, shownFrom - kOpenLookBack);
        // Not more than that above it either: lines can be long.
        long fromLine = std::max(LineOf(lookFrom), top - kLinesAboveView);
        // The text before the view, copied (a pointer into it could move the component's gap).
        std::string before(shownFrom - lookFrom + 1, '\0');
        struct {  // the component's text range: two positions and the buffer
            long cpMin;
            long cpMax;
            char* lpstrText;
        } range{static_cast<long>(lookFrom), static_cast<long>(shownFrom), before.data()};
        editor_->SendScintilla(Sci::SCI_GETTEXTRANGE, 0UL, &range);
        before.pop_back();
        const std::size_t open = OpenConstructStart(std::move(before));
        if (open != std::string::npos) fromLine = std::min(fromLine, LineOf(lookFrom + open));
        const long from = LineStart(fromLine);
        Lex(from, static_cast<long>(shownTo), true);
        AddRun(static_cast<std::size_t>(from), shownTo);
        lexedTo = std::max(lexedTo, shownTo);
    }
    if (lexedTo != claimed || static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED)) != claimed)
        Claim(lexedTo);
    if (right_ < static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETLENGTH)) && !timer_.isActive())
        Schedule();
}

void BackgroundStyling::Schedule() {
    const std::size_t length = static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETLENGTH));
    if (right_ >= length) return;
    const qint64 quiet = kQuietMilliseconds - sinceChange_.elapsed();
    timer_.start(quiet > 0 ? static_cast<int>(quiet) : 0);
}

BackgroundStyling::LineEnd BackgroundStyling::Read(long line) const {
    LineEnd end;
    end.line = line;
    end.state = static_cast<int>(editor_->SendScintilla(Sci::SCI_GETLINESTATE, line));
    end.level = static_cast<int>(editor_->SendScintilla(Sci::SCI_GETFOLDLEVEL, line));
    end.nextLevel = static_cast<int>(editor_->SendScintilla(Sci::SCI_GETFOLDLEVEL, line + 1));
    const long next = editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1);
    end.lastStyle = static_cast<int>(editor_->SendScintilla(Sci::SCI_GETSTYLEAT, next - 1));
    return end;
}

std::size_t BackgroundStyling::Converged(const std::vector<LineEnd>& before) const {
    // Two lines in a row of one run that end as they did: the lexer, started at the next
    // line, would give what it gave before.
    long matchedLine = -2;
    std::size_t matchedRun = 0;
    for (const LineEnd& old : before) {
        LineEnd now = Read(old.line);
        const bool same = now.state == old.state && now.level == old.level &&
                          (now.nextLevel & Sci::SC_FOLDLEVELNUMBERMASK) ==
                              (old.nextLevel & Sci::SC_FOLDLEVELNUMBERMASK) &&
                          now.lastStyle == old.lastStyle && RestartsCleanly(now.lastStyle);
        if (!same) {
            matchedLine = -2;
            continue;
        }
        if (matchedLine == old.line - 1 && matchedRun == old.runEnd) return old.runEnd;
        matchedLine = old.line;
        matchedRun = old.runEnd;
    }
    return 0;
}

void BackgroundStyling::Lex(long from, long to, bool beforePaint) {
    QWidget* viewport = editor_->viewport();
    if (viewport->testAttribute(Qt::WA_UpdatesDisabled)) {
        editor_->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(from), to);
        return;
    }
    const long top = editor_->SendScintilla(
        Sci::SCI_DOCLINEFROMVISIBLE, editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    const long bottom = editor_->SendScintilla(
        Sci::SCI_DOCLINEFROMVISIBLE, editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) +
                                         editor_->SendScintilla(Sci::SCI_LINESONSCREEN));
    const long firstLine = LineOf(static_cast<std::size_t>(from));
    const long lastLine = LineOf(static_cast<std::size_t>(to));
    // Lines on screen lexed between paints must be painted again; otherwise the component
    // would still repaint the whole window after each piece (styling and fold levels before the
    // top line redraw everything), for nothing to see. Before a paint, it paints anyway.
    const bool shown = firstLine <= bottom && lastLine >= top;
    if (shown && !beforePaint) {
        editor_->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(from), to);
        return;
    }
    const long linesShown = editor_->SendScintilla(
        Sci::SCI_VISIBLEFROMDOCLINE, editor_->SendScintilla(Sci::SCI_GETLINECOUNT));
    viewport->setAttribute(Qt::WA_UpdatesDisabled, true);
    editor_->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(from), to);
    viewport->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (beforePaint) return;
    if (editor_->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE,
                               editor_->SendScintilla(Sci::SCI_GETLINECOUNT)) != linesShown) {
        // A fold that lost its header was opened: the lines on screen moved.
        viewport->update();
    } else if (firstLine <= bottom + 1 && lastLine >= top - 1) {
        // The fold marks on screen follow the levels of the lines next to them.
        int margins = 0;
        for (int margin = 0; margin < 5; ++margin)
            margins += static_cast<int>(editor_->SendScintilla(Sci::SCI_GETMARGINWIDTHN, margin));
        viewport->update(0, 0, margins, viewport->height());
    }
}

void BackgroundStyling::Step() {
    // Styles set from outside the component: nothing here can lex them.
    if (editor_->SendScintilla(Sci::SCI_GETLEXER) == Sci::SCLEX_CONTAINER) return;
    QElapsedTimer step;
    step.start();
    const bool typing = sinceChange_.elapsed() < kQuietMilliseconds;
    // After a key the state mostly comes back within a line or two: small pieces first.
    std::size_t pieceBytes = typing ? 2048 : bytesPerPiece_;
    for (;;) {
        Absorb();
        const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
        if (right_ >= static_cast<std::size_t>(length)) break;

        // Whole lines, about so many bytes.
        const long first = LineOf(right_);
        const long from = LineStart(first);
        const long last = LineOf(static_cast<std::size_t>(from) + pieceBytes) + 1;
        const long to = LineStart(last);
        pieceBytes = std::min(bytesPerPiece_, pieceBytes * 4);
        // While typing, lex on only into what may be kept.
        if (typing && (runs_.empty() || runs_.front().start >= static_cast<std::size_t>(to))) break;

        // The ends of the lines wholly inside a run, past its first line, as they are now.
        std::vector<LineEnd> before;
        for (const Run& run : runs_) {
            if (run.start >= static_cast<std::size_t>(to)) break;
            long line = std::max(first + 1, LineOf(run.start) + 1);
            for (; line < last; ++line) {
                if (static_cast<std::size_t>(LineStart(line + 1)) > run.end) break;
                LineEnd end = Read(line);
                end.runEnd = run.end;
                before.push_back(end);
            }
        }
        const std::size_t claimed = claimed_;
        QElapsedTimer piece;
        piece.start();
        Lex(from, to, false);
        const qint64 took = piece.nsecsElapsed();
        // About a third of a step per piece.
        if (took > 0 && to - from >= 8192)
            bytesPerPiece_ = std::clamp<std::size_t>(
                static_cast<std::size_t>(static_cast<double>(to - from) * (kStepNanoseconds / 3.0) /
                                         static_cast<double>(took)),
                4096, 4 << 20);
        // The lexer went no further: wait for the next change instead of spinning.
        if (static_cast<long>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED)) < to) return;
        AddRun(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        const std::size_t keptTo = Converged(before);
        const bool converged = keptTo > right_;
        if (converged) {
            right_ = keptTo;
            AddRun(right_, right_);  // drops the runs now behind
        }
        Claim(std::max(claimed, right_));
        if (converged && typing) break;
        if (step.nsecsElapsed() >= kStepNanoseconds) break;
    }
    Schedule();
}
