/*
 * Splits the preview into a plan, which starts nothing, and a launch that carries it out.
 */
#include "shell/BrowserPreview.h"

#include "platform/Encoding.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

BrowserLaunch PlanBrowserPreview(const std::string& temporaryFile, const std::string& browser,
                                 const std::string& workingFolder) {
    BrowserLaunch launch;
    launch.workingFolder = FromUtf8Path(workingFolder);
    if (browser == "SYSTEM") {
        launch.systemHandler = true;
        launch.arguments << FromUtf8Path(temporaryFile);
        return launch;
    }
    launch.program = FromUtf8Path(browser);
    launch.arguments << QStringLiteral("file://") + FromUtf8Path(temporaryFile);
    return launch;
}

bool LaunchBrowser(const BrowserLaunch& launch) {
    if (launch.systemHandler)
        return !launch.arguments.isEmpty() &&
               QDesktopServices::openUrl(QUrl::fromLocalFile(launch.arguments.front()));
    if (launch.program.isEmpty()) return false;
    // Detached, the browser outlives this program; true means only that it started, not that it
    // showed the page.
    return QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder);
}
