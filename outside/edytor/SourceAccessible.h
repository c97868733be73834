#pragma once
// What screen readers see of an editing component: its text, caret and selection, with
// offsets in UTF-16 units found through the component's own index, so no question counts the
// text from its start (the component library's accessible does, on every caret move).

#include <QAccessibleWidget>

#include <cstddef>
#include <vector>

class TSourceEditor;

class TSourceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TSourceAccessible(TSourceEditor* editor);

    // Makes every editing component use this accessible; once per process.
    static void Install();
    // From the component's notice before a change, while screen readers listen: bytes
    // [at, at + removed) give way to `inserted` bytes. The offset is taken now, while the
    // accessible index still knows the text as it is (no count from the start), a removed text
    // too; an inserted one once it is in. The events go out once the burst of changes is done.
    static void TellChange(TSourceEditor* editor, std::size_t at, std::size_t removed,
                           std::size_t inserted);
    // The caret and the selection as they are now, each told when it changed, after the
    // changes told before them.
    static void TellCaret(TSourceEditor* editor);

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TSourceEditor* Editor() const;
    // The bytes of the piece of text of that kind around the byte; false when there is none.
    bool Boundaries(long position, QAccessible::TextBoundaryType type, long* start,
                    long* end) const;
    QString Piece(long start, long end, int* startOffset, int* endOffset) const;
    // The text of the last insertion told, read while the text is as that change left it.
    void ReadInsertedText();
    void SendChanges();

    // Changes told and not yet sent, in their order.
    struct Change {
        bool removal = false;
        int offset = 0;
        std::size_t at = 0, bytes = 0;  // an insertion's bytes, until its text is read
        QString text;
    };
    std::vector<Change> pending_;
    int toldCaret_ = -1;
    int toldStart_ = -1, toldEnd_ = -1;  // the selection told; -1 for none
};
