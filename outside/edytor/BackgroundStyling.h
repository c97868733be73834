#pragma once
// Colours a document's text ahead of the user, in small steps between events: the component
// itself styles only what is shown, from the start of the text, so the first look at the end of
// a long document lexed everything before it at once.
// - A view far past what is styled is lexed on its own before it is painted, from a line a
//   little above it as if nothing came before; lexing from the start later corrects it.
// - After a change, the lexer runs on only until its state at a line end is what it was before;
//   the styles after that line are still right and are kept, instead of lexing again to the end.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstddef>
#include <vector>

class QsciScintillaBase;

class BackgroundStyling : public QObject {
    Q_OBJECT
public:
    explicit BackgroundStyling(QsciScintillaBase* editor);

    // Told before each change of the text: at the byte, so many bytes removed and inserted.
    void Changed(std::size_t position, std::size_t removed, std::size_t inserted);
    // Told before the component paints: lines on screen that nothing has lexed are lexed now.
    void BeforePaint();

private:
    // Bytes holding what one run of the lexer gave, from the state it found at start, which
    // may have been wrong; they are right once the lexer from the start reaches the same state
    // on one of their lines.
    struct Run {
        std::size_t start;
        std::size_t end;
    };
    // What the lexer left at the end of one line: compared before and after lexing it again.
    struct LineEnd {
        long line = 0;
        int state = 0;
        int level = 0;
        int nextLevel = 0;
        int lastStyle = 0;
        std::size_t runEnd = 0;  // of the run the line was in
    };

    void Step();
    void Schedule();
    // The component's own styling since it was last looked at.
    void Absorb();
    // [from, to) now holds one run of the lexer started at from.
    void AddRun(std::size_t from, std::size_t to);
    // Lexes [from, to); off screen, or before a paint, without the component's repaints.
    void Lex(long from, long to, bool beforePaint);
    // The component's styled end, where it lexes from when it needs more.
    void Claim(std::size_t at);
    LineEnd Read(long line) const;
    // The end of the run after whose line the styles are right again, or 0.
    std::size_t Converged(const std::vector<LineEnd>& before) const;
    long LineStart(long line) const;
    long LineOf(std::size_t position) const;

    QsciScintillaBase* editor_;
    QTimer timer_;
    QElapsedTimer sinceChange_;
    std::size_t right_ = 0;   // [0, right_) is what the lexer gives from the start of the text
    std::vector<Run> runs_;   // in order, apart, after right_
    std::size_t claimed_ = 0; // the component's styled end as last seen or set
    std::size_t bytesPerPiece_ = 16384;  // learnt: about a third of a step
};
