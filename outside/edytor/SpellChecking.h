#pragma once
// Spell checking of one document as the user types: misspelt words get an indicator of the
// editing component (a red wavy line; the text does not change). The lines on screen are
// checked before they are painted, the rest in small steps between events; after a change the
// check runs on from the change only until its state where an earlier check left off is the
// same, so the marks after it are kept. The word being typed is marked once the caret leaves it.
// A document of very long lines is not checked, as it is not highlighted.

#include "SpellScanner.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstddef>
#include <string>
#include <vector>

class QMenu;
class TSourceEditor;

class SpellChecking : public QObject {
    Q_OBJECT
public:
    static constexpr int kIndicator = 20;

    explicit SpellChecking(TSourceEditor* editor);

    // The option; a document of long lines is not checked whatever it says.
    void SetEnabled(bool enabled);
    void SetLongLines(bool longLines);
    bool Enabled() const { return enabled_; }
    // Told before each change of the text: at the byte, so many bytes removed and inserted;
    // byUser: typed or pasted, not an undo, a redo or a call.
    void Changed(std::size_t position, std::size_t removed, std::size_t inserted,
                 bool byUser = false);
    // Told before the component paints: the lines on screen are checked first.
    void BeforePaint();

    // The marked word at the byte: its bytes and language; false when none is marked there.
    bool MarkedWordAt(std::size_t position, std::size_t& start, std::size_t& end,
                      std::string& language) const;
    // The suggestions (at most 8), "Dodaj do słownika" and "Ignoruj" for the marked word at the
    // byte, at the top of the menu; nothing when no word is marked there.
    void AddMenuItems(QMenu* menu, std::size_t position);
    // Selects the next marked word after the caret (from the start after the last one),
    // checking what is not checked yet; false when the document has none.
    bool SelectNextError();
    // Everything checked and marked (tests, benchmarks).
    bool Done() const;
    // The whole text checked now, without waiting for the steps.
    void CheckAll();

private:
    struct Checkpoint {
        std::size_t position;  // a line start
        SpellScanState state;
    };

    void Step();
    void Schedule();
    // Checks [from, at least minEnd) from the state, marking; returns where it stopped.
    std::size_t CheckRange(std::size_t from, std::size_t minEnd, SpellScanState& state);
    // One piece from valid_ on.
    void Advance();
    void Restart();
    void CaretMoved();
    std::size_t Length() const;
    std::size_t LineStartOf(std::size_t position) const;

    TSourceEditor* editor_;
    bool enabled_ = true;  // the option and no long lines
    bool option_ = true;
    bool longLines_ = false;
    QTimer timer_;
    std::vector<Checkpoint> checkpoints_;  // in order; the first at 0
    std::size_t valid_ = 0;        // [0, valid_) checked with the right states
    std::size_t oldValidEnd_ = 0;  // where the check had got to before the last change, or 0
    // The view checked on its own, and the change count it was checked at.
    std::size_t viewFrom_ = 0;
    std::size_t viewTo_ = 0;
    unsigned long viewChanges_ = ~0ul;
    unsigned long changes_ = 0;
    // The word being typed: its end is the caret, it is not marked while it is.
    std::size_t typedEnd_ = static_cast<std::size_t>(-1);
    std::size_t typedLine_ = 0;
};
