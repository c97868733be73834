/*
 * Fills SetupPaths by position, so the order follows its fields.
 */
#include "settings/SetupPaths.h"

#include "common/TextUtils.h"
#include "toolbars/ToolBarsIO.h"

SetupPaths DefaultSetupPaths() {
    return {ProgramPath(kTagDefinitionsPath), ToolbarFolder(), DefaultKeyboardFiles()};
}
