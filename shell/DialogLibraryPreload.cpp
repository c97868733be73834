/*
 * Loads the dialog libraries after a delay or at once, holding those that load in one list that
 * later calls reuse.
 */
#include "shell/DialogLibraryPreload.h"

#include "commands/LibraryDialog.h"
#include "common/TextUtils.h"

#include <QObject>
#include <QTimer>

void DialogLibraryPreload::Schedule(QObject* owner, const std::string& systemFolder, int idleMs) {
    // The callback uses this object, which must therefore live as long as owner.
    QTimer::singleShot(idleMs, owner, [this, systemFolder] { (void)LoadNow(systemFolder); });
}

int DialogLibraryPreload::LoadNow(const std::string& systemFolder) {
    // One loaded library is enough to end later calls here, so failed ones are retried only when
    // none loaded.
    if (!libraries_.empty()) return static_cast<int>(libraries_.size());
    for (const char* name : {kTagDialogsLibrary, kTableDialogsLibrary, kFrameDialogsLibrary}) {
        LibraryLoader library;
        if (library.Load(WithBackslash(systemFolder) + name)) libraries_.push_back(std::move(library));
    }
    return static_cast<int>(libraries_.size());
}
