#include "platform/Platform.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SettingsStore.h"

#include <QApplication>

#include <memory>

namespace {

struct PlatformState {
    int count = 0;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<QtMessageBoxes> boxes;
    SettingsKey* previousSettings = nullptr;
    MessageBoxes* previousBoxes = nullptr;
};

PlatformState& State() {
    static PlatformState state;
    return state;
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
    }
}

void ShutdownPlatform() {
    PlatformState& state = State();
    if (state.count == 0 || --state.count > 0) return;
    if (state.boxes) {
        InstallMessageBoxes(state.previousBoxes);
        state.boxes.reset();
    }
    InstallSettingsKey(state.previousSettings);
    state.settings.reset();
    state.previousSettings = nullptr;
    state.previousBoxes = nullptr;
}
