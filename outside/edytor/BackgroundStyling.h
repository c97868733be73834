#pragma once
// Colours a document's text ahead of the user, in small steps between events: the component
// itself styles only what is shown, so the first look at the end of a long document lexed the
// whole text before it at once. After a change, the lexer runs on only until its state at a line
// start is what it was before the change; the styles after that line are still right and are
// kept, instead of lexing again to the end.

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

private:
    // What the lexer left at the end of one line: compared before and after lexing it again.
    struct LineEnd {
        long line = 0;
        int state = 0;
        int level = 0;
        int nextLevel = 0;
        int lastStyle = 0;
    };

    void Step();
    void Schedule();
    // Lexes [from, to) without repainting unless the range is near the lines on screen.
    void Lex(long from, long to);
    LineEnd Read(long line) const;
    // The line after which the styles kept from before the change are right again, or -1.
    long Converged(const std::vector<LineEnd>& before) const;

    QsciScintillaBase* editor_;
    QTimer timer_;
    QElapsedTimer sinceChange_;
    // [0, endStyled) is right; beyond it, up to lexed_, the styles are what the lexer gave the
    // text before the latest changes (moved with the text).
    std::size_t lexed_ = 0;
    // Where the text changed since the styles before it were right (no old styles before it
    // count); npos when no change waits.
    std::size_t changeEnd_;
    std::size_t lastEndStyled_ = 0;
    bool changedSinceStep_ = false;
    long linesPerStep_ = 200;
};
