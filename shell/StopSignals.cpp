#include "shell/StopSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    // Only async-signal-safe work here; the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

// Closes the window from the main event loop: a modal box or a popup menu open at the signal
// is closed first, so the command that opened it finishes before anything is released.
void CloseWhenIdle(QWidget& window) {
    QWidget* blocking = QApplication::activePopupWidget();
    if (!blocking) blocking = QApplication::activeModalWidget();
    if (blocking) {
        blocking->close();
        QTimer::singleShot(100, &window, [&window] { CloseWhenIdle(window); });
        return;
    }
    window.close();
}

}  // namespace

void CloseOnStopSignals(QWidget& window) {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        CloseWhenIdle(window);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}
