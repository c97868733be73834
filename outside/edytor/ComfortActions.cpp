/*
 * Fills two menus with commands that act on whichever document is current when they are triggered.
 * The two public functions pass text, shortcuts, object name and a small callback to one helper,
 * which does the wiring. No state is kept here: the editor is looked up at each trigger, so
 * switching documents needs no update of the actions.
 */
#include "ComfortActions.h"

#include "EditDocument.h"
#include "EngineState.h"
#include "SourceEditor.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

void Add(QMenu* menu, QWidget* window, const QString& text, const QList<QKeySequence>& keys,
         const char* name, std::function<void(TSourceEditor*)> run) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // The window is the context object, so the connection ends with it. The callback is captured
    // by copy because it must outlive this call.
    QObject::connect(action, &QAction::triggered, window, [run] {
        TEditDocument* document = CurrentDocument();
        TSourceEditor* editor = document ? document->Editor() : nullptr;
        // With no current document the command does nothing; callbacks may therefore rely on a
        // non-null editor.
        if (!editor) return;
        run(editor);
        editor->setFocus();
    });
}

}  // namespace

void AddAbbreviationAction(QMenu* edit, QWidget* window) {
    Add(edit, window, QStringLiteral("Rozwiń skró&t"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
        "ExpandAbbreviationAction", [](TSourceEditor* editor) { editor->ExpandAbbreviation(); });
}

void AddFoldingAndBookmarkActions(QMenu* view, QWidget* window) {
    view->addSeparator();
    Add(view, window, QStringLiteral("Zwiń/rozwiń &bieżący element"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)}, "ToggleFoldAction",
        [](TSourceEditor* editor) { editor->ToggleFoldAtCaret(); });
    // The flag gives the direction: true folds, false unfolds; for bookmarks below, true is the
    // next one and false the previous.
    Add(view, window, QStringLiteral("Z&wiń wszystko"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)}, "FoldAllAction",
        [](TSourceEditor* editor) { editor->FoldEverything(true); });
    Add(view, window, QStringLiteral("&Rozwiń wszystko"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y)}, "UnfoldAllAction",
        [](TSourceEditor* editor) { editor->FoldEverything(false); });
    view->addSeparator();
    Add(view, window, QStringLiteral("Przełącz &zakładkę"), {QKeySequence(Qt::CTRL | Qt::Key_F2)},
        "ToggleBookmarkAction", [](TSourceEditor* editor) { editor->ToggleBookmark(); });
    Add(view, window, QStringLiteral("&Następna zakładka"),
        {QKeySequence(Qt::ALT | Qt::Key_PageDown)}, "NextBookmarkAction",
        [](TSourceEditor* editor) { editor->GoToBookmark(true); });
    Add(view, window, QStringLiteral("Poprz&ednia zakładka"),
        {QKeySequence(Qt::ALT | Qt::Key_PageUp)}, "PreviousBookmarkAction",
        [](TSourceEditor* editor) { editor->GoToBookmark(false); });
}
