/*
 * Makes a button that, after a question, removes the user's changes to the data at one path and
 * lets the owning page read that data again through a callback.
 */
#include "settings/RestoreDefaults.h"

#include "common/MessageBoxes.h"
#include "common/UserData.h"

#include <QPushButton>

QPushButton* NewRestoreDefaultsButton(const std::string& path, const QString& what,
                                      std::function<void()> reload, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Przywróć domyś&lne"), parent);
    button->setObjectName(QStringLiteral("RestoreDefaults"));
    button->setAutoDefault(false);
    button->setToolTip(QStringLiteral("Usuwa Twoje zmiany i wraca do danych zainstalowanego "
                                      "programu"));
    // The captures are copies, since the arguments passed by reference may be gone when the button
    // is pressed. With parent as context, the connection ends when the page does, so reload cannot
    // run on a destroyed page.
    QObject::connect(button, &QPushButton::clicked, parent, [=] {
        if (!HasUserOverride(path)) {
            Messages().ShowMessage("Nie ma tu Twoich zmian: obowiązują " + what.toStdString() +
                                       " zainstalowanego programu.",
                                   MessageKind::Information);
            return;
        }
        if (Messages().AskYesNo("Przywrócić " + what.toStdString() +
                                "? Twoje zmiany zostaną usunięte.") != kAnswerYes)
            return;
        if (!RestoreShippedData(path))
            Messages().ShowMessage("Nie można usunąć Twoich zmian w \"" + WriteTarget(path) +
                                       "\".",
                                   MessageKind::Error);
        // Runs after a failed removal too, so the page shows the data as it then stands.
        reload();
    });
    return button;
}
