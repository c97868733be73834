// The cost of telling screen readers at the end of a large text (about 20 MB of ordinary lines
// with Polish letters and characters outside the BMP): Ctrl+End, Ctrl+Home, typing, Backspace
// and undo in the painted editing component, each key with its repaint, in CPU time of the
// window's thread; with accessibility off, on (events counted, nothing else done), off again,
// after a first round that warms the component up (styling, layout caches).
//
//   accessible_benchmark [--megabytes N]

#include "SourceEditor.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <time.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long eventsHeard = 0;

void CountEvent(QAccessibleEvent*) {
    ++eventsHeard;
}

double CpuNow() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Drain() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// One key and the repaint it asks for: CPU ms.
double Press(TSourceEditor& editor, int key, Qt::KeyboardModifiers modifiers,
             const QString& text = {}) {
    const double start = CpuNow();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QApplication::sendEvent(&editor, &event);
    }
    Drain();
    editor.viewport()->repaint();
    Drain();
    return CpuNow() - start;
}

struct Figures {
    double end = 0, home = 0, endAgain = 0, typeMedian = 0, typeWorst = 0, backspace = 0, undo = 0;
};

Figures Measure(TSourceEditor& editor) {
    Figures figures;
    figures.end = Press(editor, Qt::Key_End, Qt::ControlModifier);
    figures.home = Press(editor, Qt::Key_Home, Qt::ControlModifier);
    figures.endAgain = Press(editor, Qt::Key_End, Qt::ControlModifier);
    std::vector<double> keys;
    const QString letters = QStringLiteral("zażółć😀");
    for (int k = 0; k < 9; ++k) {
        const QString letter = letters.mid(k % 6, 1);
        keys.push_back(Press(editor, Qt::Key_unknown, Qt::NoModifier, letter));
    }
    std::sort(keys.begin(), keys.end());
    figures.typeMedian = keys[keys.size() / 2];
    figures.typeWorst = keys.back();
    figures.backspace = Press(editor, Qt::Key_Backspace, Qt::NoModifier);
    figures.undo = Press(editor, Qt::Key_Z, Qt::ControlModifier);
    return figures;
}

void Print(const char* what, const Figures& f) {
    std::printf(
        "%-10s Ctrl+End %7.1f  Ctrl+Home %6.1f  Ctrl+End again %6.1f  key median %6.1f"
        "  worst %6.1f  Backspace %6.1f  undo %6.1f  (ms CPU)\n",
        what, f.end, f.home, f.endAgain, f.typeMedian, f.typeWorst, f.backspace, f.undo);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    int megabytes = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::max(1, std::atoi(argv[i + 1]));

    const QString line =
        QStringLiteral("<p class=\"a\">Zażółć gęślą jaźń 😀 pchnąć w tę łódź jeża</p>\r\n");
    QString text;
    const qsizetype lines = qsizetype(megabytes) * 1024 * 1024 / line.toUtf8().size();
    text.reserve(lines * line.size());
    for (qsizetype i = 0; i < lines; ++i) text += line;

    TSourceEditor editor;
    editor.resize(900, 700);
    editor.show();
    editor.setText(text);
    Drain();
    std::printf("%d MB, %lld lines, %lld UTF-16 units\n", megabytes, static_cast<long long>(lines),
                static_cast<long long>(text.size()));

    (void)Measure(editor);
    Print("off", Measure(editor));

    QAccessible::installUpdateHandler(CountEvent);
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    platform->setActive(true);
    if (!QAccessible::isActive()) {
        std::printf("accessibility could not be switched on\n");
        return 1;
    }
    Print("on", Measure(editor));
    std::printf("events told while on: %ld\n", eventsHeard);
    platform->setActive(false);
    Print("off again", Measure(editor));
    return 0;
}
