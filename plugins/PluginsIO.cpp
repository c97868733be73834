#include "plugins/PluginsIO.h"

#include "platform/MenuLetters.h"

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/LibraryLoader.h"
#include "platform/MenuLetters.h"
#include "platform/PluginSkipList.h"
#include "plugins/KetraPlugin.h"
#include "plugins/PluginCallGuard.h"
#include "plugins/PluginLoadRecord.h"
#include "plugins/PluginRecords.h"
#include "plugins/PluginSearch.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>

namespace {

// A new top-level menu goes in front of the fifth one, "Opcje".
constexpr int kNewMenuIndex = 4;

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The host fills the buffer with zeros and reads at most the 255 characters the length byte
// can announce.
std::string ReadCaption(KetraCaptionProc proc) {
    unsigned char buffer[KETRA_CAPTION_SIZE] = {};
    proc(buffer);
    return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
}

// The last of the menus whose stored caption, lower-cased, is the caption lower-cased.
QMenu* FindMenu(const QList<QAction*>& actions, const std::string& caption) {
    QMenu* found = nullptr;
    for (QAction* action : actions)
        // The caption as shown: the bar gives its menus Alt letters the plug-in cannot know.
        if (action->menu() && SameText(ToWin1250(WithoutMenuLetter(action->text())),
                                       ToWin1250(WithoutMenuLetter(FromWin1250(caption)))))
            found = action->menu();
    return found;
}

QWidgetList TopLevelWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance())
               ? QApplication::topLevelWidgets()
               : QWidgetList();
}

// Windows a crashed plug-in left on the screen; their code is abandoned, so they are hidden.
void HideLeftWindows(const QWidgetList& before) {
    for (QWidget* window : TopLevelWindows())
        if (!before.contains(window) && window->isVisible()) window->hide();
}

}  // namespace

PluginsIO::PluginsIO(QMenuBar* menu, HostApplication* host, EditorCalls calls, QObject* parent)
    : QObject(parent), menu_(menu), host_(host), calls_(std::move(calls)) {}

void PluginsIO::LoadPlugins(const std::string& folder) {
    plugins_.clear();
    PluginLoadRecord record(loadRecordPath_.empty() ? PluginLoadRecord().Path() : loadRecordPath_);
    const std::string crashed = record.TakeCrashedLoad();
    if (!crashed.empty()) {
        (void)SkipPlugin(crashed);
        Messages().ShowMessage("Wtyczka \"" + FileName(crashed) +
                                   "\" spowodowała awarię programu przy wczytywaniu i została "
                                   "pominięta. Można ją wczytać ponownie: Opcje, „Opcje "
                                   "programu…”, strona „Wtyczki”.",
                               MessageKind::Warning);
    }
    const std::vector<std::string> skipped = SkippedPlugins();
    for (const std::string& path : FindPluginFiles(folder)) {
        if (std::find(skipped.begin(), skipped.end(), path) != skipped.end()) continue;
        // Kept while the plug-in loads: a start that dies there leaves it for the next one.
        (void)record.Begin(path);
        Register(path);
        record.End();
    }
}

bool PluginsIO::LoadGuarded(LibraryLoader& library, const std::string& path, bool atStart) {
    bool loaded = false;
    const PluginCallResult result = GuardedPluginCall(
        [&] { loaded = static_cast<bool>(library.Load(path, LibraryLoader::Unmapping::Never)); });
    if (result.Returned()) return loaded;
    // The loader was left midway: the program may not load libraries safely any more.
    (void)SkipPlugin(path);
    const std::string what = result.outcome == PluginCallOutcome::Threw
                                 ? (result.detail.empty() ? std::string("wyjątek")
                                                          : "wyjątek \"" + result.detail + "\"")
                                 : result.detail;
    Messages().ShowMessage("Wtyczka \"" + FileName(path) + "\" spowodowała awarię programu przy " +
                               (atStart ? "wczytywaniu" : "uruchamianiu") + " (" + what +
                               ") i została pominięta. Zapisz otwarte dokumenty i uruchom "
                               "program ponownie.",
                           MessageKind::Error);
    return false;
}

void PluginsIO::Register(const std::string& path) {
    LibraryLoader library;
    if (!LoadGuarded(library, path, true)) return;  // one that does not load: skipped silently
    const auto abi = library.FindFunction<KetraPluginAbiVersionProc>("KetraPluginAbiVersion");
    const auto asPlugin = library.FindFunction<KetraInstallAsPluginProc>("InstallAsPlugin");
    const auto wantsItem = library.FindFunction<KetraISMenuShortcutProc>("ISMenuShortcut");
    const auto inMenu = library.FindFunction<KetraCaptionProc>("InstallInMenu");
    const auto inSubMenu = library.FindFunction<KetraCaptionProc>("InstallInSubSubMenu");
    const auto itemCaption = library.FindFunction<KetraCaptionProc>("InstallInMenuCaption");
    if (!asPlugin || !wantsItem || !inMenu || !itemCaption) return;

    bool answered = false;
    std::string menu, subMenu, caption;
    const bool returned = Guarded(FileName(path), [&] {
        if (abi && abi() != KETRA_PLUGIN_ABI_VERSION) return;
        if (!asPlugin() || !wantsItem()) return;
        menu = ReadCaption(inMenu);
        caption = ReadCaption(itemCaption);
        if (inSubMenu) subMenu = ReadCaption(inSubMenu);
        answered = true;
    });
    if (returned && answered && !menu.empty() && !caption.empty())
        Install(path, menu, subMenu, caption);
}

void PluginsIO::Install(const std::string& path, const std::string& menu,
                        const std::string& subMenu, const std::string& caption) {
    QMenu* parent = FindMenu(menu_->actions(), menu);
    if (!parent) {
        parent = new QMenu(FromWin1250(menu), menu_);
        const QList<QAction*> top = menu_->actions();
        menu_->insertMenu(top.size() > kNewMenuIndex ? top[kNewMenuIndex] : nullptr, parent);
    }
    if (!subMenu.empty()) {
        QMenu* child = FindMenu(parent->actions(), subMenu);
        parent = child ? child : parent->addMenu(FromWin1250(subMenu));
    }
    QAction* item = parent->addAction(FromWin1250(caption));
    connect(item, &QAction::triggered, this, [this, item] { RunPlugin(item); });
    plugins_.push_back({path, item});
}

void PluginsIO::RunPlugin(QAction* item) {
    for (const Entry& entry : plugins_)
        if (entry.item == item) {
            const std::string path = entry.path;  // the list may change while the plug-in runs
            Run(path);
            return;
        }
}

void PluginsIO::Run(const std::string& path) {
    // A plug-in whose code is still mapped would be found by its name even after its file
    // went away; a missing file does nothing, as one that no longer loads.
    if (!IsRegularFile(path)) return;
    LibraryLoader library;
    if (!LoadGuarded(library, path, false)) return;
    const std::string name = FileName(path);
    const auto abi = library.FindFunction<KetraPluginAbiVersionProc>("KetraPluginAbiVersion");
    const auto returnMode = library.FindFunction<KetraReturnModeProc>("ReturnMode");
    if (!returnMode) {
        ShowLibraryError(name);
        return;
    }
    std::int32_t mode = -1;
    if (!Guarded(name, [&] {
            if (!abi || abi() == KETRA_PLUGIN_ABI_VERSION) mode = returnMode();
        }))
        return;
    if (mode == KETRA_RETURN_NOTHING || mode == KETRA_RETURN_TAGS) {
        const auto execute = library.FindFunction<KetraExecutePluginProc>("ExecutePlugin");
        if (!execute) {
            ShowLibraryError(name);
            return;
        }
        PluginApplication application(host_);
        PluginTagData result;
        if (!Guarded(name, [&] {
                execute(mode == KETRA_RETURN_TAGS ? result.Record() : nullptr,
                        application.Record());
            }))
            return;
        // What the plug-in left to a deferred deletion goes before its library is unloaded.
        if (QCoreApplication::instance())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (mode == KETRA_RETURN_TAGS && (!result.StartTag().empty() || !result.EndTag().empty())) {
            // The user's result is not dropped for want of a document.
            if (calls_.hasEditWindow && !calls_.hasEditWindow() && calls_.newDocument)
                calls_.newDocument();
            if (calls_.insertTag) calls_.insertTag(result.StartTag(), result.EndTag());
        }
    }
    library.Unload();
    if (calls_.focusEditor) calls_.focusEditor();
}

bool PluginsIO::Guarded(const std::string& name, const std::function<void()>& call) {
    const QWidgetList windowsBefore = TopLevelWindows();
    const int loopsBefore = QThread::currentThread()->loopLevel();
    const PluginCallResult result = GuardedPluginCall(call);
    if (result.Returned()) return true;
    // One message a fault, naming the plug-in and what happened.
    if (result.outcome == PluginCallOutcome::Threw) {
        Messages().ShowMessage(
            result.detail.empty()
                ? "Wtyczka \"" + name + "\" zgłosiła nieznany błąd i została zatrzymana."
                : "Wtyczka \"" + name + "\" zgłosiła błąd: \"" + result.detail +
                      "\". Została zatrzymana.",
            MessageKind::Error);
        return false;
    }
    if (QThread::currentThread()->loopLevel() == loopsBefore) {
        // No loop of the plug-in's was cut short: its windows can go, the program goes on.
        HideLeftWindows(windowsBefore);
        Messages().ShowMessage("Wtyczka \"" + name + "\" uległa awarii (" + result.detail +
                                   ") i została zatrzymana. Zapisz otwarte dokumenty i uruchom "
                                   "program ponownie.",
                               MessageKind::Error);
        return false;
    }
    // The crash left a modal loop of the plug-in's behind, which Qt still counts on: touching
    // its windows or ending normally would run into it.
    Messages().ShowMessage("Wtyczka \"" + name + "\" uległa awarii (" + result.detail +
                               ") w swoim oknie. Program musi zostać zamknięty: za chwilę "
                               "możesz zapisać zmienione dokumenty.",
                           MessageKind::Error);
    if (calls_.endAfterCrash) calls_.endAfterCrash();
    return false;
}
