/*
 * Presents a source editor to Qt's accessibility as an editable text, translating between UTF-16
 * offsets and the component's byte positions through the editor's accessible index. Questions are
 * answered straight from the component. Changes take another path: TellChange queues each one
 * before it happens, and SendChanges turns the queue into Qt events, either from a zero timer or
 * from TellCaret, so a listener hears of the text before the caret that depends on it. An inserted
 * text can be read only after its change, so it is fetched at the next change or at sending.
 */
#include "SourceAccessible.h"

#include "SourceEditor.h"

#include <QTimer>
#include <QWidget>

namespace {

// Null when Qt gives no accessible for the editor or one of another class; the callers check for
// it.
TSourceAccessible* AccessibleOf(TSourceEditor* editor) {
    return dynamic_cast<TSourceAccessible*>(QAccessible::queryAccessibleInterface(editor));
}

// Qt asks with the object's class name and then with those of its base classes. Null lets it go on
// to other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TSourceEditor") && object && object->isWidgetType())
        return new TSourceAccessible(static_cast<TSourceEditor*>(object));
    return nullptr;
}

}  // namespace

TSourceAccessible::TSourceAccessible(TSourceEditor* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

void TSourceAccessible::Install() {
    // The static's initializer runs once however many editors are made; the comma expression only
    // gives it a value to store.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void TSourceAccessible::TellChange(TSourceEditor* editor, std::size_t at, std::size_t removed,
                                   std::size_t inserted) {
    TSourceAccessible* self = AccessibleOf(editor);
    if (!self || (removed == 0 && inserted == 0)) return;
    // The insertion told before this one is in the text by now, and the change being told is not
    // made yet, so its bytes are still at the place it was told for. After this change they could
    // have moved.
    self->ReadInsertedText();
    Change change;
    change.offset = editor->AccessibleOffset(at);
    change.removal = removed > 0;
    change.at = at;
    // The editor passes one of the two sizes as zero, so a replacement arrives as two entries: a
    // removal with its text and an insertion with its byte count.
    if (change.removal)
        change.text = editor->AccessibleText(at, at + removed);
    else
        change.bytes = inserted;
    self->pending_.push_back(std::move(change));
    // The first entry of a queue starts the timer and later ones join it. The editor is the
    // timer's context, so nothing runs once it is destroyed, and the accessible is looked up again
    // because it may have gone meanwhile.
    if (self->pending_.size() == 1)
        QTimer::singleShot(0, editor, [editor] {
            if (TSourceAccessible* accessible = AccessibleOf(editor)) accessible->SendChanges();
        });
}

void TSourceAccessible::TellCaret(TSourceEditor* editor) {
    TSourceAccessible* self = AccessibleOf(editor);
    if (!self) return;
    // Queued changes go out first: the caret offset below is counted in the text as it is after
    // them.
    self->SendChanges();
    const int caret = self->cursorPosition();
    int start = -1, end = -1;
    // Without a selection both ends stay -1, so losing a selection also differs from what was told
    // and is reported.
    if (self->selectionCount() > 0) self->selection(0, &start, &end);
    if (caret != self->toldCaret_) {
        self->toldCaret_ = caret;
        QAccessibleTextCursorEvent event(editor, caret);
        QAccessible::updateAccessibility(&event);
    }
    if (start != self->toldStart_ || end != self->toldEnd_) {
        self->toldStart_ = start;
        self->toldEnd_ = end;
        QAccessibleTextSelectionEvent event(editor, start, end);
        event.setCursorPosition(caret);
        QAccessible::updateAccessibility(&event);
    }
}

void TSourceAccessible::ReadInsertedText() {
    // A byte count of zero marks an insertion whose text has been read, so a second call leaves it
    // alone.
    if (pending_.empty() || pending_.back().removal || pending_.back().bytes == 0) return;
    Change& last = pending_.back();
    last.text = Editor()->AccessibleText(last.at, last.at + last.bytes);
    last.bytes = 0;
}

void TSourceAccessible::SendChanges() {
    ReadInsertedText();
    std::vector<Change> changes;
    // The queue is emptied before any event goes out. A change told while a listener handles an
    // event lands in the new queue, not in the vector being walked, and a timer that fires later
    // finds nothing to send twice.
    changes.swap(pending_);
    for (const Change& change : changes) {
        if (change.removal) {
            QAccessibleTextRemoveEvent event(widget(), change.offset, change.text);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextInsertEvent event(widget(), change.offset, change.text);
            QAccessible::updateAccessibility(&event);
        }
    }
}

TSourceEditor* TSourceAccessible::Editor() const {
    return static_cast<TSourceEditor*>(widget());
}

void* TSourceAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast moves the pointer to the text base class; returning this as it stands would give
    // the address of another base.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TSourceAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    TSourceEditor* editor = Editor();
    if (selectionIndex != 0 || editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY))
        return;
    *startOffset = editor->AccessibleOffset(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
    *endOffset = editor->AccessibleOffset(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
}

int TSourceAccessible::selectionCount() const {
    return Editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY) ? 0 : 1;
}

void TSourceAccessible::addSelection(int startOffset, int endOffset) {
    // One selection is offered, at index 0, so adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void TSourceAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    TSourceEditor* editor = Editor();
    const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, caret);
}

void TSourceAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    TSourceEditor* editor = Editor();
    // The start becomes the anchor and the end the caret, so a start greater than the end gives a
    // selection made backwards.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, editor->AccessibleByte(startOffset),
                          static_cast<long>(editor->AccessibleByte(endOffset)));
}

int TSourceAccessible::cursorPosition() const {
    TSourceEditor* editor = Editor();
    return editor->AccessibleOffset(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void TSourceAccessible::setCursorPosition(int position) {
    TSourceEditor* editor = Editor();
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, editor->AccessibleByte(position));
}

QString TSourceAccessible::text(int startOffset, int endOffset) const {
    TSourceEditor* editor = Editor();
    // A negative offset means the end of the text here, so text(0, -1) gives all of it.
    return editor->AccessibleText(editor->AccessibleByte(startOffset),
                                  editor->AccessibleByte(endOffset));
}

bool TSourceAccessible::Boundaries(long position, QAccessible::TextBoundaryType type, long* start,
                                   long* end) const {
    TSourceEditor* editor = Editor();
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    switch (type) {
    case QAccessible::CharBoundary:
        // No character starts at the end of the text. Elsewhere POSITIONAFTER steps over a whole
        // character: a two-byte one at 4 gives 4 to 6.
        if (position >= length) return false;
        *start = position;
        *end = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, position);
        return true;
    // The 1 makes the component count word characters alone, so a position with none on either
    // side gives an empty range and false.
    case QAccessible::WordBoundary:
        *start = editor->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, position, 1L);
        *end = editor->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, position, 1L);
        return *end > *start;
    // A line's piece includes its line break, since it ends where the next line starts or at the
    // end of the text. An empty last line gives an empty range and false.
    case QAccessible::LineBoundary: {
        const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
        *start = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        *end = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
        if (*end < 0) *end = length;
        return *end > *start;
    }
    default:  // sentences, paragraphs, the whole text: not offered for a source text
        return false;
    }
}

QString TSourceAccessible::Piece(long start, long end, int* startOffset, int* endOffset) const {
    TSourceEditor* editor = Editor();
    *startOffset = editor->AccessibleOffset(static_cast<std::size_t>(start));
    *endOffset = editor->AccessibleOffset(static_cast<std::size_t>(end));
    return editor->AccessibleText(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
}

QString TSourceAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                        int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    long start = 0, end = 0;
    // The outputs keep their -1 when there is no such piece.
    if (!Boundaries(static_cast<long>(Editor()->AccessibleByte(offset)), type, &start, &end))
        return QString();
    return Piece(start, end, startOffset, endOffset);
}

QString TSourceAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                            int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    long start = 0, end = 0;
    if (!Boundaries(static_cast<long>(Editor()->AccessibleByte(offset)), type, &start, &end) ||
        start == 0)
        return QString();
    // Steps one character back from the piece at the offset and takes the piece there. In "ab cd"
    // with offset 3 the word is 3 to 5, the step lands on 2, and the word touching 2 is 0 to 2,
    // "ab".
    const long before = Editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONBEFORE, start);
    if (!Boundaries(before, type, &start, &end)) return QString();
    return Piece(start, end, startOffset, endOffset);
}

QString TSourceAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                           int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    long start = 0, end = 0;
    if (!Boundaries(static_cast<long>(Editor()->AccessibleByte(offset)), type, &start, &end) ||
        !Boundaries(end, type, &start, &end))
        return QString();
    return Piece(start, end, startOffset, endOffset);
}

int TSourceAccessible::characterCount() const {
    TSourceEditor* editor = Editor();
    return editor->AccessibleOffset(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

QRect TSourceAccessible::characterRect(int offset) const {
    TSourceEditor* editor = Editor();
    const long position = static_cast<long>(editor->AccessibleByte(offset));
    const long after = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, position);
    const int x = editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position);
    const int y = editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position);
    const int right = editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, after);
    const int height = editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L);
    // At the end of a line the next position is on the line below, so right can be less than x:
    // with x 300 and right 40 the width becomes 1 instead of -260.
    QRect rect(x, y, std::max(1, right - x), height);
    // The component gives points relative to its viewport, while Qt expects screen coordinates.
    rect.moveTo(editor->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int TSourceAccessible::offsetAtPoint(const QPoint& point) const {
    TSourceEditor* editor = Editor();
    const QPoint at = editor->viewport()->mapFromGlobal(point);
    const long position =
        editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE, at.x(), at.y());
    // The component answers -1 when no character is close to the point, which must not reach the
    // unsigned conversion.
    return position < 0 ? -1 : editor->AccessibleOffset(static_cast<std::size_t>(position));
}

void TSourceAccessible::scrollToSubstring(int startIndex, int endIndex) {
    TSourceEditor* editor = Editor();
    // The second position has priority when the range does not fit, so the start of the substring
    // stays in view.
    editor->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, editor->AccessibleByte(endIndex),
                          static_cast<long>(editor->AccessibleByte(startIndex)));
}

QString TSourceAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}
