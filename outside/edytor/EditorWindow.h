#pragma once
// The editor window: a main window of its own below the main program's bar, one tab per
// document, its own menus for the work done in the text.

#include <QMainWindow>
#include <QMargins>
#include <QPointer>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QStackedWidget;
class QTabWidget;
class TEditDocument;
class TFindDialog;
class TPageValidation;
struct HostApplication;

class TEditorStatusBar;

class TEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TEditorWindow(HostApplication* host, QWidget* parent = nullptr);

    void SetHost(HostApplication* host);
    // Below the main program's bar, over the rest of the screen.
    void PlaceBelowHost();

    TEditDocument* CurrentDocument() const;
    std::vector<TEditDocument*> Documents() const;
    int DocumentCount() const;
    TEditDocument* AddDocument();
    TEditDocument* FindDocument(const std::string& fileName) const;
    void Activate(TEditDocument* document);
    void NextDocument();
    void PrevDocument();
    // Asks about unsaved changes first; false when the document stays open.
    bool CloseDocument(TEditDocument* document);
    bool CloseAllDocuments();
    // Closes without asking.
    void DiscardAllDocuments();

    // The status bar, where other modules add their fields (TEditorStatusBar::AddField).
    TEditorStatusBar* StatusBar() const { return status_; }

    // "Kodowanie": read the current document's file again in an encoding the user chooses
    // (one undo step), or save it in another, its declaration changed to that one.
    void ReopenInEncoding();
    void SaveInEncoding();

    void ShowFind(bool replace);
    TFindDialog* FindDialog() const { return find_; }
    void ApplyOptionsToAll();

    // Checking the page (EditorWindowChecks.cpp): the validation and its problem list, tidy's
    // clean-up, the next misspelt word.
    TPageValidation* Validation() const { return validation_; }
    void CleanUpCurrent();
    void NextSpellingError();

    // Asks about the current document when another program changed its file since it was read
    // or saved (once for each change), and reads it again when the user says so.
    void CheckCurrentFileOnDisk();
    // The current document's file is gone: keep the text (as modified) or close it.
    void AskAboutRemovedFile(TEditDocument* document);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Activating the window looks at the current document's file.
    bool event(QEvent* event) override;

private slots:
    void UpdateTitles();

private:
    void BuildMenus();
    void BuildCheckMenu();
    void SaveCurrent();
    void GoToLineClick();
    // The user's answer to saving a modified document; false when it must stay open.
    bool SaveOrDiscard(TEditDocument* document);

    HostApplication* host_ = nullptr;
    QPointer<QWidget> watchedBar_;
    QStackedWidget* pages_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* empty_ = nullptr;
    TFindDialog* find_ = nullptr;
    TEditorStatusBar* status_ = nullptr;
    QAction* save_ = nullptr;
    TPageValidation* validation_ = nullptr;
    // The frame margins the window was last placed with.
    QMargins placedWithFrame_;
    bool diskCheckPending_ = false;
    bool askingAboutDisk_ = false;
};
