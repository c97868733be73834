/*
 * Lets the user pick one existing style sheet in a modal Qt dialog, converting the path from UTF-8
 * to Qt's string on the way in and back on the way out.
 */
#include "commands/StyleSheetDialog.h"

#include "platform/Encoding.h"
#include "platform/HostApplication.h"

#include <QFileDialog>
#include <QStringList>

std::string ChooseStyleSheet(HostApplication& host, const std::string& folder) {
    QFileDialog dialog(host.mainWindow, QStringLiteral("Zewnętrzny arkusz stylów"),
                       FromUtf8Path(folder));
    dialog.setObjectName(QStringLiteral("ExternalStyleSheetDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Arkusze stylów (*.css)"), QStringLiteral("Wszystkie pliki (*)")});
    if (dialog.exec() != QDialog::Accepted) return std::string();
    // ExistingFile mode yields a single name; the empty check keeps first() off an empty list.
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : ToUtf8Path(files.first());
}
