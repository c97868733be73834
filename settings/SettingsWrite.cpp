/*
 * Passes the result of a settings write through, telling the user when it failed.
 */
#include "settings/SettingsWrite.h"

#include "common/MessageBoxes.h"

bool CheckSettingsWritten(bool written) {
    if (!written)
        Messages().ShowMessage(
            "Nie masz uprawnień do modyfikowania tych ustawień!!\r\nBłąd zapisu na dysku...",
            MessageKind::Error);
    return written;
}
