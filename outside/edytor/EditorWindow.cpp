/*
 * Runs the editor's main window: one tab for each open document, menus that act on the current
 * one, and the questions asked before edits are lost. The tabs are the only list of documents, so
 * the current tab decides what commands work on, and changes of tab, name or state end in
 * UpdateTitles, which brings titles, the save action and the status bar up to date. Saving is a
 * callback of the host and works on the current document, so a document must be activated before
 * it is saved. The window also keeps itself below the host's bar and looks for changes on disk
 * when it or another tab comes to the front.
 */
#include "EditorWindow.h"

#include "ComfortActions.h"

#include "DocumentReading.h"
#include "EditDocument.h"
#include "EditorOptions.h"
#include "EditorStatusBar.h"
#include "EncodingDialog.h"
#include "EngineState.h"
#include "FindDialog.h"
#include "JournalKeeper.h"
#include "PageValidation.h"
#include "SourceEditor.h"

#include "common/DocumentEncoding.h"
#include "common/EncodingDeclaration.h"
#include "common/EncodingNames.h"
#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "platform/ManagerColumn.h"
#include "platform/ToolWindows.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "edytor.h"

namespace {

const char* const kProgramTitle = "Ketra II";
// Height of the main program's bar when its window cannot tell.
constexpr int kHostBarHeight = 108;

// Returns the action so the caller can connect it; an empty key list gives a menu item without a
// shortcut.
QAction* AddAction(QMenu* menu, const QString& text, const QList<QKeySequence>& keys,
                   const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    return action;
}

}  // namespace

TEditorWindow::TEditorWindow(HostApplication* host, QWidget* parent)
    : QMainWindow(parent), host_(host) {
    setObjectName(QLatin1String(kEditorWindowName));
    // An accepted close deletes the window, so pointers to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    pages_ = new QStackedWidget(this);
    tabs_ = new QTabWidget(pages_);
    tabs_->setObjectName(QStringLiteral("EditTabs"));
    tabs_->setTabsClosable(true);
    tabs_->setMovable(true);
    tabs_->setDocumentMode(true);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideMiddle);
    empty_ = new QLabel(QStringLiteral("Brak otwartych dokumentów"), pages_);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setEnabled(false);
    // Added first, so the stack shows this label until AddDocument switches to the tabs; the
    // functions that remove the last tab switch back to it.
    pages_->addWidget(empty_);
    pages_->addWidget(tabs_);
    setCentralWidget(pages_);
    status_ = new TEditorStatusBar(this);
    setStatusBar(status_);
    connect(tabs_, &QTabWidget::currentChanged, this, &TEditorWindow::UpdateTitles);
    // A document shown again may have changed on disk meanwhile.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        // A tab changed while another window is active is not checked here, so no question pops up
        // over the user's work; the check follows when this window is activated.
        if (isActiveWindow()) CheckCurrentFileOnDisk();
    });
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (auto* document = qobject_cast<TEditDocument*>(tabs_->widget(index)))
            CloseDocument(document);
    });
    validation_ = new TPageValidation(this);
    // The menus come before UpdateTitles, which sets the state of save_, created here. The status
    // bar must exist by then too.
    BuildMenus();
    UpdateTitles();
    PlaceBelowHost();
}

void TEditorWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Plik"));
    save_ = AddAction(file, QStringLiteral("&Zapisz"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                      "SaveAction");
    connect(save_, &QAction::triggered, this, &TEditorWindow::SaveCurrent);
    file->addSeparator();
    connect(AddAction(file, QStringLiteral("Za&mknij"),
                      {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)},
                      "CloseAction"),
            &QAction::triggered, this, [this] {
                if (TEditDocument* document = CurrentDocument()) CloseDocument(document);
            });
    connect(AddAction(file, QStringLiteral("Zamknij &wszystkie"), {}, "CloseAllAction"),
            &QAction::triggered, this, [this] { CloseAllDocuments(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edycja"));
    // Makes a slot from a method of the editor component. The document is looked up when the
    // action runs, not when the menu is built, so it is the one current then; with none open the
    // action does nothing.
    auto onEditor = [this](void (QsciScintilla::*method)()) {
        return [this, method] {
            if (TEditDocument* document = CurrentDocument()) (document->Editor()->*method)();
        };
    };
    connect(AddAction(edit, QStringLiteral("&Cofnij"), {QKeySequence::Undo}, "UndoAction"),
            &QAction::triggered, this, onEditor(&QsciScintilla::undo));
    connect(AddAction(edit, QStringLiteral("&Ponów"), {QKeySequence::Redo}, "RedoAction"),
            &QAction::triggered, this, onEditor(&QsciScintilla::redo));
    edit->addSeparator();
    connect(AddAction(edit, QStringLiteral("Wyt&nij"), {QKeySequence::Cut}, "CutAction"),
            &QAction::triggered, this, [] { CutToClipBoard(); });
    connect(AddAction(edit, QStringLiteral("&Kopiuj"), {QKeySequence::Copy}, "CopyAction"),
            &QAction::triggered, this, [] { CopyToClipBoard(); });
    connect(AddAction(edit, QStringLiteral("&Wklej"), {QKeySequence::Paste}, "PasteAction"),
            &QAction::triggered, this, [] { PasteFromClipBoard(); });
    connect(AddAction(edit, QStringLiteral("Zaznacz wszystk&o"), {QKeySequence::SelectAll},
                      "SelectAllAction"),
            &QAction::triggered, this, [this] {
                if (TEditDocument* document = CurrentDocument()) document->Editor()->selectAll();
            });
    edit->addSeparator();
    connect(AddAction(edit, QStringLiteral("&Znajdź..."), {QKeySequence::Find}, "FindAction"),
            &QAction::triggered, this, [this] { ShowFind(false); });
    connect(AddAction(edit, QStringLiteral("Znajdź n&astępny"), {QKeySequence(Qt::Key_F3)},
                      "FindNextAction"),
            &QAction::triggered, this, [] { ExecuteFindNext(); });
    connect(AddAction(edit, QStringLiteral("Znajdź poprze&dni"),
                      {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, "FindPreviousAction"),
            &QAction::triggered, this, [this] {
                const EngineState& engine = Engine();
                // With no search to repeat, the key opens the find dialog instead.
                if (!engine.hasSearch) {
                    ShowFind(false);
                    return;
                }
                SearchOptions options = engine.lastSearch;
                // Previous means against the direction of the last search: after a backwards
                // search this one goes forwards. The flip is made on a copy, so the stored options
                // are not turned round here.
                options.backwards = !options.backwards;
                SearchCurrentDocument(options);
            });
    connect(AddAction(edit, QStringLiteral("Za&mień..."), {QKeySequence(Qt::CTRL | Qt::Key_H)},
                      "ReplaceAction"),
            &QAction::triggered, this, [this] { ShowFind(true); });
    connect(AddAction(edit, QStringLiteral("&Idź do linii..."),
                      {QKeySequence(Qt::CTRL | Qt::Key_G)}, "GoToLineAction"),
            &QAction::triggered, this, &TEditorWindow::GoToLineClick);
    edit->addSeparator();
    connect(AddAction(edit, QStringLiteral("Szukaj w p&likach..."),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, "SiteSearchAction"),
            &QAction::triggered, this, [] { ExecuteSiteSearch(std::string(), false); });
    connect(AddAction(edit, QStringLiteral("Zamień w plikac&h..."), {}, "SiteReplaceAction"),
            &QAction::triggered, this, [] { ExecuteSiteSearch(std::string(), true); });
    connect(AddAction(edit, QStringLiteral("Sp&rawdź odnośniki..."), {}, "LinkCheckAction"),
            &QAction::triggered, this, [] { ExecuteLinkCheck(std::string()); });
    edit->addSeparator();
    connect(AddAction(edit, QStringLiteral("Ponów w&stawienie znacznika"),
                      {QKeySequence(Qt::Key_F8)}, "ReInsertAction"),
            &QAction::triggered, this, [] { ReInsertHtmlTag(); });
    connect(AddAction(edit, QStringLiteral("&Edytuj znacznik..."), {QKeySequence(Qt::Key_F2)},
                      "EditTagAction"),
            &QAction::triggered, this, [] { RunProgramCommand("command_edittag"); });
    AddAbbreviationAction(edit, this);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Widok"));
    connect(AddAction(view, QStringLiteral("&Przełącz edytor / podgląd"),
                      {QKeySequence(Qt::Key_F5)}, "TogglePreviewAction"),
            &QAction::triggered, this, [] { ToggleBrowser(); });
    AddFoldingAndBookmarkActions(view, this);
    view->addSeparator();
    connect(AddAction(view, QStringLiteral("&Opcje edytora..."), {}, "OptionsAction"),
            &QAction::triggered, this, [this] {
                // The dialog only stores the options; the second call brings them to the open
                // editors, and it runs however the dialog was closed.
                ExecuteEditorSetup(host_);
                UpdateEditorSetings();
            });

    BuildCheckMenu();
    QMenu* encoding = menuBar()->addMenu(QStringLiteral("&Kodowanie"));
    connect(AddAction(encoding, QStringLiteral("&Otwórz ponownie jako..."), {}, "ReopenAsAction"),
            &QAction::triggered, this, &TEditorWindow::ReopenInEncoding);
    connect(
        AddAction(encoding, QStringLiteral("&Zapisz w kodowaniu..."), {}, "SaveInEncodingAction"),
        &QAction::triggered, this, &TEditorWindow::SaveInEncoding);

    QMenu* windows = menuBar()->addMenu(QStringLiteral("&Okno"));
    connect(AddAction(windows, QStringLiteral("&Następne"),
                      {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                      "NextAction"),
            &QAction::triggered, this, &TEditorWindow::NextDocument);
    connect(
        AddAction(windows, QStringLiteral("&Poprzednie"),
                  {QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                  "PrevAction"),
        &QAction::triggered, this, &TEditorWindow::PrevDocument);
}

// May be called again with another host or with nullptr. The event filter moves only when the bar
// differs, and leaves the old bar first, so a bar no longer in use cannot move this window. Titles
// are refreshed because the save action depends on the host.
void TEditorWindow::SetHost(HostApplication* host) {
    host_ = host;
    // The window manager frames the bar after it is shown, and the user may move it or change
    // the screen: each time the editor goes below the bar's frame again.
    QWidget* bar = host_ ? host_->mainWindow : nullptr;
    if (bar != watchedBar_) {
        if (watchedBar_) watchedBar_->removeEventFilter(this);
        watchedBar_ = bar;
        if (bar) bar->installEventFilter(this);
    }
    UpdateTitles();
}

// Follows the bar only while this window is in its normal state: a maximized, minimized or
// full-screen one must not be given a new geometry. The event is passed on afterwards, so the bar
// still handles it itself.
bool TEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedBar_ && isVisible() && !isMinimized() && !isMaximized() &&
        !isFullScreen()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::ScreenChangeInternal:
                PlaceBelowHost();
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Works out the outer rectangle wanted for the window, frame included, then takes the frame off to
// get the client area for setGeometry. A hidden or missing bar is replaced by its assumed height;
// with no screen at all nothing is moved.
void TEditorWindow::PlaceBelowHost() {
    QWidget* bar = host_ ? host_->mainWindow : nullptr;
    QScreen* screen = bar && bar->screen() ? bar->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    int top = area.top() + kHostBarHeight;
    if (bar && bar->isVisible()) top = std::max(area.top(), bar->frameGeometry().bottom() + 1);
    // Beside the resource manager's column when it is docked at the right.
    const QRect beside = EditorAreaBesideManager(area);
    // QRect::bottom() is the last row inside, hence the + 1 here and for the bar. With a screen
    // area of rows 0 to 1079 and a bar whose frame ends at row 119, top is 120 and the height 960.
    // A bar low on the screen still leaves the window 200 high, even if it then runs past the
    // lower edge.
    const QRect wanted(area.left(), top, beside.width(), std::max(200, area.bottom() + 1 - top));
    // The frame is added by the window manager around the client area.
    const QMargins frame = frameGeometry().size() == size()
                               ? QMargins()
                               : QMargins(geometry().left() - frameGeometry().left(),
                                          geometry().top() - frameGeometry().top(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom());
    // Stored before setGeometry, whose move and resize events come back to event(): there an
    // unchanged frame means there is nothing more to place.
    placedWithFrame_ = frame;
    setGeometry(wanted - frame);
}

// Gives nullptr when no tab is open, so callers must check.
TEditDocument* TEditorWindow::CurrentDocument() const {
    return qobject_cast<TEditDocument*>(tabs_->currentWidget());
}

std::vector<TEditDocument*> TEditorWindow::Documents() const {
    std::vector<TEditDocument*> list;
    for (int i = 0; i < tabs_->count(); ++i)
        if (auto* document = qobject_cast<TEditDocument*>(tabs_->widget(i)))
            list.push_back(document);
    return list;
}

int TEditorWindow::DocumentCount() const {
    return tabs_->count();
}

// Makes an empty document in a new tab and brings it to the front; the caller gives it its name
// and text. The tab widget owns it until CloseDocument or DiscardAllDocuments removes it.
TEditDocument* TEditorWindow::AddDocument() {
    auto* document = new TEditDocument(tabs_);
    TSourceEditor* editor = document->Editor();
    editor->ApplyOptions(EditorOptions::Load());
    editor->SetShortcuts(&Engine().shortcuts);
    editor->SetDefinitionsPath(DefinitionsFile());
    connect(document, &TEditDocument::nameOrStateChanged, this, &TEditorWindow::UpdateTitles);
    // A document in a background tab may change its state too; without this check the status bar
    // would switch to it while another one is in view.
    connect(document, &TEditDocument::fileStateChanged, this, [this, document] {
        if (document == CurrentDocument()) status_->ShowDocument(document);
    });
    // Not cursorPositionChanged: the component counts its column from the line's start for it,
    // on a long line at every key.
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this, document](int updated) {
        // The notification also comes for scrolling alone, which changes nothing in the caret's
        // fields, so only changes of content or selection pass.
        if ((updated & (QsciScintillaBase::SC_UPDATE_CONTENT | QsciScintillaBase::SC_UPDATE_SELECTION)) &&
            document == CurrentDocument())
            status_->RefreshCaret();
    });
    connect(editor, &TSourceEditor::noticeRequested, status_, &TEditorStatusBar::ShowNotice);
    TJournalKeeper::Instance().Watch(document);
    // Added without a text: UpdateTitles below gives the tab its name and tooltip.
    tabs_->addTab(document, QString());
    pages_->setCurrentWidget(tabs_);
    tabs_->setCurrentWidget(document);
    UpdateTitles();
    return document;
}

// Looks for the exact name first, which also finds documents that have no file on disk. Only then
// are paths resolved, so "/a/x/../b.html" finds the tab of "/a/b.html".
TEditDocument* TEditorWindow::FindDocument(const std::string& fileName) const {
    const std::vector<TEditDocument*> documents = Documents();
    for (TEditDocument* document : documents)
        if (document->FileName() == fileName) return document;
    // The same file by another way (a link, "..").
    const QString canonical = QFileInfo(FromUtf8Path(fileName)).canonicalFilePath();
    // A file that does not exist has an empty canonical path. Without this return it would match
    // the first open document whose file is missing as well.
    if (canonical.isEmpty()) return nullptr;
    for (TEditDocument* document : documents)
        if (QFileInfo(FromUtf8Path(document->FileName())).canonicalFilePath() == canonical)
            return document;
    return nullptr;
}

void TEditorWindow::Activate(TEditDocument* document) {
    tabs_->setCurrentWidget(document);
}

void TEditorWindow::NextDocument() {
    // Goes round: with three tabs, index 2 is followed by (2 + 1) % 3 = 0. The document gets the
    // focus even when it is the only one.
    if (tabs_->count() > 1) tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
    if (TEditDocument* document = CurrentDocument()) document->setFocus();
}

void TEditorWindow::PrevDocument() {
    // The count is added before 1 is taken away, so the index never goes below zero: from 0 of
    // three tabs, (0 + 3 - 1) % 3 = 2.
    if (tabs_->count() > 1)
        tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count());
    if (TEditDocument* document = CurrentDocument()) document->setFocus();
}

// Tells whether the document may be closed. After a yes, the result of the save is not enough: the
// document must still be the current one and have no unsaved changes, otherwise closing it would
// lose text.
bool TEditorWindow::SaveOrDiscard(TEditDocument* document) {
    if (!document->Editor()->DocumentModified()) return true;
    // Shows the user which text the question is about, and makes it the current one, which the
    // host's save works on.
    Activate(document);
    const std::string question =
        "Zapisać zmiany w dokumencie \"" + document->DisplayName().toStdString() + "\"?";
    switch (Messages().AskYesNoCancel(question)) {
        case kAnswerYes:
            if (!host_ || !host_->saveCurrentDocument) {
                Messages().ShowMessage(
                    "Nie można zapisać dokumentu: program nie udostępnia zapisu.",
                    MessageKind::Error);
                return false;
            }
            // The program's own save, with its conversion of the text to the declared charset.
            return host_->saveCurrentDocument() && CurrentDocument() == document &&
                   !document->Editor()->DocumentModified();
        // Nothing is thrown away here: the edits go only when the caller closes the document.
        case kAnswerNo:
            return true;
        default:
            return false;
    }
}

// False means the document stays open, after a cancel or a failed save, or that there was none to
// close.
bool TEditorWindow::CloseDocument(TEditDocument* document) {
    if (!document || !SaveOrDiscard(document)) return false;
    // removeTab takes the page out but does not delete it. It is hidden and deleted later because
    // the close may have been started from a call that still uses the document. From here on
    // Documents() no longer lists it.
    tabs_->removeTab(tabs_->indexOf(document));
    document->hide();
    document->deleteLater();
    if (tabs_->count() == 0) pages_->setCurrentWidget(empty_);
    UpdateTitles();
    return true;
}

// Stops at the first document that stays open and returns false; those closed before it are not
// brought back.
bool TEditorWindow::CloseAllDocuments() {
    // From the current one on, as the user sees them; each answer is for one document.
    while (tabs_->count() > 0) {
        TEditDocument* document = CurrentDocument();
        // If neither page is a document this stays nullptr, CloseDocument returns false and the
        // loop ends instead of turning for ever.
        if (!document) document = qobject_cast<TEditDocument*>(tabs_->widget(0));
        if (!CloseDocument(document)) return false;
    }
    return true;
}

// Drops every tab without asking, so unsaved edits are lost: a caller that wants the questions
// uses CloseAllDocuments. The pages are deleted at once, so no pointer to a document may be used
// afterwards.
void TEditorWindow::DiscardAllDocuments() {
    while (tabs_->count() > 0) {
        QWidget* page = tabs_->widget(0);
        tabs_->removeTab(0);
        delete page;
    }
    pages_->setCurrentWidget(empty_);
    UpdateTitles();
}

// The dialog is made at the first use and kept, as a child of this window; later calls only switch
// its mode and prepare it again.
void TEditorWindow::ShowFind(bool replace) {
    if (!find_) {
        find_ = new TFindDialog(this);
        // Opened from the bar, the window manager would give the focus back to the bar.
        connect(find_, &QDialog::finished, this, [] { FocusEditor(); });
    }
    find_->SetReplaceMode(replace);
    QString selected;
    if (TEditDocument* document = CurrentDocument()) {
        selected = document->Editor()->selectedText();
        // Only a selection within one line is offered as the text to find: with "alfa" selected
        // the dialog gets "alfa", with a selection over two lines it gets an empty string.
        if (selected.contains(QLatin1Char('\n')) || selected.contains(QLatin1Char('\r')))
            selected.clear();
    }
    find_->Prepare(selected);
    find_->show();
    find_->raise();
    find_->activateWindow();
}

// The options are loaded once, so all documents get the same set even if the stored ones change
// meanwhile.
void TEditorWindow::ApplyOptionsToAll() {
    const EditorOptions options = EditorOptions::Load();
    for (TEditDocument* document : Documents()) document->Editor()->ApplyOptions(options);
}

void TEditorWindow::SaveCurrent() {
    if (host_ && host_->saveCurrentDocument && CurrentDocument()) host_->saveCurrentDocument();
}

void TEditorWindow::ReopenInEncoding() {
    TEditDocument* document = CurrentDocument();
    if (!document) return;
    // Needs a file to read from: a negative size or a name without a folder counts as not saved
    // yet.
    if (document->FileState().size < 0 || document->FileName().find('/') == std::string::npos) {
        Messages().ShowMessage(
            "Dokument nie został jeszcze zapisany w pliku: nie ma czego "
            "otworzyć ponownie.",
            MessageKind::Information);
        document->setFocus();
        return;
    }
    EncodingChoice choice{document->FileState().charset, false};
    if (!ChooseEncoding(this, QStringLiteral("Otwórz ponownie jako"), choice, false)) {
        document->setFocus();
        return;
    }
    // Asked after the encoding is chosen, so a user who cancels that dialog is not bothered with a
    // warning about edits.
    if (document->Editor()->DocumentModified() &&
        Messages().AskYesNo("Zmiany wprowadzone w dokumencie \"" +
                            document->DisplayName().toStdString() +
                            "\" zostaną zastąpione tekstem pliku (można je cofnąć). Wczytać plik "
                            "ponownie?") != kAnswerYes) {
        document->setFocus();
        return;
    }
    std::string text;
    EditFileState state;
    std::string message;
    // Reads into local variables, so a failed read leaves the text and the state of the document
    // as they were. The failure is reported only if it came with a message.
    if (!ReadEditFileAs(document->FileName(), choice.encoding, text, state, message)) {
        if (!message.empty()) Messages().ShowMessage(message, MessageKind::Error);
        document->setFocus();
        return;
    }
    // Text and state come from the same read and are replaced together; the state alone would
    // describe bytes that the editor does not hold.
    document->Editor()->ReloadUnicode(text);
    document->SetFileState(state);
    status_->ShowNotice(QStringLiteral("Wczytano plik ponownie w kodowaniu ") +
                        QString::fromStdString(DisplayNameOf(choice.encoding)) +
                        QStringLiteral("."));
    document->setFocus();
}

// Changes the declaration in the text, then the document's file state, then saves. The earlier
// state is copied at the start, so it can be put back when the save fails.
void TEditorWindow::SaveInEncoding() {
    TEditDocument* document = CurrentDocument();
    if (!document) return;
    const EditFileState before = document->FileState();
    // The dialog starts from the document's present encoding, or from utf-8 when it has none yet.
    EncodingChoice choice{before.charset.empty() ? std::string("utf-8") : before.charset,
                          before.bom};
    if (!ChooseEncoding(this, QStringLiteral("Zapisz w kodowaniu"), choice, true)) {
        document->setFocus();
        return;
    }
    // Checked before anything is changed, so without a save the text and the state stay untouched.
    if (!host_ || !host_->saveCurrentDocument) {
        Messages().ShowMessage("Nie można zapisać dokumentu: program nie udostępnia zapisu.",
                               MessageKind::Error);
        return;
    }
    // The declaration says the new encoding, in the form the document uses; one undo step.
    const FileKind kind = FileKindOf(document->FileName());
    const std::string text = document->Editor()->UnicodeBytes();
    const std::string declared = WithEncodingDeclaration(text, kind, choice.encoding);
    // A text that already declares the encoding is left alone, so it gets no needless undo step.
    if (declared != text) document->Editor()->ReplaceWholeUnicode(declared);
    EditFileState state = before;
    state.charset = choice.encoding;
    // A name that starts with "utf-16" gets the byte order mark whatever was chosen: "utf-16le"
    // gives true, while "utf-8" follows the choice.
    state.bom = choice.bom || choice.encoding.rfind("utf-16", 0) == 0;
    state.kept = nullptr;
    state.declared = DeclaredLabel(declared, kind);
    // Set before the save, because the callback takes no arguments and cannot be told the encoding
    // directly.
    document->SetFileState(state);
    // A save that did not happen leaves the file's encoding as it was (the new declaration
    // stays in the text, one undo away).
    if (!host_->saveCurrentDocument() && CurrentDocument() == document)
        document->SetFileState(before);
    // Running the save may leave another document current, or none. The pointer is only compared,
    // and used only if it is still the current tab.
    if (CurrentDocument() == document) document->setFocus();
}

void TEditorWindow::GoToLineClick() {
    TEditDocument* document = CurrentDocument();
    if (!document) return;
    std::string value = "1";
    const std::string prompt = "&Podaj numer linii (maks. " + std::to_string(GetLinesCount()) + ")";
    if (!Messages().InputQuery("Skocz do linii", prompt, value)) return;
    bool ok = false;
    const int line = QString::fromStdString(value).trimmed().toInt(&ok);
    if (ok) document->Editor()->GoToLine(line - 1);
    document->setFocus();
}

// Derives everything from the tabs and the current document, so it can be called at any time after
// the menus and the status bar exist, and repeating it does no harm.
void TEditorWindow::UpdateTitles() {
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* document = qobject_cast<TEditDocument*>(tabs_->widget(i));
        if (!document) continue;
        const QString mark =
            document->Editor()->DocumentModified() ? QStringLiteral(" *") : QString();
        tabs_->setTabText(i, document->DisplayName() + mark);
        tabs_->setTabToolTip(i, QString::fromStdString(document->FileName()));
    }
    // Without the program's save the key stays with the program's own menu.
    save_->setEnabled(host_ && host_->saveCurrentDocument && CurrentDocument());
    // With no document open this passes nullptr, which also makes the status bar forget a document
    // about to be deleted.
    status_->ShowDocument(CurrentDocument());
    // "alfa.html - Ketra II", the program's name alone when no document is open.
    const QString program = QString::fromLatin1(kProgramTitle);
    TEditDocument* current = CurrentDocument();
    if (!current)
        setWindowTitle(program);
    else if (current->PreviewShown())
        setWindowTitle(current->DisplayName() + QStringLiteral(" (podgląd) - ") + program);
    else
        setWindowTitle(current->DisplayName() + QStringLiteral(" - ") + program);
}

bool TEditorWindow::event(QEvent* event) {
    // The window manager frames the window after it was placed without knowing its frame: placed
    // again once the frame is known (and each time it changes), so the frame stays below the bar.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() &&
        !isMinimized() && !isMaximized() && !isFullScreen() && frameGeometry().size() != size()) {
        const QMargins frame(geometry().left() - frameGeometry().left(),
                             geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(),
                             frameGeometry().bottom() - geometry().bottom());
        // Only a frame other than the one last used places the window again. Without this test its
        // own setGeometry would start the next placing, and a window moved by the user would jump
        // back at once.
        if (frame != placedWithFrame_) PlaceBelowHost();
    }
    if (event->type() == kManagerColumnChanged) {
        if (isVisible() && !isMinimized() && !isMaximized() && !isFullScreen()) PlaceBelowHost();
        // The event is meant for this window alone, so it ends here; when the window is not in its
        // normal state it is taken without moving anything.
        return true;
    }
    // Once the activation is over: a question box shown inside it would activate again.
    if (event->type() == QEvent::WindowActivate && !diskCheckPending_) {
        // Several activations before the timer fires lead to one check. The timer has this window
        // as its context, so it does not fire once the window is gone.
        diskCheckPending_ = true;
        QTimer::singleShot(0, this, [this] {
            diskCheckPending_ = false;
            CheckCurrentFileOnDisk();
        });
    }
    return QMainWindow::event(event);
}

// Compares the current document with its file and asks before loading it again. A refusal or a
// failed read leaves the text as it is.
void TEditorWindow::CheckCurrentFileOnDisk() {
    TEditDocument* document = CurrentDocument();
    // Closing the question box activates this window again; the flag keeps that activation from
    // opening a second question inside the first.
    if (!document || askingAboutDisk_) return;
    const DiskChange change = document->NewDiskChange();
    if (change == DiskChange::None) return;
    if (change == DiskChange::Gone) {
        AskAboutRemovedFile(document);
        return;
    }
    askingAboutDisk_ = true;
    std::string question = "Plik \"" + document->FileName() +
                           "\" został zmieniony na dysku przez inny program. Wczytać go ponownie?";
    if (document->Editor()->DocumentModified())
        question += " Zmiany wprowadzone w edytorze zostaną utracone (można je cofnąć).";
    const bool reload = Messages().AskYesNo(question) == kAnswerYes;
    askingAboutDisk_ = false;
    // Events run while the box is open, so another document may be current by now; the answer
    // belongs to the one named in the question and is then dropped.
    if (!reload || CurrentDocument() != document) return;
    std::string text;
    EditFileState state;
    std::string message;
    if (!ReadEditFile(document->FileName(), text, state, message)) {
        if (!message.empty()) Messages().ShowMessage(message, MessageKind::Error);
        return;
    }
    document->Editor()->ReloadUnicode(text);
    document->SetFileState(state);
}

void TEditorWindow::AskAboutRemovedFile(TEditDocument* document) {
    askingAboutDisk_ = true;
    const bool keep =
        Messages().AskYesNo("Plik \"" + document->FileName() +
                            "\" został usunięty z dysku. Zachować go w edytorze?") == kAnswerYes;
    askingAboutDisk_ = false;
    // The document may have been closed while the question was open. Its pointer is first looked
    // up among the open tabs, without being followed, and used only if found there.
    const std::vector<TEditDocument*> open = Documents();
    if (std::find(open.begin(), open.end(), document) == open.end()) return;
    if (keep) {
        // What the editor holds is now the only copy: it is kept by the journal and the save
        // asks before it makes the file again.
        document->Editor()->SetDocumentModified(true);
        return;
    }
    // Edits not saved are still asked about; an unchanged copy of a removed file just goes.
    (void)CloseDocument(document);
}

// One cancelled question or failed save keeps the whole window open, though documents closed
// before it stay closed.
void TEditorWindow::closeEvent(QCloseEvent* event) {
    if (CloseAllDocuments())
        event->accept();
    else
        event->ignore();
}
