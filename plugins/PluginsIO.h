#pragma once
// The plug-in host of the main window: LoadPlugins finds the plug-ins below a folder and puts
// an item for each into the menu bar; RunPlugin, the click of such an item, loads the plug-in,
// runs it and inserts what it returns. Every call into a plug-in, its loading included, is
// guarded: an exception or a crash is reported in one message and the plug-in is unloaded.
// Plug-ins are loaded so that unloading keeps their code mapped (see KetraPlugin.h).

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class LibraryLoader;
class QAction;
class QMenu;
class QMenuBar;
struct HostApplication;

class PluginsIO : public QObject {
    Q_OBJECT
public:
    // What the host does with a plug-in's result; the editor engine's calls in the program.
    struct EditorCalls {
        std::function<bool()> hasEditWindow;
        std::function<void()> newDocument;
        std::function<void(const std::string& start, const std::string& end)> insertTag;
        std::function<void()> focusEditor;
        // After a plug-in crashed inside a modal loop of its own, the program cannot go on
        // safely: the user saves what they want and the program ends.
        std::function<void()> endAfterCrash;
    };
    struct Entry {
        std::string path;
        QPointer<QAction> item;
    };

    PluginsIO(QMenuBar* menu, HostApplication* host, EditorCalls calls, QObject* parent = nullptr);

    // Finds and registers every plug-in below the folder, in the order found, leaving out the
    // ones whose loading once ended the program (platform/PluginSkipList.h).
    void LoadPlugins(const std::string& folder);
    // The state file of the loading (plugins/PluginLoadRecord.h); tests set their own.
    void SetLoadRecordPath(const std::string& path) { loadRecordPath_ = path; }
    // The click of a plug-in's item.
    void RunPlugin(QAction* item);

    const std::vector<Entry>& Plugins() const { return plugins_; }

private:
    void Register(const std::string& path);
    // Loads the plug-in under the guard: a crash in its constructors is reported, and the
    // plug-in left out from then on.
    [[nodiscard]] bool LoadGuarded(LibraryLoader& library, const std::string& path, bool atStart);
    void Install(const std::string& path, const std::string& menu, const std::string& subMenu,
                 const std::string& caption);
    void Run(const std::string& path);
    // Calls into the plug-in under the guard; false (reported) when it threw or crashed.
    [[nodiscard]] bool Guarded(const std::string& name, const std::function<void()>& call);

    QMenuBar* menu_;
    HostApplication* host_;
    EditorCalls calls_;
    std::vector<Entry> plugins_;
    std::string loadRecordPath_;
};
