// Start of the program: a later start hands its parameters to the running copy and ends;
// otherwise the bar window opens and runs until it is closed.

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "platform/HiddenWindowPictures.h"
#include "platform/WindowBackgroundFill.h"
#include "shell/CommandLine.h"
#include "shell/InstanceChannel.h"
#include "shell/ProgramHost.h"
#include "shell/StopSignals.h"
#include "shell/TMain.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // Over the file size limit a write is to fail, not end the program with its documents.
    std::signal(SIGXFSZ, SIG_IGN);
    // No Qt::AA_ShareOpenGLContexts: it makes the graphics context (and the software renderer)
    // at start; the preview library sets up the web engine's when the first preview opens.
    // Qt sees only what comes before "--": a document named like one of its options stays ours.
    const int dashes = QtArgumentCount(argc, argv);
    int qtArgc = dashes;
    QApplication application(qtArgc, argv);
    QApplication::setOrganizationName(QStringLiteral("orma"));
    QApplication::setApplicationName(QStringLiteral("Ketra2000"));
    // No display name: Qt would add it to every window's title ("x - Ketra II — Ketra II …").
    // The boxes take the product caption themselves.
    // The bar is the program: it ends when the bar closes, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowBackgroundFill::Install();
    HiddenWindowPictures::Install();
    PlatformScope platform;

    // Qt has taken its own options out of its part of argv by now.
    const std::string parameters = DocumentParameters(qtArgc, argv, argc, argv, dashes);
    InstanceChannel channel;
    if (channel.Start(AbsoluteParameter(parameters)) == InstanceChannel::Role::HandedOver) return 0;

    TMain window(ProgramHost(), parameters);
    // Queued: opening may ask a question, and the channel's socket must not wait inside it (a
    // second hand-over during the question would end the first socket under its own call).
    QObject::connect(&channel, &InstanceChannel::Received, &window, &TMain::HandedFile,
                     Qt::QueuedConnection);
    QObject::connect(&window, &TMain::Closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    CloseOnStopSignals(window);
    window.show();
    return application.exec();
}
