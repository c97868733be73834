/*
 * Installs the settings store and the message boxes for the whole process at the first start and
 * takes them out at the last stop. One shared state holds the count, the two owned objects and the
 * pointers they displaced, which is why starts and stops must come in pairs.
 */
#include "platform/Platform.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

struct PlatformState {
    int count = 0;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<QtMessageBoxes> boxes;
    // Not owned: what was installed before, handed back at shutdown, so it must outlive the
    // platform layer.
    SettingsKey* previousSettings = nullptr;
    MessageBoxes* previousBoxes = nullptr;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// Qt's own dialogs (file, colour, print) speak the program's language, Polish.
void InstallPolishQtTexts() {
    // Once per process, not once per start: shutdown leaves the translator in place, and a later
    // start must not add another.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Numbers, dates and sizes in Qt's own dialogs are Polish whatever the system locale.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Owned by the application, since a translator must live as long as it is installed.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Polish), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void InitPlatform() {
    PlatformState& state = State();
    if (state.count++ > 0) return;
    state.settings = std::make_unique<SettingsStore>();
    state.previousSettings = InstallSettingsKey(state.settings.get());
    // Without widgets (tools, tests of the core) the standard-error boxes stay.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.boxes = std::make_unique<QtMessageBoxes>();
        state.previousBoxes = InstallMessageBoxes(state.boxes.get());
        InstallPolishQtTexts();
    }
}

void ShutdownPlatform() {
    PlatformState& state = State();
    // After two starts the first stop takes the count from 2 to 1 and returns; the second reaches
    // 0 and goes on. A stop without a start changes nothing.
    if (state.count == 0 || --state.count > 0) return;
    if (state.boxes) {
        // The old boxes go back before ours are destroyed, or the installed pointer would dangle;
        // the settings below follow the same order.
        InstallMessageBoxes(state.previousBoxes);
        state.boxes.reset();
    }
    InstallSettingsKey(state.previousSettings);
    state.settings.reset();
    state.previousSettings = nullptr;
    state.previousBoxes = nullptr;
}
