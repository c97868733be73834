// The editor window's checking of pages: the "Dokument" menu, tidy's clean-up and the next
// misspelt word. The validation itself is TPageValidation.
#include "EditorWindow.h"

#include "CleanUpDialog.h"
#include "EditDocument.h"
#include "PageValidation.h"
#include "ProblemList.h"
#include "SourceEditor.h"
#include "SpellChecking.h"
#include "TidyValidation.h"

#include "common/EncodingNames.h"
#include "common/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

// Needs validation_ to exist already, because the menu borrows the toggle action of its problem
// list. Since that action belongs to the list itself, its check mark follows the list whether it
// is shown or hidden from this menu or in another way.
void TEditorWindow::BuildCheckMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Dokument"));
    menu->setObjectName(QStringLiteral("CheckMenu"));
    QAction* validate = menu->addAction(QStringLiteral("&Sprawdź poprawność"));
    validate->setObjectName(QStringLiteral("ValidateAction"));
    validate->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7));
    connect(validate, &QAction::triggered, this, [this] { validation_->Run(); });
    QAction* cleanUp = menu->addAction(QStringLiteral("&Uporządkuj kod..."));
    cleanUp->setObjectName(QStringLiteral("CleanUpAction"));
    connect(cleanUp, &QAction::triggered, this, &TEditorWindow::CleanUpCurrent);
    menu->addSeparator();
    QAction* nextMisspelt = menu->addAction(QStringLiteral("&Następny błąd pisowni"));
    nextMisspelt->setObjectName(QStringLiteral("NextSpellingErrorAction"));
    nextMisspelt->setShortcut(QKeySequence(Qt::Key_F7));
    connect(nextMisspelt, &QAction::triggered, this, &TEditorWindow::NextSpellingError);
    menu->addSeparator();
    QAction* problems = validation_->List()->toggleViewAction();
    problems->setText(QStringLiteral("&Lista problemów"));
    problems->setObjectName(QStringLiteral("ProblemListAction"));
    menu->addAction(problems);
    // Hidden until the first check.
    validation_->List()->hide();
}

void TEditorWindow::CleanUpCurrent() {
    TEditDocument* document = CurrentDocument();
    if (!document) return;
    // An empty charset means no encoding has been recorded for the document, and the dialog then
    // names utf-8.
    const std::string charset = document->FileState().charset;
    // The name the user sees elsewhere ("windows-1250"), not the kept one ("win-1250").
    TCleanUpDialog dialog(QString::fromStdString(DisplayNameOf(charset.empty() ? "utf-8" : charset)),
                          this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (!accepted) {
        document->Editor()->setFocus();
        return;
    }
    TSourceEditor* editor = document->Editor();
    // The clean-up runs synchronously and blocks the window. Qt stacks override cursors, so this
    // call needs the matching restore, which comes before the result is tested so that an error
    // message appears with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CleanUpResult result = CleanUpWithTidy(editor->UnicodeBytes(), dialog.Options());
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        Messages().ShowMessage(result.failure, MessageKind::Error);
        editor->setFocus();
        return;
    }
    // The cleaned text is brought back to the line breaks of the source document, so a CRLF page
    // stays CRLF both in place and in a new tab.
    const LineBreak lineBreak = editor->DocumentLineBreak();
    const std::string text = ConvertLineBreaks(result.text, lineBreak);
    if (dialog.IntoNewTab()) {
        TEditDocument* tidied = AddDocument();
        tidied->Editor()->SetDocumentLineBreak(lineBreak);
        tidied->Editor()->LoadUnicode(text);
        // A name without a folder: the copy is not tied to the path of the document it came from.
        tidied->SetFileName("nowy.html");
        // The encoding the document's save would use goes with its copy.
        EditFileState state;
        // Copied field by field, so the rest of the source's state, `kept` for one, stays at its
        // default in the new tab.
        state.charset = document->FileState().charset;
        state.declared = document->FileState().declared;
        state.bom = document->FileState().bom;
        tidied->SetFileState(state);
        // Set after the text is loaded: the copy is in no file yet, and the modified flag is what
        // makes closing the tab ask first.
        tidied->Editor()->SetDocumentModified(true);
        tidied->Editor()->setFocus();
    } else {
        // In place, the text alone changes; the file name and the recorded encoding stay as they
        // were.
        editor->ReplaceWholeUnicode(text);
        editor->setFocus();
    }
}

void TEditorWindow::NextSpellingError() {
    TEditDocument* document = CurrentDocument();
    if (!document) return;
    TSourceEditor* editor = document->Editor();
    if (!editor->Spelling()->Enabled()) {
        // Checking can be off for two reasons, and the text of the message depends on which: very
        // long lines switch it off whatever the options say, so sending the user to the options
        // would not help there.
        Messages().ShowMessage(editor->LongLines()
                                   ? "Dokument o bardzo długich wierszach nie jest sprawdzany."
                                   : "Sprawdzanie pisowni jest wyłączone (Opcje edytora).",
                               MessageKind::Information);
    } else if (!editor->Spelling()->SelectNextError()) {
        Messages().ShowMessage("Nie znaleziono błędów pisowni.", MessageKind::Information);
    }
    editor->setFocus();
}
