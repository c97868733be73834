// Times the editor engine on a large document: a generated HTML file of about 20 MB (Polish
// text, styles, scripts, ordinary line lengths) and, with --long-line, the same text on one
// line. Prints the figures; the targets are the open (highlighted, idle) under 1 s and each call
// under 50 ms. Then keys in the painted window with the caret where the edit is (end, start,
// middle): typing, Ctrl+End, undo and redo, each key with the repaint it causes, in CPU time
// of the window's thread (the journal's writer thread is not in it), and the memory.
//
//   edytor_benchmark [--long-line | --line-length N] [--megabytes N]
// (--line-length: the one-line text broken after the first tag end past every N bytes)

#include "edytor.h"

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <time.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>

namespace {

std::string MakeDocument(std::size_t bytes, bool oneLine) {
    const std::string lineBreak = oneLine ? std::string(" ") : std::string("\r\n");
    const std::string block =
        Win1250FromUtf8(
            "<div class=\"akapit\" id=\"a1\"><p align=\"left\">Zażółć gęślą jaźń, "
            "<b>pchnąć</b> w tę łódź jeża lub ośm skrzyń fig.</p></div>") +
        lineBreak + "<style>p.x { color: #102030; margin: 0 2px; }</style>" + lineBreak +
        "<script>function f(a) { return a * 2 + \"tekst\"; }</script>" + lineBreak +
        Win1250FromUtf8("<table border=1><tr><td>Łódź</td><td>Kraków</td></tr></table>") +
        lineBreak + "<!-- komentarz -->" + lineBreak;
    std::string text = "<html><head><title>Test</title></head><body>" + lineBreak;
    text.reserve(bytes + block.size());
    while (text.size() < bytes) text += block;
    text += "</body></html>" + lineBreak;
    return text;
}

std::string BreakLines(const std::string& text, std::size_t length) {
    std::string broken;
    broken.reserve(text.size() + text.size() / length * 2 + 2);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('>', std::min(text.size(), start + length));
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        broken.append(text, start, next - start);
        broken += "\r\n";
        start = next;
    }
    return broken;
}

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs the events already waiting, then returns.
void RunPendingEvents() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

QsciScintillaBase* CurrentComponent() {
    QWidget* window = ExportEditor();
    if (!window) return nullptr;
    for (QsciScintillaBase* editor : window->findChildren<QsciScintillaBase*>())
        if (editor->isVisible()) return editor;
    return nullptr;
}

// Resident memory of the process in MB.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Peak resident memory of the process in MB.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double ThreadCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A key pressed and released on the component, then the repaint it asks for: CPU ms.
double Key(QsciScintillaBase* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString()) {
    const double start = ThreadCpuMilliseconds();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(editor, &release);
    RunPendingEvents();
    editor->viewport()->repaint();
    RunPendingEvents();
    return ThreadCpuMilliseconds() - start;
}

// Runs events until the component's styling in idle time stops moving; its CPU ms.
double SettleStyling(QsciScintillaBase* editor) {
    const double start = ThreadCpuMilliseconds();
    long styled = -1;
    for (int quiet = 0, round = 0; quiet < 3 && round < 2000; ++round) {
        RunPendingEvents();
        const long now = editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        quiet = now == styled ? quiet + 1 : 0;
        styled = now;
    }
    return ThreadCpuMilliseconds() - start;
}

// The application, timing each step of the editor's styling between events: its timer's
// events, CPU ms.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    double longestStylingStep = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        const bool step = event->type() == QEvent::Timer &&
                          receiver->objectName() == QLatin1String("BackgroundStylingStep");
        const double start = step ? ThreadCpuMilliseconds() : 0;
        const bool done = QApplication::notify(receiver, event);
        if (step) longestStylingStep = std::max(longestStylingStep, ThreadCpuMilliseconds() - start);
        return done;
    }
};

// Lets the program run, waiting between events, until the whole text is styled (the styling
// it does in small steps between events); the CPU ms it took.
double WaitForWholeStyling(QsciScintillaBase* editor) {
    const double start = ThreadCpuMilliseconds();
    QElapsedTimer wall;
    wall.start();
    while (editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) <
               editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) &&
           wall.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return ThreadCpuMilliseconds() - start;
}

// Lets the program run for the time, waiting between events; the CPU ms it used.
double RunFor(int milliseconds) {
    const double start = ThreadCpuMilliseconds();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return ThreadCpuMilliseconds() - start;
}

// The caret put at the byte and shown, painted, styled as far as the screen needs, the idle
// styling done.
void PlaceCaret(QsciScintillaBase* editor, long byte) {
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(byte));
    RunPendingEvents();
    editor->viewport()->repaint();
    SettleStyling(editor);
}

void ReportCpu(const char* what, double ms, double target) {
    std::printf("%-48s %9.1f ms CPU (target %4.0f ms: %s)\n", what, ms, target,
                ms <= target ? "met" : "MISSED");
}

// Typing in the painted window at the place, median and worst of several keys.
void TypeAt(QsciScintillaBase* editor, const char* where, long byte) {
    PlaceCaret(editor, byte);
    std::vector<double> times;
    for (int k = 0; k < 9; ++k) times.push_back(Key(editor, Qt::Key_A, Qt::NoModifier, "a"));
    for (int k = 0; k < 3; ++k) times.push_back(Key(editor, Qt::Key_Backspace));
    std::sort(times.begin(), times.end());
    const std::string label = std::string("key typed ") + where + " (median)";
    ReportCpu(label.c_str(), times[times.size() / 2], 16);
    const std::string worst = std::string("key typed ") + where + " (worst)";
    ReportCpu(worst.c_str(), times.back(), 16);
}

void Report(const char* what, double ms, double target) {
    std::printf("%-48s %9.1f ms   (target %4.0f ms: %s)\n", what, ms, target,
                ms < target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    bool oneLine = false;
    std::size_t lineLength = 0;
    std::size_t megabytes = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--long-line") == 0)
            oneLine = true;
        else if (std::strcmp(argv[i], "--line-length") == 0 && i + 1 < argc)
            lineLength = static_cast<std::size_t>(std::stoul(argv[++i]));
        else if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc)
            megabytes = static_cast<std::size_t>(std::stoul(argv[++i]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    PlatformScope platform;

    const std::string text =
        lineLength > 0 ? BreakLines(MakeDocument(megabytes * 1024 * 1024, true), lineLength)
                       : MakeDocument(megabytes * 1024 * 1024, oneLine);
    const std::string path = TempFolder() + "edytor_benchmark.html";
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::printf("document: %zu bytes, %s\n\n", text.size(),
                lineLength > 0 ? "long lines" : oneLine ? "one line" : "lines of ordinary length");

    HostApplication host;
    host.title = QStringLiteral("Ketra II");
    ExecuteEditor(&host);
    RunPendingEvents();

    const double memoryBefore = ResidentMegabytes();
    QElapsedTimer timer;
    timer.start();
    if (!OpenEditFile(path)) {
        std::fprintf(stderr, "the file could not be opened\n");
        return 1;
    }
    const double opened = Milliseconds(timer);
    // Painted: the visible lines laid out and styled.
    QsciScintillaBase* editor = CurrentComponent();
    if (!editor) {
        std::fprintf(stderr, "no editing component\n");
        return 1;
    }
    ExportEditor()->grab();
    const double painted = Milliseconds(timer);
    // Idle: what the component does in idle time is done when the styled end stops moving.
    long styled = -1;
    for (int round = 0; round < 1000; ++round) {
        RunPendingEvents();
        const long now = editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        if (now == styled) break;
        styled = now;
    }
    const double idle = Milliseconds(timer);

    Report("OpenEditFile", opened, 1000);
    Report("open + first paint (visible text highlighted)", painted, 1000);
    Report("open + painted + idle", idle, 1000);
    std::printf("%-48s %9ld bytes styled\n", "  styled when idle", styled);
    std::printf("%-48s %9.1f MB\n\n", "  memory taken by the open document",
                ResidentMegabytes() - memoryBefore);

    timer.restart();
    const std::string back = GetText();
    Report("GetText (whole document)", Milliseconds(timer), 50);
    if (back != text) std::printf("  GetText differs from the file!\n");

    const int end = static_cast<int>(text.size());
    timer.restart();
    SetSelStart(end);
    Report("SetSelStart at the end (first, index built)", Milliseconds(timer), 50);
    timer.restart();
    const int start = GetSelStart();
    Report("GetSelStart at the end", Milliseconds(timer), 50);
    if (start != end) std::printf("  GetSelStart gave %d instead of %d!\n", start, end);

    timer.restart();
    InsertHTMLTag("<b>", "</b>");
    Report("InsertHTMLTag at the end", Milliseconds(timer), 50);
    timer.restart();
    InsertHTMLTag("<b>", "</b>");
    Report("InsertHTMLTag at the end, again", Milliseconds(timer), 50);
    timer.restart();
    SetSelStart(end / 2);
    Report("SetSelStart in the middle after it", Milliseconds(timer), 50);

    SetSelStart(0);
    timer.restart();
    InsertHTMLTag("<i>", "</i>");
    Report("InsertHTMLTag at the start", Milliseconds(timer), 50);
    timer.restart();
    SetSelStart(end + 10);
    Report("SetSelStart at the end after a change at start", Milliseconds(timer), 50);
    timer.restart();
    ReplaceTextArea(end / 2, 10, "<u>x</u>");
    Report("ReplaceTextArea in the middle", Milliseconds(timer), 50);
    timer.restart();
    DoDocumentUndo();
    Report("DoDocumentUndo", Milliseconds(timer), 50);

    std::printf("\nkeys in the painted window\n");
    QWidget* window = ExportEditor();
    window->resize(1000, 800);
    window->show();
    editor->setFocus();
    RunPendingEvents();
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    PlaceCaret(editor, 0);
    // The document is coloured in small steps between events once it is open; a key waits at
    // most for the step that is running.
    app.longestStylingStep = 0;
    const double wholeStyling = WaitForWholeStyling(editor);
    std::printf("%-48s %9.1f ms CPU\n", "styling the whole text between events", wholeStyling);
    ReportCpu("  its longest step (a key waits for it)", app.longestStylingStep, 16);
    // The key itself, then the styling the component does in idle time to colour what it shows.
    ReportCpu("Ctrl+End from the start, first", Key(editor, Qt::Key_End, Qt::ControlModifier), 50);
    std::printf("%-48s %9.1f ms CPU\n", "  then styling in idle time", SettleStyling(editor));
    ReportCpu("Ctrl+Home", Key(editor, Qt::Key_Home, Qt::ControlModifier), 50);
    ReportCpu("Ctrl+End again", Key(editor, Qt::Key_End, Qt::ControlModifier), 50);
    SettleStyling(editor);
    ReportCpu("Left at the end", Key(editor, Qt::Key_Left), 16);
    TypeAt(editor, "at the end", length);
    TypeAt(editor, "at the start", 0);
    TypeAt(editor, "in the middle", length / 2);
    // An edit at the start, then to the end and back through undo and redo.
    PlaceCaret(editor, 0);
    Key(editor, Qt::Key_X, Qt::NoModifier, "x");
    ReportCpu("Ctrl+End after an edit at the start", Key(editor, Qt::Key_End, Qt::ControlModifier),
              50);
    std::printf("%-48s %9.1f ms CPU\n", "  then styling in idle time", SettleStyling(editor));
    ReportCpu("undo at the end (edit at the start)", Key(editor, Qt::Key_Z, Qt::ControlModifier),
              50);
    PlaceCaret(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    ReportCpu("redo at the end (edit at the start)", Key(editor, Qt::Key_Y, Qt::ControlModifier),
              50);
    PlaceCaret(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    Key(editor, Qt::Key_X, Qt::NoModifier, "x");
    ReportCpu("undo of an edit at the end", Key(editor, Qt::Key_Z, Qt::ControlModifier), 50);
    ReportCpu("redo of it", Key(editor, Qt::Key_Y, Qt::ControlModifier), 50);
    std::printf("%-48s %9.1f MB\n", "memory in use now", ResidentMegabytes());
    std::printf("%-48s %9.1f MB\n", "peak memory", PeakMegabytes());

    // A second copy opened and sent to its end at once, before the styling between events
    // has reached the end.
    const std::string copy = TempFolder() + "edytor_benchmark_copy.html";
    {
        std::ofstream out(copy, std::ios::binary);
        out << text;
    }
    if (OpenEditFile(copy)) {
        QsciScintillaBase* second = CurrentComponent();
        if (second) {
            second->setFocus();
            RunPendingEvents();
            second->viewport()->repaint();
            RunPendingEvents();
            ReportCpu("Ctrl+End at once after opening",
                      Key(second, Qt::Key_End, Qt::ControlModifier), 50);
            // The view is lexed on its own; the text before it in small steps after.
            std::printf("%-48s %9.1f ms CPU\n", "  then all that runs in the next 3 s", RunFor(3000));
        }
        SetModifiedFlagTo(false);
    }

    SetModifiedFlagTo(false);
    // The files go once their documents are closed: an open file deleted on disk is asked about.
    UnloadEditor();
    ::unlink(copy.c_str());
    ::unlink(path.c_str());
    return 0;
}
