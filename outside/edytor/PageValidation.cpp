/*
 * Checks the current document on a pool thread and shows the outcome in a docked list. Run copies
 * the text, numbers the run and starts the worker, which queues Finish back to the application's
 * thread; GoTo later answers a choice made in the list. The members are touched only on that
 * thread, so they need no lock, and the run number tells a fresh result from an outdated one.
 */
#include "PageValidation.h"

#include "EditDocument.h"
#include "EditorWindow.h"
#include "NuValidation.h"
#include "ProblemList.h"
#include "SourceEditor.h"
#include "TidyValidation.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QThreadPool>
#include <QTreeWidget>

TPageValidation::TPageValidation(TEditorWindow* window) : QObject(window), window_(window) {}

// Built on first use and then reused; the window is its parent and deletes it.
TProblemList* TPageValidation::List() {
    if (!list_) {
        list_ = new TProblemList(window_);
        window_->addDockWidget(Qt::BottomDockWidgetArea, list_);
        connect(list_, &TProblemList::problemActivated, this, &TPageValidation::GoTo);
        connect(list_, &TProblemList::leaveRequested, this, [this] {
            if (TEditDocument* document = window_->CurrentDocument()) document->Editor()->setFocus();
        });
    }
    return list_;
}

void TPageValidation::Run() {
    TEditDocument* document = window_->CurrentDocument();
    if (!document) return;
    // GoTo works on this document even after another becomes current; the pointer turns null when
    // the document is destroyed.
    checked_ = document;
    const unsigned generation = ++generation_;
    running_ = true;
    TProblemList* list = List();
    list->ShowChecking(document->DisplayName());
    // Beside the other lists under the text (search results, links) as a tab, not under them.
    for (QDockWidget* other : window_->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != list && other->isVisible() && !other->isFloating() &&
            window_->dockWidgetArea(other) == Qt::BottomDockWidgetArea &&
            !window_->tabifiedDockWidgets(list).contains(other)) {
            window_->tabifyDockWidget(other, list);
            break;
        }
    list->show();
    list->raise();
    // Copied here because the worker must not touch the editor; typing during the check does not
    // alter this copy.
    std::string text = document->Editor()->UnicodeBytes();
    const bool nu = UseNuChecker();
    const QString validator = nu ? QStringLiteral("Nu") : QStringLiteral("tidy");
    QPointer<TPageValidation> self(this);
    QThreadPool::globalInstance()->start([self, generation, validator, nu, text = std::move(text)] {
        ValidationResult result = nu ? ValidateWithNu(text) : ValidateWithTidy(text);
        // Handed to the window's thread; the window may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, validator, result = std::move(result)] {
                if (self) self->Finish(generation, result, validator);
            },
            Qt::QueuedConnection);
    });
}

void TPageValidation::Finish(unsigned generation, const ValidationResult& result,
                             const QString& validator) {
    // After two quick runs generation_ is 2: the result numbered 1 stops here and running_ stays
    // true until number 2 arrives.
    if (generation != generation_) return;  // a later run replaced it
    running_ = false;
    TProblemList* list = List();
    const QString name = checked_ ? checked_->DisplayName() : QStringLiteral("(zamknięty)");
    list->ShowResult(name, validator, result.problems,
                     result.ok ? QString() : QString::fromStdString(result.failure));
    list->show();
    list->raise();
    // With no row to select, the focus returns to the text, but only if the checked document is
    // still the current one.
    if (!list->FocusFirstProblem() && checked_ && checked_ == window_->CurrentDocument())
        checked_->Editor()->setFocus();
    emit finished();
}

void TPageValidation::GoTo(int line, int column) {
    TEditDocument* document = checked_;
    if (!document) return;
    window_->Activate(document);
    TSourceEditor* editor = document->Editor();
    long position = 0;
    if (line > 0) {
        const long lines = editor->SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
        const long target = std::min<long>(line - 1, std::max<long>(0, lines - 1));
        const long start = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, target);
        const long end = editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, target);
        // Column 4 takes three steps from the line's start; a column past the line's end stops
        // before its line break.
        position = start;
        // Characters, not bytes: a Polish letter is two bytes in the component.
        for (int i = 1; i < column && position < end; ++i)
            position = editor->SendScintilla(QsciScintilla::SCI_POSITIONAFTER, position);
        position = std::min(position, end);
    }
    editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, position);
    editor->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
    editor->setFocus(Qt::OtherFocusReason);
}
