#include "BackgroundStyling.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <string>

namespace {

using Sci = QsciScintillaBase;

constexpr std::size_t kNone = std::string::npos;
// A step lexes for about this long, so a key waits no longer than that for its turn.
constexpr qint64 kStepNanoseconds = 3'000'000;
// Changes within this time are typing: only the restyling that stops when the lexer's state
// matches runs, the rest of the document waits until the typing pauses.
constexpr qint64 kQuietMilliseconds = 250;

// A line that ends in these states restarts the lexer exactly from what is kept at the line:
// inside a tag or a script it looks back at the text before.
bool RestartsCleanly(int style) {
    return style == QsciLexerHTML::Default || style == QsciLexerHTML::HTMLComment;
}

}  // namespace

BackgroundStyling::BackgroundStyling(QsciScintillaBase* editor)
    : QObject(editor), editor_(editor), changeEnd_(kNone) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &BackgroundStyling::Step);
    sinceChange_.start();
}

void BackgroundStyling::Changed(std::size_t position, std::size_t removed, std::size_t inserted) {
    // Positions after the change move with the text.
    const auto moved = [&](std::size_t at) {
        if (at == kNone || at <= position) return at;
        if (at <= position + removed) return position;
        return at - removed + inserted;
    };
    // What the component styled itself since the last step is as good as ours; once all that
    // was lexed is right again, no earlier change waits.
    const std::size_t styled =
        static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED));
    if (styled >= lexed_) {
        lexed_ = styled;
        changeEnd_ = kNone;
    }
    // Beyond what was lexed nothing is kept anyway.
    if (position < lexed_) {
        lexed_ = std::max(position, moved(lexed_));
        changeEnd_ = changeEnd_ == kNone ? position + inserted
                                         : std::max(moved(changeEnd_), position + inserted);
    }
    changedSinceStep_ = true;
    sinceChange_.restart();
    if (!timer_.isActive() || timer_.remainingTime() > 0) timer_.start(0);
}

void BackgroundStyling::Schedule() {
    const std::size_t length = static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETLENGTH));
    if (static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED)) >= length) return;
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

long BackgroundStyling::Converged(const std::vector<LineEnd>& before) const {
    // Two lines in a row that end as they did: the lexer, started at the next line, would
    // give what it gave before.
    long matchedLine = -2;
    for (const LineEnd& old : before) {
        const LineEnd now = Read(old.line);
        const bool same = now.state == old.state && now.level == old.level &&
                          (now.nextLevel & Sci::SC_FOLDLEVELNUMBERMASK) ==
                              (old.nextLevel & Sci::SC_FOLDLEVELNUMBERMASK) &&
                          now.lastStyle == old.lastStyle && RestartsCleanly(now.lastStyle);
        if (!same) {
            matchedLine = -2;
            continue;
        }
        if (matchedLine == old.line - 1) return old.line;
        matchedLine = old.line;
    }
    return -1;
}

void BackgroundStyling::Lex(long from, long to) {
    const long top = editor_->SendScintilla(
        Sci::SCI_DOCLINEFROMVISIBLE, editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    const long bottom = editor_->SendScintilla(
        Sci::SCI_DOCLINEFROMVISIBLE, editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) +
                                         editor_->SendScintilla(Sci::SCI_LINESONSCREEN));
    const long firstLine = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
    const long lastLine = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(to));
    QWidget* viewport = editor_->viewport();
    // The lines on screen are styled by the component before it paints them; off screen it
    // would still repaint the whole window after each piece (styling and fold levels before
    // the top line redraw everything), for nothing to see.
    if ((firstLine <= bottom && lastLine >= top) || viewport->testAttribute(Qt::WA_UpdatesDisabled)) {
        editor_->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(from), to);
        return;
    }
    const long linesShown = editor_->SendScintilla(
        Sci::SCI_VISIBLEFROMDOCLINE, editor_->SendScintilla(Sci::SCI_GETLINECOUNT));
    viewport->setAttribute(Qt::WA_UpdatesDisabled, true);
    editor_->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(from), to);
    viewport->setAttribute(Qt::WA_UpdatesDisabled, false);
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
    long pieceLines = typing ? 16 : linesPerStep_;
    for (;;) {
        const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
        const std::size_t styled = static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED));
        // Styling taken back with no change of the text (the lexer's settings changed): what
        // was lexed before no longer holds.
        if (styled < lastEndStyled_ && !changedSinceStep_) lexed_ = styled;
        changedSinceStep_ = false;
        lexed_ = std::max(lexed_, styled);
        if (styled >= lexed_) changeEnd_ = kNone;
        lastEndStyled_ = styled;
        if (styled >= static_cast<std::size_t>(length)) break;

        const long lines = editor_->SendScintilla(Sci::SCI_GETLINECOUNT);
        const long first = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(styled));
        const long last = std::min(lines, first + pieceLines);
        pieceLines = std::min(linesPerStep_, pieceLines * 4);
        const long from = editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, first);
        const long to = last < lines ? editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, last) : length;

        // The ends of the lines wholly after the change and within the styles kept, as they
        // are now; the first line's level may already be the lexer's new one.
        std::vector<LineEnd> before;
        if (changeEnd_ != kNone) {
            for (long line = first + 1; line < last; ++line) {
                const std::size_t start =
                    static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line));
                const std::size_t next =
                    static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1));
                if (next > lexed_) break;
                if (start > changeEnd_) before.push_back(Read(line));
            }
        }
        QElapsedTimer piece;
        piece.start();
        Lex(from, to);
        const qint64 took = piece.nsecsElapsed();
        // About a third of a step per piece.
        if (took > 0 && last - first >= 100)
            linesPerStep_ = std::clamp<long>(
                static_cast<long>(static_cast<double>(last - first) * (kStepNanoseconds / 3.0) /
                                  static_cast<double>(took)),
                20, 20000);
        lastEndStyled_ = static_cast<std::size_t>(editor_->SendScintilla(Sci::SCI_GETENDSTYLED));
        // The lexer went no further: wait for the next change instead of spinning.
        if (lastEndStyled_ <= styled) return;
        const long line = Converged(before);
        if (line >= 0) {
            // The kept styles hold from the next line on.
            editor_->SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(lexed_), 0L);
            lastEndStyled_ = lexed_;
            changeEnd_ = kNone;
            if (typing) break;
            continue;
        }
        if (step.nsecsElapsed() >= kStepNanoseconds) break;
        // While typing, restyle only as long as the state may still come back.
        if (typing && changeEnd_ == kNone) break;
    }
    Schedule();
}
