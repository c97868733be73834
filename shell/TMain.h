#pragma once
// The main window: a bar across the top of the screen with the menu, the ten fixed buttons and
// the tool pages. The edit windows, the preview and the resource manager belong to the outside
// libraries; the bar starts them when it is first shown and releases them when it closes.

#include "shell/DialogLibraryPreload.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <string>

class QAction;
class QPrinter;
class QMenu;
class QTabWidget;
class QToolButton;
class QuickTablePanel;
class PluginsIO;
struct BrowserLaunch;
class THelpWindow;
struct HostApplication;
struct PrintJob;
struct EditFileState;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 108;

    // parameters: the joined command-line parameters, the document to open at start.
    TMain(HostApplication& host, std::string parameters, QWidget* parent = nullptr);
    ~TMain() override;

    // Runs a command identifier; the dispatcher with the program's host unless replaced.
    std::function<void(const std::string&)> runCommand;
    // Opens the browser preview plan; LaunchBrowser unless replaced. False: could not start.
    std::function<bool(const BrowserLaunch&)> launchBrowser;

    // Folder of the toolbar files the tool pages are built from; the program's own by default.
    std::string toolbarFolder;
    // Folder the file dialog library is loaded from for each call; the program's own by default.
    std::string systemFolder;
    // Folder searched for plug-ins at the first show; the program folder by default.
    std::string pluginFolder;
    // The plug-in host, made at the first show.
    PluginsIO* Plugins() const { return plugins_; }
    // Shows the settings dialog with the named node chosen ("" for none); ExecuteSetupDialog on
    // the toolbar folder above unless replaced.
    std::function<bool(const QString& node)> executeSetup;
    // Asks where and what to print (printer, pages, copies); the system print dialog unless set.
    std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)> confirmPrint;
    // Destroys every tool page and builds them again from the toolbar files.
    void BuildToolPages();

    // Saves the current document under its name, asking for one when it has none; Save as
    // always asks. The text goes to the file in the character set the document declares. False
    // when nothing was saved (cancelled or failed): the document keeps its name and state.
    bool Save();
    bool SaveAs();

    // Re-reads "Opened Documents"/"Document1" ... "Document4" into MRU1 ... MRU4.
    void RefreshRecentMenu();
    // Shows the "Dokument" menu exactly while an edit window exists.
    void UpdateDocumentMenu();

    // The tool page control, filled from the toolbar files; its customise menu.
    QTabWidget* ToolBar() const { return toolBar_; }
    QMenu* OrganizeToolBars() const { return organizeToolBars_; }
    // The quick table panel the "command_popuptable" tool button opens.
    QuickTablePanel* QuickTablePopupPanel() const { return quickTable_; }
    // The menu plug-ins put their items into, and the "Dokument" menu.
    QMenu* MenuDokument() const { return menuDokument_; }
    THelpWindow* HelpWindow() const { return help_; }

signals:
    // The closing steps have run: the program ends.
    void Closed();

public slots:
    // The joined parameters a later start handed over.
    void HandedFile(const std::string& name);
    // Opens the help file at the topic; a missing help file is reported.
    void ShowHelpTopic(const QString& topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildButtons(QWidget* client);
    // What the bar does once an item's handler has returned: the text takes the keyboard again,
    // unless the item's whole point is to show a window of its own.
    enum class AfterItem { TextFocus, OwnWindow };
    QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                     const char* name, std::function<void()> run,
                     AfterItem after = AfterItem::TextFocus);
    QToolButton* AddButton(QWidget* client, int x, int y, const QString& icon, const QString& hint,
                           QAction* same);
    void PlaceAtTop();
    // Another window's own shortcut comes first: the bar's application-wide key gives way while
    // that window is active (two enabled shortcuts for one key would both be dropped).
    void YieldShortcutsTo(QWidget* active);
    void FormShow();
    void FormClose();
    // The one end of every command started from the menu or a tool page: the editor window is
    // activated and its text has the keyboard (unless the program is closing or has no editor).
    void ReturnToText();
    void OpenFirstMenu();
    void TitleMenus();
    void Command(const std::string& id);
    void OpenRecent(int index);
    // Opens the file as it declares its character set; false when nothing was opened. Every
    // refusal is said: a file that is no text is opened only when the user agrees, a folder, a
    // missing or unreadable file or a device gets the reader's message.
    bool OpenDocument(const std::string& name);
    // Open of a named file for the menu and the libraries; the recent files and the Dokument
    // menu follow.
    bool OpenNamedFile(const std::string& name);
    bool SaveDocument(bool askForName);
    // Before a save over the document's own file: true when the file is as it was read or last
    // saved (a moved time alone is taken into the state), or the user agrees to write over
    // another program's change or to make a removed file again.
    bool DiskAllowsSave(const std::string& name, EditFileState& state);
    // After a failed save: when the writer put the old bytes back at a new time, that time is
    // kept, so the next look at the file sees no change by another program.
    void KeepStampOfRestoredFile(const std::string& name, EditFileState state);
    // A short notice in the bar's status line.
    void ShowNotice(const std::string& text);
    // The settings dialog, then every tool page built again.
    void RunSetup(const QString& node);

    // Handlers of the bar's own menu items (the commands' items run their command).
    void FileNewClick();
    void FileOpenClick();
    void FileSaveClick();
    void FileSaveAsClick();
    void FileExitClick();
    void FilePrintPreviewClick();
    void FilePageSetupClick();
    void FilePrintClick();
    // The current document for printing and its preview.
    PrintJob CurrentPrintJob();
    void EditUndoClick();
    void EditCutClick();
    void EditCopyClick();
    void EditPasteClick();
    void EditPasteSpecialClick();
    void EditFindClick();
    void EditFindNextClick();
    void EditReplaceClick();
    void EditGoToLineClick();
    void EditLowerCaseClick();
    void EditUpperCaseClick();
    void EditSentenceCaseClick();
    void DocumentNextSpellingErrorClick();
    void DocumentPropertiesClick();
    void InsertRepeatClick();
    void OptionsProgramClick();
    void OptionsEditorClick();
    void CustomiseClick();
    void WindowPreviewClick();
    void WindowToggleBrowserClick();
    void WindowToolBarClick();
    void WindowEditorClick();
    void WindowManagerClick();
    void WindowNextClick();
    void WindowPreviousClick();
    void WindowCloseClick();
    void WindowCloseAllClick();
    void HelpClick();
    void HelpVersionsClick();
    void ChangeCase(std::string (*change)(const std::string&));

    HostApplication& host_;
    std::string parameters_;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool menuOnActivation_ = false;
    QTabWidget* toolBar_ = nullptr;
    QMenu* organizeToolBars_ = nullptr;
    QuickTablePanel* quickTable_ = nullptr;
    QMenu* menuDokument_ = nullptr;
    QAction* mru_[4] = {};
    struct KeyedItem {
        QAction* action;
        QKeySequence key;
    };
    QList<KeyedItem> keyed_;
    THelpWindow* help_ = nullptr;
    QAction* printItem_ = nullptr;
    QAction* printPreviewItem_ = nullptr;
    PluginsIO* plugins_ = nullptr;
    DialogLibraryPreload dialogLibraries_;
};
