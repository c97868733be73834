#include "shell/TMain.h"

#include "FloatDialogs.h"
#include "commands/CommandDispatcher.h"
#include "commands/CommandTable.h"
#include "common/FreedMemory.h"
#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TextUtils.h"
#include "common/WriterLeftovers.h"
#include "edytor.h"

#include <tuple>
#include <utility>
#include "manager.h"
#include "platform/Encoding.h"
#include "platform/FileDialogCall.h"
#include "platform/HostApplication.h"
#include "platform/MenuLetters.h"
#include "plugins/PluginsIO.h"
#include "printing/PrintJob.h"
#include "settings/BrowserPage.h"
#include "settings/TSetup.h"
#include "shell/BrowserPreview.h"
#include "shell/DialogPlacement.h"
#include "shell/DocumentText.h"
#include "shell/EncodingOnSave.h"
#include "shell/HelpWindow.h"
#include "shell/NewDoc1.h"
#include "shell/NewToolbarPages.h"
#include "shell/PrintingLibrary.h"
#include "shell/QuickTablePanel.h"
#include "shell/TProperties.h"
#include "shell/TRecovery.h"
#include "shell/VersionViewer1.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolPage.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <vector>

// The tag dialog library is linked at load time through this one call (it does nothing).
extern "C" void initTagDialogsLibrary();

namespace {

constexpr int kToolBarLeft = 148;
constexpr int kNoticeMs = 20000;
constexpr int kDialogPreloadMs = 300;
const char* const kToolBarsNode = "Paski narzędziowe";

// A new document has a bare name such as "nowy.html"; only a name with a folder is a file.
bool HasFolder(const std::string& name) {
    return name.find_first_of("/\\") != std::string::npos;
}

// Makes a relative name absolute against the working directory, so that names from the dialog, the
// engine and another start can be compared as plain text. Symbolic links are not resolved.
std::string AbsoluteName(const std::string& name) {
    return ToUtf8Path(QFileInfo(FromUtf8Path(name)).absoluteFilePath());
}

// A whole number as typed into the input box: digits with an optional sign, spaces around
// allowed. False for anything else.
bool WholeNumber(const std::string& text, int& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string number = text.substr(first, last - first + 1);
    // Index of the first digit: 1 after a sign, so a lone "-" is refused by the size test below.
    std::size_t digits = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (digits == number.size()) return false;
    for (std::size_t i = digits; i < number.size(); ++i)
        if (number[i] < '0' || number[i] > '9') return false;
    // strtol reports an overflow through errno and does not reset it on success, so an old ERANGE
    // has to be cleared first. The int limits are tested as well because long can be wider:
    // "2147483648" is refused, and value then keeps what it held.
    errno = 0;
    const long parsed = std::strtol(number.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

QString MenuCaption(const QString& path) {
    // A single & in a menu text marks the next letter as its access key and is not drawn.
    // "R&D.html" has to become "R&&D.html" to be shown in full.
    QString caption = path;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

TMain::TMain(HostApplication& host, std::string parameters, QWidget* parent)
    : QMainWindow(parent), host_(host), parameters_(std::move(parameters)) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromUtf8(kProductCaption));
    host_.mainWindow = this;
    host_.title = QString::fromUtf8(kProductCaption);
    host_.helpFile = FromUtf8Path(ProgramPath("/Resources/help/Vezerav.html"));

    runCommand = [this](const std::string& id) { ExecuteCommand(id, host_); };
    toolbarFolder = ToolbarFolder();
    systemFolder = ProgramPath("/System");
    pluginFolder = ProgramFolder();
    executeSetup = [this](const QString& node) {
        SetupPaths paths = DefaultSetupPaths();
        paths.toolbarFolder = toolbarFolder;
        return ExecuteSetupDialog(this, node, paths);
    };
    // The engine's "Tak" for an unsaved document closes it through this save.
    host_.saveCurrentDocument = [this] { return Save(); };
    host_.openDocument = [this](const std::string& name) { return OpenNamedFile(name); };
    launchBrowser = [](const BrowserLaunch& launch) { return LaunchBrowser(launch); };

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(client);

    auto* topRule = new QFrame(client);
    topRule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    topRule->setGeometry(0, 0, 4000, 2);
    auto* sideRule = new QFrame(client);
    sideRule->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    // Between the fixed buttons and the tool pages.
    sideRule->setGeometry(kToolBarLeft - 4, 2, 2, 62);

    toolBar_ = new QTabWidget(client);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setTabPosition(QTabWidget::South);
    toolBar_->setDocumentMode(true);
    toolBar_->setGeometry(kToolBarLeft, 1, 400, 60);
    toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);

    organizeToolBars_ = new QMenu(this);
    organizeToolBars_->setObjectName(QStringLiteral("OrganizeToolBars"));
    QAction* customise = organizeToolBars_->addAction(QStringLiteral("&Dostosuj..."));
    customise->setObjectName(QStringLiteral("ToolBarsCustomise"));
    connect(customise, &QAction::triggered, this, [this] {
        CustomiseClick();
        ReturnToText();
    });
    organizeToolBars_->addSeparator();
    organizeToolBars_->addAction(QStringLiteral("&Anuluj"))
        ->setObjectName(QStringLiteral("ToolBarsCancel"));
    connect(toolBar_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { organizeToolBars_->popup(toolBar_->mapToGlobal(pos)); });

    quickTable_ = new QuickTablePanel(this);
    connect(quickTable_, &QuickTablePanel::TableInserted, this, [this] { ReturnToText(); });

    BuildMenus();
    GiveMenuLetters(menuBar());
    BuildButtons(client);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);

    // Dialogs owned by the bar open over the editor window, not over the strip at the top.
    qApp->installEventFilter(new DialogPlacement(this, &ExportEditor, this));

    // The engine opens and closes documents on its own; the bar follows at once.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateDocumentMenu(); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        QWidget* active = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (window && top->windowHandle() == window) active = top;
        YieldShortcutsTo(active);
        // Another window took the keyboard meanwhile: F10's menu is not wanted any more.
        if (window && active != this) menuOnActivation_ = false;
    });
}

TMain::~TMain() {
    // The focus moves while the child widgets are destroyed, after this class is gone.
    disconnect(qApp, nullptr, this, nullptr);
    // A bar that goes without being closed still lets go of what it started: the engine keeps
    // the host only while it is loaded.
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    if (host_.mainWindow == this) {
        host_.mainWindow = nullptr;
        host_.saveCurrentDocument = nullptr;
        host_.openDocument = nullptr;
        host_.openTableWizard = nullptr;
    }
}

QAction* TMain::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                        const char* name, std::function<void()> run, AfterItem after) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Pressed in an edit window as well as here; the engine's own bindings come first there.
        action->setShortcutContext(Qt::ApplicationShortcut);
        keyed_.append({action, shortcut});
    }
    connect(action, &QAction::triggered, this, [this, run = std::move(run), after] {
        run();
        if (after == AfterItem::TextFocus) ReturnToText();
    });
    return action;
}

namespace {

// The items of one menu of the bar, the bar's own and the commands' (CommandTable.h), each put
// in at its place: in the order of the places, a new hundred after a separator.
class PlacedItems {
public:
    void Add(int order, std::function<void(QMenu*)> add) {
        items_.push_back({order, std::move(add)});
    }
    void Fill(QMenu* menu) {
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
        int group = -1;
        for (const Item& item : items_) {
            if (group >= 0 && item.order / 100 != group) menu->addSeparator();
            group = item.order / 100;
            item.add(menu);
        }
    }

private:
    struct Item {
        int order;
        std::function<void(QMenu*)> add;
    };
    std::vector<Item> items_;
};

}  // namespace

void TMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    std::map<MenuName, PlacedItems> placed;
    // One of the bar's own items: its place, text, key, name and handler.
    auto own = [this, &placed](MenuName menu, int order, const char* caption,
                               const QKeySequence& key, const char* name, void (TMain::*handler)(),
                               AfterItem after = AfterItem::TextFocus) {
        placed[menu].Add(order, [=](QMenu* into) {
            AddItem(
                into, QString::fromUtf8(caption), key, name,
                [this, handler] { (this->*handler)(); }, after);
        });
    };

    own(MenuName::Plik, 110, "Nowy...", QKeySequence(Qt::CTRL | Qt::Key_N), "FileNew",
        &TMain::FileNewClick);
    own(MenuName::Plik, 120, "Otwórz...", QKeySequence(Qt::CTRL | Qt::Key_O), "FileOpen",
        &TMain::FileOpenClick);
    own(MenuName::Plik, 130, "Zapisz", QKeySequence(Qt::CTRL | Qt::Key_S), "FileSave",
        &TMain::FileSaveClick);
    own(MenuName::Plik, 140, "Zapisz jako...", {}, "FileSaveAs", &TMain::FileSaveAsClick);
    own(MenuName::Plik, 210, "Podgląd wydruku...", {}, "FilePrintPreview",
        &TMain::FilePrintPreviewClick);
    own(MenuName::Plik, 220, "Ustawienia strony...", {}, "FilePageSetup",
        &TMain::FilePageSetupClick);
    own(MenuName::Plik, 230, "Drukuj...", {}, "FilePrint", &TMain::FilePrintClick);
    placed[MenuName::Plik].Add(310, [this](QMenu* file) {
        for (int i = 0; i < 4; ++i) {
            mru_[i] = file->addAction(QString());
            mru_[i]->setObjectName(QStringLiteral("MRU%1").arg(i + 1));
            mru_[i]->setVisible(false);
            mru_[i]->setProperty(kNoMenuLetter, true);
            connect(mru_[i], &QAction::triggered, this, [this, i] {
                OpenRecent(i);
                ReturnToText();
            });
        }
    });
    own(MenuName::Plik, 410, "Zakończ", {}, "FileExit", &TMain::FileExitClick,
        AfterItem::OwnWindow);

    own(MenuName::Edycja, 110, "&Cofnij", QKeySequence(Qt::CTRL | Qt::Key_Z), "EditUndo",
        &TMain::EditUndoClick);
    own(MenuName::Edycja, 210, "Wyt&nij", QKeySequence(Qt::CTRL | Qt::Key_X), "EditCut",
        &TMain::EditCutClick);
    own(MenuName::Edycja, 220, "&Kopiuj", QKeySequence(Qt::CTRL | Qt::Key_C), "EditCopy",
        &TMain::EditCopyClick);
    own(MenuName::Edycja, 230, "&Wklej", QKeySequence(Qt::CTRL | Qt::Key_V), "EditPaste",
        &TMain::EditPasteClick);
    own(MenuName::Edycja, 240, "Wklej specjalne...", QKeySequence(Qt::CTRL | Qt::Key_E),
        "EditPasteSpecial", &TMain::EditPasteSpecialClick);
    own(MenuName::Edycja, 310, "&Znajdź...", {}, "EditFind", &TMain::EditFindClick,
        AfterItem::OwnWindow);
    own(MenuName::Edycja, 320, "Znajdź następny", QKeySequence(Qt::Key_F3), "EditFindNext",
        &TMain::EditFindNextClick);
    own(MenuName::Edycja, 330, "Za&mień...", {}, "EditReplace", &TMain::EditReplaceClick,
        AfterItem::OwnWindow);
    // Work on the whole site belongs to the editor window, where its results are listed.
    placed[MenuName::Edycja].Add(410, [this](QMenu* edit) {
        edit->addAction(QStringLiteral("Szukaj w p&likach..."), this,
                        [] { ExecuteSiteSearch(std::string(), false); })
            ->setObjectName(QStringLiteral("EditSiteSearch"));
        edit->addAction(QStringLiteral("Zamień w plikac&h..."), this,
                        [] { ExecuteSiteSearch(std::string(), true); })
            ->setObjectName(QStringLiteral("EditSiteReplace"));
        edit->addAction(QStringLiteral("Sp&rawdź odnośniki..."), this,
                        [] { ExecuteLinkCheck(std::string()); })
            ->setObjectName(QStringLiteral("EditLinkCheck"));
    });
    own(MenuName::Edycja, 510, "&Idź do linii...", {}, "EditGoToLine", &TMain::EditGoToLineClick);
    placed[MenuName::Edycja].Add(520, [this](QMenu* edit) {
        QMenu* letterCase = edit->addMenu(QStringLiteral("Zmień wielkość liter"));
        letterCase->setObjectName(QStringLiteral("MenuCase"));
        AddItem(letterCase, QStringLiteral("na małe"), {}, "CaseLower",
                [this] { EditLowerCaseClick(); });
        AddItem(letterCase, QStringLiteral("NA WIELKIE"), {}, "CaseUpper",
                [this] { EditUpperCaseClick(); });
        AddItem(letterCase, QStringLiteral("Jak w zdaniu"), {}, "CaseSentence",
                [this] { EditSentenceCaseClick(); });
    });

    own(MenuName::Dokument, 230, "Następny błąd pisowni", QKeySequence(Qt::Key_F7),
        "DocumentNextSpellingError", &TMain::DocumentNextSpellingErrorClick);
    own(MenuName::Dokument, 310, "Właściwości...", {}, "DocumentProperties",
        &TMain::DocumentPropertiesClick);

    own(MenuName::Wstaw, 110, "Ponów wstawienie", QKeySequence(Qt::Key_F8), "InsertRepeat",
        &TMain::InsertRepeatClick);

    own(MenuName::Opcje, 110, "Opcje programu...", {}, "OptionsProgram",
        &TMain::OptionsProgramClick);
    own(MenuName::Opcje, 120, "Opcje edytora...", {}, "OptionsEditor", &TMain::OptionsEditorClick);

    own(MenuName::Okno, 110, "Pokaż okno podglądu", QKeySequence(Qt::SHIFT | Qt::Key_F5),
        "WindowPreview", &TMain::WindowPreviewClick);
    own(MenuName::Okno, 120, "Przełącz edytor / podgląd", QKeySequence(Qt::Key_F5),
        "WindowToggleBrowser", &TMain::WindowToggleBrowserClick);
    own(MenuName::Okno, 210, "Pokaż pasek narzędzi", QKeySequence(Qt::Key_F9), "WindowToolBar",
        &TMain::WindowToolBarClick, AfterItem::OwnWindow);
    own(MenuName::Okno, 220, "Pokaż okno edycji", QKeySequence(Qt::Key_F11), "WindowEditor",
        &TMain::WindowEditorClick);
    own(MenuName::Okno, 230, "Pokaż menadżera zasobów ", QKeySequence(Qt::Key_F12), "WindowManager",
        &TMain::WindowManagerClick, AfterItem::OwnWindow);
    own(MenuName::Okno, 310, "Następne", QKeySequence(Qt::Key_F6), "WindowNext",
        &TMain::WindowNextClick);
    own(MenuName::Okno, 320, "Poprzednie", QKeySequence(Qt::CTRL | Qt::Key_F6), "WindowPrevious",
        &TMain::WindowPreviousClick);
    own(MenuName::Okno, 410, "Zamknij", QKeySequence(Qt::CTRL | Qt::Key_F4), "WindowClose",
        &TMain::WindowCloseClick);
    own(MenuName::Okno, 420, "Zamknij wszystkie", {}, "WindowCloseAll",
        &TMain::WindowCloseAllClick);

    own(MenuName::Pomoc, 110, "Pomoc", QKeySequence(Qt::Key_F1), "HelpTopics", &TMain::HelpClick,
        AfterItem::OwnWindow);
    own(MenuName::Pomoc, 120, "Wersje...", {}, "HelpVersions", &TMain::HelpVersionsClick);

    // The commands' items, where the command table puts them.
    for (const CommandEntry* entry = CommandsBegin(); entry != CommandsEnd(); ++entry) {
        const MenuPlace& place = entry->menu;
        if (place.menu == MenuName::None) continue;
        placed[place.menu].Add(place.order, [this, entry](QMenu* into) {
            const std::string id = entry->id;
            AddItem(
                into, QString::fromUtf8(entry->menu.text),
                QKeySequence::fromString(QString::fromLatin1(entry->menu.key),
                                         QKeySequence::PortableText),
                entry->menu.name, [this, id] { Command(id); },
                CommandOpensToolWindow(id) ? AfterItem::OwnWindow : AfterItem::TextFocus);
        });
    }

    const struct {
        MenuName menu;
        const char* caption;
        const char* name;
    } menus[] = {{MenuName::Plik, "&Plik", "MenuPlik"},
                 {MenuName::Edycja, "&Edycja", "MenuEdycja"},
                 {MenuName::Dokument, "&Dokument", "MenuDokument"},
                 {MenuName::Wstaw, "&Wstaw", "MenuWstaw"},
                 {MenuName::Opcje, "&Opcje", "MenuOpcje"},
                 {MenuName::Okno, "O&kno", "MenuOkno"},
                 {MenuName::Pomoc, "Po&moc", "MenuPomoc"}};
    for (const auto& m : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        placed[m.menu].Fill(menu);
        if (m.menu == MenuName::Plik)
            connect(menu, &QMenu::aboutToShow, this, &TMain::RefreshRecentMenu);
        if (m.menu == MenuName::Dokument) {
            menuDokument_ = menu;
            menu->menuAction()->setVisible(false);
        }
    }
    printItem_ = findChild<QAction*>(QStringLiteral("FilePrint"));
    printPreviewItem_ = findChild<QAction*>(QStringLiteral("FilePrintPreview"));

    // F10 from any window of the program opens the bar's first menu; the arrows go on from it.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("OpenMenuBar"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    menuKey->setShortcutContext(Qt::ApplicationShortcut);
    connect(menuKey, &QAction::triggered, this, &TMain::OpenFirstMenu);
    addAction(menuKey);
    TitleMenus();
}

// The button has no action of its own. A click triggers the menu item, and the button follows the
// item's enabled state, so the two cannot act or grey out differently. The item must not be null,
// as it is used without a test.
QToolButton* TMain::AddButton(QWidget* client, int x, int y, const QString& icon,
                              const QString& hint, QAction* same) {
    auto* button = new QToolButton(client);
    button->setObjectName(same->objectName() + QStringLiteral("Button"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.xpm").arg(icon)));
    button->setIconSize(QSize(20, 20));
    button->setGeometry(x, y, 25, 25);
    if (!hint.isEmpty()) button->setToolTip(hint);
    // The changed signal tells only of later changes, so the state at creation is copied once
    // here.
    button->setEnabled(same->isEnabled());
    // Naming the button as the context ends the connection when the button is destroyed; the
    // captured pointer is not used after that.
    connect(same, &QAction::changed, button,
            [button, same] { button->setEnabled(same->isEnabled()); });
    connect(button, &QToolButton::clicked, same, &QAction::trigger);
    return button;
}

// Two rows, at y 6 and y 36. The first three buttons of a row stand 3 pixels apart: 0 + 25 = 25,
// and the next starts at 28. The fourth begins a second group after a wider gap of 88 - 81 = 7
// pixels.
void TMain::BuildButtons(QWidget* client) {
    // The names must match those given in BuildMenus exactly; an unknown name gives a null action,
    // which AddButton cannot take.
    auto action = [this](const char* name) {
        return findChild<QAction*>(QString::fromLatin1(name));
    };
    AddButton(client, 0, 6, QStringLiteral("new"), QStringLiteral("nowy dokument"),
              action("FileNew"));
    AddButton(client, 28, 6, QStringLiteral("open"), QStringLiteral("Otwórz dokument"),
              action("FileOpen"));
    AddButton(client, 56, 6, QStringLiteral("save"), QStringLiteral("Zapisz dokument"),
              action("FileSave"));
    AddButton(client, 88, 6, QStringLiteral("print"), QStringLiteral("Drukuj"),
              action("FilePrint"));
    AddButton(client, 116, 6, QStringLiteral("preview"), QString(), action("WindowPreview"));
    AddButton(client, 0, 36, QStringLiteral("copy"), QStringLiteral("Kopiuj do schowka"),
              action("EditCopy"));
    AddButton(client, 28, 36, QStringLiteral("cut"), QStringLiteral("Wytnij"), action("EditCut"));
    AddButton(client, 56, 36, QStringLiteral("paste"), QStringLiteral("Wstaw ze schowka"),
              action("EditPaste"));
    AddButton(client, 88, 36, QStringLiteral("find"), QStringLiteral("Szukaj tekstu"),
              action("EditFind"));
    AddButton(client, 116, 36, QStringLiteral("replace"), QStringLiteral("Zastąp tekst"),
              action("EditReplace"));
}

// --- Window -------------------------------------------------------------------------------------

void TMain::PlaceAtTop() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The area without desktop panels, where the platform reports them, so the bar starts below a
    // panel at the top edge.
    const QRect area = screen->availableGeometry();
    // The user cannot make it any other size: minimum and maximum are the same.
    setFixedSize(area.width(), kBarHeight);
    move(area.topLeft());
}

// Qt treats a key held by two active shortcuts as ambiguous and triggers neither action. The bar
// therefore drops the keys that the active window uses itself and takes them back when another
// window becomes active. If an edit window binds F3, the bar's item has an empty shortcut
// meanwhile, while item.key still holds F3 for the way back.
void TMain::YieldShortcutsTo(QWidget* active) {
    QList<QKeySequence> taken;
    // Nothing is yielded to the bar itself or when no window is active: taken stays empty and the
    // stored keys are set again.
    if (active && active != this && !isAncestorOf(active)) {
        QList<QAction*> actions = active->findChildren<QAction*>();
        // An action can be attached to a window without being its child, so both lists are needed.
        // One found twice does not change the lookup.
        actions += active->actions();
        for (const QAction* action : actions)
            if (action->isEnabled() && action->shortcutContext() != Qt::ApplicationShortcut)
                taken += action->shortcuts();
    }
    for (const KeyedItem& item : keyed_) {
        const QKeySequence wanted = taken.contains(item.key) ? QKeySequence() : item.key;
        if (item.action->shortcut() != wanted) item.action->setShortcut(wanted);
    }
}

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window gets a show event again when it is shown after being hidden; the engine and the
    // plug-ins must be started just once.
    if (shownOnce_) return;
    shownOnce_ = true;
    setWindowTitle(QString::fromUtf8(kProductCaption));
    PlaceAtTop();
    // The bar has a fixed size, so it must be placed again when the resolution or the desktop
    // panels change.
    if (QScreen* screen = this->screen())
        connect(screen, &QScreen::availableGeometryChanged, this, &TMain::PlaceAtTop);
    // The rest once the bar is on the screen, so the editor can place itself below it.
    QTimer::singleShot(0, this, &TMain::FormShow);
}

void TMain::FormShow() {
    ExecuteMenager(&host_);
    ExecuteEditor(&host_);
    initTagDialogsLibrary();
    // Unsaved work of a copy that ended without closing comes back before anything new.
    const int restored = TRecovery::Offer(this);
    if (parameters_.empty()) {
        // The documents of the last session, unless the start names files.
        const int reopened = RestoreEditorSession();
        if (restored == 0 && reopened == 0) NewEditFile();
    } else {
        (void)OpenDocument(parameters_);  // a file that cannot be read is reported
    }
    // The manager was made before there was a document: it starts in the document's folder.
    ShowMenagerDocumentFolder();
    FocusEditor();
    repaint();
    RefreshRecentMenu();
    UpdateDocumentMenu();
    // A first start takes the shipped order of the pages.
    (void)SeedStoredPageOrder(toolbarFolder + "/" + kShippedPageOrderName);
    BuildToolPages();
    PluginsIO::EditorCalls editor;
    editor.hasEditWindow = [] { return ISEditor(); };
    editor.newDocument = [] { NewEditFile(); };
    editor.insertTag = [](const std::string& start, const std::string& end) {
        InsertHTMLTag(start, end);
    };
    editor.focusEditor = [] { FocusEditor(); };
    // Qt's state after such a crash does not allow an ordinary end; the documents are asked
    // for (and saved) first.
    editor.endAfterCrash = [] {
        if (CloseAllWindows()) std::_Exit(EXIT_FAILURE);
    };
    plugins_ = new PluginsIO(menuBar(), &host_, std::move(editor), this);
    plugins_->LoadPlugins(pluginFolder);
    // F2 on a table offers the table wizard when it is installed.
    for (const PluginsIO::Entry& entry : plugins_->Plugins())
        if (entry.item && SameText(QFileInfo(QString::fromStdString(entry.path)).fileName().toStdString(), "tablewizard.plg")) {
            QPointer<QAction> item = entry.item;
            host_.openTableWizard = [this, item] {
                if (item) plugins_->RunPlugin(item);
            };
        }
    // The plug-ins' menus and items get theirs beside the bar's own.
    GiveMenuLetters(menuBar());
    TitleMenus();
    // Once the start is painted and the program waits for the user, the dialogs' code is
    // brought in, so the first dialog comes up as fast as the next ones.
    dialogLibraries_.Schedule(this, systemFolder, kDialogPreloadMs);
}

void TMain::BuildToolPages() {
    ToolPageHooks hooks;
    hooks.run = [this](const std::string& command) {
        Command(command);
        if (!CommandOpensToolWindow(command)) ReturnToText();
    };
    // The quick table button opens its panel at a press anywhere on it, arrow included.
    hooks.attachQuickTable = [this](QToolButton* button) { button->installEventFilter(this); };
    hooks.customise = [this](const QPoint& at) { organizeToolBars_->popup(at); };
    FillToolPages(toolBar_, toolbarFolder, hooks);
}

// This class installs the filter on a tool button only through attachQuickTable, so any tool
// button seen here is taken for a quick table button. Another kind of button must not get this
// filter, or a left press on it would open the table panel.
bool TMain::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        quickTable_->Popup(button->mapToGlobal(QPoint(0, button->height())));
        return true;
    }
    // The button never saw the left press, so the release and the double click are kept from it
    // too; it emits no click of its own beside the panel.
    if (button && (event->type() == QEvent::MouseButtonRelease ||
                   event->type() == QEvent::MouseButtonDblClick))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && menuOnActivation_ && isActiveWindow())
        OpenFirstMenu();
}

// A repaint is one more occasion to catch up with documents that the engine opened or closed
// without passing through the handlers here.
void TMain::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    RefreshRecentMenu();
    UpdateDocumentMenu();
}

void TMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (closing_) return;
    const QWidget* client = centralWidget();
    const int clientWidth = client ? client->width() : width();
    // The tool pages are in no layout, so their width is set by hand. A client area 1920 wide
    // gives 1920 - 148 - 2 = 1770; one narrower than 150 would give a negative width, which is
    // raised to 0.
    toolBar_->setGeometry(kToolBarLeft, 1, std::max(0, clientWidth - kToolBarLeft - 2), 60);
}

void TMain::closeEvent(QCloseEvent* event) {
    // Kept before the documents go; a cancelled close keeps nothing from it but the file.
    if (!closing_) (void)SaveEditorSession();
    if (!closing_ && !CloseAllWindows()) {
        UpdateDocumentMenu();
        event->ignore();
        return;
    }
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    event->accept();
    emit Closed();
}

// Callers set closing_ first, so this runs once for a window, from the close event or else from
// the destructor while the child widgets still exist. The bar's own windows and the tag dialogs go
// first, then the manager, and the editor engine last.
void TMain::FormClose() {
    if (help_) help_->close();
    quickTable_->hide();
    DestroyColorDialog();
    DestroySpecialCharDialog();
    UnloadMenager();
    UnloadEditor();
}

void TMain::ReturnToText() {
    // The engine does nothing without an edit window.
    if (!closing_) FocusEditor();
}

void TMain::TitleMenus() {
    // Menus carry their caption as a title, so the window system (and tests) can tell them.
    for (QAction* top : menuBar()->actions())
        if (QMenu* menu = top->menu()) menu->setWindowTitle(WithoutMenuLetter(top->text()));
}

void TMain::OpenFirstMenu() {
    if (isMinimized()) showNormal();
    raise();
    // The menu opens once the bar is active: opened before, Esc would hand the keyboard back to
    // the window that had it when the activation comes late.
    if (!isActiveWindow()) {
        menuOnActivation_ = true;
        activateWindow();
        return;
    }
    menuOnActivation_ = false;
    for (QAction* top : menuBar()->actions())
        if (top->isVisible() && top->isEnabled() && top->menu()) {
            menuBar()->setActiveAction(top);
            return;
        }
}

void TMain::Command(const std::string& id) {
    if (runCommand) runCommand(id);
}

// --- Recently used documents and the "Dokument" menu ---------------------------------------------

void TMain::RefreshRecentMenu() {
    const SettingsKey* settings = Settings();
    for (int i = 0; i < 4; ++i) {
        const std::string path =
            ReadFamilyText(settings, setting::kRecentDocuments, std::to_string(i + 1));
        const QString file = FromUtf8Path(path);
        mru_[i]->setData(file);
        mru_[i]->setText(MenuCaption(file));
        mru_[i]->setVisible(!path.empty());
    }
}

void TMain::OpenRecent(int index) {
    const QString file = mru_[index]->data().toString();
    if (file.isEmpty()) return;
    (void)OpenDocument(ToUtf8Path(file));  // a file that cannot be read is reported
    RefreshRecentMenu();
    UpdateDocumentMenu();
}

void TMain::UpdateDocumentMenu() {
    // From the moment closing begins the engine may be unloaded, so it is no longer asked for its
    // state.
    if (closing_) return;
    const bool editor = ISEditor();
    menuDokument_->menuAction()->setVisible(editor);
    // Printing needs a document; the page setup does not.
    printItem_->setEnabled(editor);
    printPreviewItem_->setEnabled(editor);
}

// --- A later start ------------------------------------------------------------------------------

void TMain::HandedFile(const std::string& name) {
    if (name.empty() || closing_) return;
    // The other start has ended: this copy says why a file cannot be opened, and the text
    // has the keyboard again once the message is gone.
    if (!OpenDocument(AbsoluteName(name))) {
        FocusEditor();
        return;
    }
    RefreshRecentMenu();
    UpdateDocumentMenu();
    if (isMinimized()) showNormal();
    raise();
    if (QWidget* editor = ExportEditor()) {
        if (editor->isMinimized()) editor->showNormal();
        editor->raise();
        editor->activateWindow();
    } else {
        activateWindow();
    }
    FocusEditor();
}

// --- Opening and saving -------------------------------------------------------------------------

bool TMain::OpenDocument(const std::string& name) {
    const std::string path = AbsoluteName(name);
    // A file that is open already shows its tab: two tabs of one file would lose edits.
    if (ShowEditFile(path)) return true;
    const FileStamp stamp = StampOfFile(path);
    std::string notice;
    {
        DocumentFile document = ReadDocumentFile(path);
        // A picture or an archive opens only when the user wants it; its bytes stay as they are.
        if (document.notText &&
            AskYesNo("Plik \"" + path + "\" nie wygląda na plik tekstowy. Otworzyć go mimo to?") ==
                kAnswerYes)
            document = ReadDocumentFile(path, NonText::AsWindows1250);
        if (!document.read) {
            if (!document.failure.empty())
                Messages().ShowMessage(document.failure, MessageKind::Error);
            return false;
        }
        RemoveDeadWriterLeftovers(path);
        const EditFileState state = FileStateOf(document, stamp);
        if (!OpenEditDocumentTaking(path, document.unicode, state)) return false;
        notice = document.notice;
    }
    // The text read is in the engine now: what held it goes back to the system.
    ReturnFreedMemory();
    if (!notice.empty()) ShowNotice(notice);
    return true;
}

bool TMain::Save() {
    return SaveDocument(false);
}
bool TMain::SaveAs() {
    return SaveDocument(true);
}

bool TMain::SaveDocument(bool askForName) {
    if (!ISEditor()) return false;
    std::string name = askForName ? std::string() : GetCurrentFileName();
    if (!HasFolder(name)) name.clear();
    if (name.empty()) {
        // Save as offers the document's own name and folder.
        if (!CallFilesDialog(systemFolder, "SaveDocumentDialog", &host_, name,
                             GetCurrentFileName()) ||
            name.empty())
            return false;
    }
    // Two tabs of one file would overwrite each other's work.
    if (AbsoluteName(name) != AbsoluteName(GetCurrentFileName()) && IsFileOpenElsewhere(name)) {
        Messages().ShowMessage("Plik \"" + name +
                                   "\" jest otwarty w innej karcie. Zamknij tamtą kartę albo "
                                   "zapisz dokument pod inną nazwą.",
                               MessageKind::Warning);
        return false;
    }
    EditFileState state = GetEditFileState();
    const bool sameFile = AbsoluteName(name) == AbsoluteName(GetCurrentFileName());
    // Another program may have written or removed the file since it was read or saved here.
    if (sameFile && !DiskAllowsSave(name, state)) return false;
    const EncodingSettlement settled = SettleEncodingBeforeSave(name, state);
    if (!settled.proceed) {
        SetEditFileState(state);
        return false;
    }
    try {
        // The file gets the encoding decided when it was read (or the one its declaration now
        // names); the edit window keeps its own text.
        const DocumentBytes out =
            DocumentFileBytes(GetEditedUnicode(), {state.charset, state.bom, state.kept},
                              state.declared, GetDocumentLineBreak(), state.finalLineBreak, name);
        if (!WriteFileBytes(name, out.bytes)) {
            // Reported by the writer; the old file and the document as they were. The writer
            // may have put the old bytes back at a new time: that is no change by another
            // program.
            if (sameFile) KeepStampOfRestoredFile(name, state);
            return false;
        }
        ChangeEditedFileName(name);
        SetModifiedFlagTo(false);
        const FileStamp saved = StampOfFile(name);
        state.charset = out.encoding.charset;
        state.bom = out.encoding.bom;
        state.kept = out.encoding.kept;
        state.declared = out.declared;
        state.modifiedNs = saved.modifiedNs;
        state.size = saved.size;
        state.contentHash = HashOfBytes(out.bytes);
        SetEditFileState(state);
        if (!settled.notice.empty()) ShowEditorNotice(settled.notice);
    } catch (const std::exception&) {
        Messages().ShowMessage("Błąd zapisu do pliku \"" + GetCurrentFileName() + "\"",
                               MessageKind::Error);
        return false;
    }
    RefreshRecentMenu();
    return true;
}

namespace {

FileStamp KeptStamp(const EditFileState& state) {
    FileStamp kept;
    kept.modifiedNs = state.modifiedNs;
    kept.size = state.size;
    kept.hash = state.contentHash;
    return kept;
}

}  // namespace

bool TMain::DiskAllowsSave(const std::string& name, EditFileState& state) {
    if (state.size < 0) return true;  // never read from or written to a file
    FileStamp now;
    switch (CompareWithFile(name, KeptStamp(state), &now)) {
        case DiskChange::None:
            return true;
        case DiskChange::TimeOnly:
            state.modifiedNs = now.modifiedNs;
            return true;
        case DiskChange::Gone:
            return AskYesNo("Plik \"" + name +
                            "\" został usunięty z dysku. Zapisać go ponownie?") == kAnswerYes;
        case DiskChange::Changed:
            break;
    }
    return AskYesNo("Plik \"" + name +
                    "\" został zmieniony na dysku przez inny program. Zapisać go mimo to, "
                    "zastępując tamte zmiany?") == kAnswerYes;
}

void TMain::KeepStampOfRestoredFile(const std::string& name, EditFileState state) {
    FileStamp now;
    if (CompareWithFile(name, KeptStamp(state), &now) != DiskChange::TimeOnly) return;
    state.modifiedNs = now.modifiedNs;
    SetEditFileState(state);
}

void TMain::ShowNotice(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text), kNoticeMs);
}

// --- Menu "Plik" --------------------------------------------------------------------------------

void TMain::FileNewClick() {
    ExecuteNewDocumentDialog(host_);
    RefreshRecentMenu();
    UpdateDocumentMenu();
}

void TMain::FileOpenClick() {
    std::string name;
    // Starts in the current document's folder: the next page is mostly beside it.
    if (!CallFilesDialog(systemFolder, "ViewOpenDocument", &host_, name,
                         ISEditor() ? GetCurrentFileName() : std::string()) ||
        name.empty())
        return;
    (void)OpenNamedFile(name);
}

bool TMain::OpenNamedFile(const std::string& name) {
    if (!OpenDocument(name)) return false;  // the user was told why, or declined
    RefreshRecentMenu();
    UpdateDocumentMenu();
    return true;
}

void TMain::FileSaveClick() {
    (void)Save();
}
void TMain::FileSaveAsClick() {
    (void)SaveAs();
}

void TMain::FileExitClick() {
    close();
}

// --- Menu "Edycja" ------------------------------------------------------------------------------

void TMain::EditUndoClick() {
    DoDocumentUndo();
}

void TMain::EditCutClick() {
    CutToClipBoard();
}

void TMain::EditCopyClick() {
    CopyToClipBoard();
}

void TMain::EditPasteClick() {
    PasteFromClipBoard();
}

void TMain::EditPasteSpecialClick() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard can offer an image and text at once. Both commands then run, the image first;
    // with neither, nothing happens.
    const bool image = data && data->hasImage();
    const bool text = data && data->hasText();
    if (image) Command("command_pasteimagefromclipboard");
    if (text) Command("command_pastetextfromclipboard");
}

void TMain::EditFindClick() {
    ExecuteFindFirst();
}
void TMain::EditFindNextClick() {
    ExecuteFindNext();
}
void TMain::EditReplaceClick() {
    ExecuteReplace();
}

void TMain::EditGoToLineClick() {
    std::string value = "1";
    const std::string prompt = "&Podaj numer linii (maks. " + std::to_string(GetLinesCount()) + ")";
    if (!Messages().InputQuery("Skocz do linii", prompt, value)) return;
    int line = 0;
    if (!WholeNumber(value, line)) return;
    // The engine counts lines from 0.
    JumpToLine(line - 1);
}

void TMain::ChangeCase(std::string (*change)(const std::string&)) {
    if (!ISEditor()) return;
    const std::string text = GetSelText();
    if (!text.empty()) SetSelText(change(text));
}

void TMain::EditLowerCaseClick() {
    ChangeCase(&LowerCase);
}
void TMain::EditUpperCaseClick() {
    ChangeCase(&UpperCase);
}
void TMain::EditSentenceCaseClick() {
    ChangeCase(&CapitalizeFirst);
}

// --- Menu "Dokument" ----------------------------------------------------------------------------

void TMain::DocumentNextSpellingErrorClick() {
    ReturnToText();  // the editor first: the next error is shown in its text
    NextSpellingError();
}

void TMain::DocumentPropertiesClick() {
    // A document never saved has a bare name, not a file.
    const QFileInfo file(FromUtf8Path(GetCurrentFileName()));
    // Requiring an absolute name keeps a bare "nowy.html" from being matched by chance with a file
    // of that name in the working directory.
    if (!file.isAbsolute() || !file.isFile()) return;
    TProperties dialog(file.filePath(), this);
    dialog.exec();
}

// --- Menu "Wstaw" -------------------------------------------------------------------------------

void TMain::InsertRepeatClick() {
    ReInsertHtmlTag();
}

// --- Menu "Opcje" -------------------------------------------------------------------------------

void TMain::OptionsProgramClick() {
    RunSetup(QString());
}

void TMain::CustomiseClick() {
    RunSetup(QString::fromUtf8(kToolBarsNode));
}

void TMain::RunSetup(const QString& node) {
    const std::vector<std::string> before = ListToolbarFiles(toolbarFolder);
    if (executeSetup)
        (void)executeSetup(node);  // OK and Cancel alike: every change is stored already
    if (!AddNewToolbarsToOrder(toolbarFolder, before))
        Messages().ShowMessage(ToolbarResultMessage(ToolbarResult::WriteError), MessageKind::Error);
    BuildToolPages();
    // A key binding made in the dialog works at once; typing goes on in the text.
    if (ExportEditor()) UpdateEditorSetings();
}

void TMain::OptionsEditorClick() {
    if (!ExportEditor()) return;
    ExecuteEditorSetup(&host_);
    UpdateEditorSetings();
}

// --- Menu "Okno" --------------------------------------------------------------------------------

void TMain::WindowPreviewClick() {
    const std::string file = SaveTemporary();
    if (file.empty()) return;
    const std::string browser = ReadSetting(setting::kBrowserDefaultLocation);
    const BrowserLaunch launch = PlanBrowserPreview(file, browser, TempFolder());
    if (launchBrowser && !launchBrowser(launch))
        Messages().ShowMessage("Nie można uruchomić przeglądarki \"" +
                                   BrowserLocationCaption(browser).toStdString() + "\".",
                               MessageKind::Warning);
}

void TMain::WindowToggleBrowserClick() {
    ToggleBrowser();
}

void TMain::WindowToolBarClick() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void TMain::WindowEditorClick() {
    if (!ExportEditor()) ExecuteEditor(&host_);
    if (QWidget* editor = ExportEditor()) {
        if (editor->isMinimized()) editor->showNormal();
    }
}

void TMain::WindowManagerClick() {
    // An existing manager window is only brought to the front; the start below is for when there
    // is none.
    if (QWidget* manager = ExportMenager()) {
        if (manager->isMinimized()) manager->showNormal();
        manager->raise();
        manager->activateWindow();
        return;
    }
    ExecuteMenager(&host_);
}

void TMain::WindowNextClick() {
    NextEditWindow();
}
void TMain::WindowPreviousClick() {
    PrevEditWindow();
}

void TMain::WindowCloseClick() {
    (void)CloseCurrentWindow();  // the engine asks about unsaved changes itself
    // After the last document has gone this hides the "Dokument" menu and disables the printing
    // items.
    UpdateDocumentMenu();
}

void TMain::WindowCloseAllClick() {
    (void)CloseAllWindows();
    UpdateDocumentMenu();
}

// --- Printing -----------------------------------------------------------------------------------

PrintJob TMain::CurrentPrintJob() {
    PrintJob job;
    job.fileName = GetCurrentFileName();
    job.text = [] { return GetEditedUnicode(); };
    job.showHelp = [this](const QString& topic) { ShowHelpTopic(topic); };
    job.confirm = confirmPrint;
    return job;
}

void TMain::FilePrintPreviewClick() {
    if (ISEditor()) PrintingLibrary::Preview(this, CurrentPrintJob());
}

void TMain::FilePageSetupClick() {
    PrintingLibrary::PageSetup(this, [this](const QString& topic) { ShowHelpTopic(topic); });
}

void TMain::FilePrintClick() {
    if (ISEditor()) PrintingLibrary::Print(this, CurrentPrintJob());
}

// --- Menu "Pomoc" -------------------------------------------------------------------------------

void TMain::HelpClick() {
    ShowHelpTopic(QStringLiteral("program_about"));
}

void TMain::HelpVersionsClick() {
    ExecuteVersionViewer(this);
}

void TMain::ShowHelpTopic(const QString& topic) {
    if (!help_) {
        help_ = new THelpWindow(this);
        // Closed, the window hands the keyboard to whichever window the window manager picks
        // (the bar, when help came from its menu): the text takes it, unless a dialog is up.
        connect(help_, &THelpWindow::closed, this, [this] {
            if (!QApplication::activeModalWidget()) ReturnToText();
        });
    }
    if (!help_->ShowTopic(host_.helpFile, topic)) {
        Messages().ShowMessage(
            "Nie można otworzyć pliku pomocy \"" + ToUtf8Path(host_.helpFile) + "\".",
            MessageKind::Error);
        // No help window took the keyboard: it goes back where the command came from.
        if (!QApplication::activeModalWidget()) ReturnToText();
    }
}
