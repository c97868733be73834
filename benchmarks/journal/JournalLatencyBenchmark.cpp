// The recovery journal on a large document (a generated HTML file, 20 MB by default):
//
// 1. After one key: the CPU of the whole process (CLOCK_PROCESS_CPUTIME_ID: every thread, the
//    writer's included) and the bytes it wrote (/proc/self/io wchar: bytes given to write();
//    write_bytes: bytes sent to the disk, as the kernel counts them; and the journal file's
//    growth) from a key typed into the middle of the document until 1.5 s later, when the
//    journal (written about a second after the key) is on disk; each after the work that opening
//    started (styling in the background) is done. First for the key that makes
//    the document modified (the journal's base, the whole text, is written then), then for
//    --keys further keys one at a time (only their edits are appended); then the same without
//    the journal. CPU is split into the key's first 100 ms (its own work and paint) and the
//    rest (work started later: the journal's write about a second after the key).
// 2. Typing: a key every 100 ms (a fast typist) for ten seconds, the time from each key to its
//    text painted, and how long the event loop was held up beyond its 1 ms tick (what a key
//    pressed at the worst moment would wait). Twice each way, alternating, as the machine's
//    load varies.
//
//   journal_latency_benchmark [--megabytes N] [--keys K] [--seconds S] [--pace MS] [--no-paint]
//                             [--after-key-only]
// --no-paint: a key's time ends when its work is done, before the repaint (which the stall
// column still shows).

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "JournalKeeper.h"
#include "SourceEditor.h"
#include "edytor.h"

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// One lower-case letter typed into the widget, as a key press and release.
void TypeLetter(QWidget* editor, char letter) {
    const int key = Qt::Key_A + (letter - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(letter)));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(letter)));
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
}

std::string MakeDocument(std::size_t bytes) {
    const std::string block =
        Win1250FromUtf8("<div class=\"akapit\"><p>Zażółć gęślą jaźń, <b>pchnąć</b> w tę łódź "
                        "jeża lub ośm skrzyń fig.</p></div>\r\n"
                        "<table border=1><tr><td>Łódź</td><td>Kraków</td></tr></table>\r\n");
    std::string text = "<html><head><title>Test</title></head><body>\r\n";
    text.reserve(bytes + block.size());
    while (text.size() < bytes) text += block;
    return text + "</body></html>\r\n";
}

double Ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1,
                                    static_cast<std::size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

struct Session {
    std::vector<double> keys;  // ms from the key press to its work done
    double worstStall = 0;     // ms the loop did not come round, beyond its 1 ms tick
    std::vector<double> stalls;
};

Session Type(TSourceEditor* editor, int seconds, int pace, bool paint) {
    Session session;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = clock.nsecsElapsed();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double stall = Ms(now - lastTick) - 1.0;
        session.stalls.push_back(stall);
        session.worstStall = std::max(session.worstStall, stall);
        lastTick = now;
    });
    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    int n = 0;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        const char letter = static_cast<char>('a' + (n++ % 26));
        const qint64 start = clock.nsecsElapsed();
        TypeLetter(editor, letter);
        // Done when what the key queued (change notices, repaint) has run.
        QTimer::singleShot(0, &keys, [&, start] {
            if (paint) editor->viewport()->repaint();
            session.keys.push_back(Ms(clock.nsecsElapsed() - start));
        });
    });
    probe.start(1);
    keys.start(pace);
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return session;
}

double ProcessCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A counter of /proc/self/io ("wchar", "write_bytes").
long long IoCounter(const char* name) {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == std::string(name) + ":") return value;
    return -1;
}

long long FileSize(const std::string& path) {
    struct stat info {};
    return path.empty() || ::stat(path.c_str(), &info) != 0 ? 0 : info.st_size;
}

void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Until the work after opening (styling in the background, spell checking) is done: the CPU
// grows by less than 5 ms in half a second (60 s at most).
void WaitIdle() {
    for (int i = 0; i < 120; ++i) {
        const double before = ProcessCpuMs();
        RunFor(500);
        if (ProcessCpuMs() - before < 5) return;
    }
}

struct AfterKey {
    double keyCpuMs = 0;    // the key's own work: its first 100 ms
    double laterCpuMs = 0;  // the rest of the 1.5 s: the work the change started later
    long long wchar = 0;
    long long writeBytes = 0;
    long long journalGrowth = 0;
};

// One key into the editor, then 1.5 s of the event loop; what the process spent meanwhile.
AfterKey OneKey(TSourceEditor* editor, const std::string& journal, char letter) {
    AfterKey a;
    const double cpu = ProcessCpuMs();
    const long long wchar = IoCounter("wchar");
    const long long writeBytes = IoCounter("write_bytes");
    const long long size = FileSize(journal);
    TypeLetter(editor, letter);
    RunFor(100);
    const double keyDone = ProcessCpuMs();
    RunFor(1400);
    a.keyCpuMs = keyDone - cpu;
    a.laterCpuMs = ProcessCpuMs() - keyDone;
    a.wchar = IoCounter("wchar") - wchar;
    a.writeBytes = IoCounter("write_bytes") - writeBytes;
    a.journalGrowth = FileSize(journal) - size;
    return a;
}

void PrintAfterKey(const char* what, const AfterKey& a) {
    std::printf("  %-40s %8.2f %8.2f %8.2f %10lld %10lld %10lld\n", what, a.keyCpuMs,
                a.laterCpuMs, a.keyCpuMs + a.laterCpuMs, a.wchar, a.writeBytes,
                a.journalGrowth);
}

void RunPendingEvents() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t megabytes = 20;
    int seconds = 10;
    int pace = 100;
    int keys = 10;
    bool paint = true;
    bool afterKeyOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-paint") == 0) paint = false;
        if (std::strcmp(argv[i], "--after-key-only") == 0) afterKeyOnly = true;
        if (i + 1 >= argc) break;
        if (std::strcmp(argv[i], "--megabytes") == 0) megabytes = std::stoul(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::stoi(argv[++i]);
        else if (std::strcmp(argv[i], "--pace") == 0) pace = std::stoi(argv[++i]);
        else if (std::strcmp(argv[i], "--keys") == 0) keys = std::stoi(argv[++i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    char state[] = "/tmp/journal-benchmark-XXXXXX";
    if (!::mkdtemp(state)) return 1;
    qputenv("XDG_STATE_HOME", state);
    QApplication app(argc, argv);
    PlatformScope platform;

    const std::string text = MakeDocument(megabytes * 1024 * 1024);
    const std::string path = std::string(state) + "/duzy.html";
    std::ofstream(path, std::ios::binary) << text;
    std::printf("document: %zu bytes; a key every %d ms for %d s, into its middle\n\n",
                text.size(), pace, seconds);

    HostApplication host;
    host.title = QStringLiteral("Ketra II");
    ExecuteEditor(&host);
    TJournalKeeper& keeper = TJournalKeeper::Instance();

    // 1. After one key.
    std::printf("the 1.5 s after one key: process CPU in ms (the key's first 100 ms, the rest, "
                "all), bytes written (wchar, write_bytes, the journal's growth)\n");
    std::printf("  %-40s %8s %8s %8s %10s %10s %10s\n", "", "key", "later", "all", "wchar",
                "write_b", "journal");
    {
        keeper.SetEnabled(true);
        if (!OpenEditFile(path)) return 1;
        TSourceEditor* editor = CurrentDocument()->Editor();
        editor->setFocus();
        SetSelStart(static_cast<int>(text.size() / 2));
        WaitIdle();
        const AfterKey first = OneKey(editor, std::string(), 'a');
        keeper.Drain();
        const std::string journal = keeper.JournalOf(CurrentDocument());
        PrintAfterKey("first key (the base is written)", first);
        std::printf("  journal %s: %lld bytes\n", journal.c_str(), FileSize(journal));
        std::vector<AfterKey> with;
        WaitIdle();
        for (int k = 0; k < keys; ++k) with.push_back(OneKey(editor, journal, 'b'));
        keeper.Drain();
        std::printf("  bases written: %lu (1 expected: the first key's)\n", keeper.BasesWritten());
        SetModifiedFlagTo(false);
        Engine().window->DiscardAllDocuments();
        RunPendingEvents();

        keeper.SetEnabled(false);
        if (!OpenEditFile(path)) return 1;
        editor = CurrentDocument()->Editor();
        editor->setFocus();
        SetSelStart(static_cast<int>(text.size() / 2));
        WaitIdle();
        PrintAfterKey("first key, without the journal", OneKey(editor, std::string(), 'a'));
        WaitIdle();
        std::vector<AfterKey> without;
        for (int k = 0; k < keys; ++k) without.push_back(OneKey(editor, std::string(), 'b'));
        SetModifiedFlagTo(false);
        Engine().window->DiscardAllDocuments();
        RunPendingEvents();

        auto median = [](std::vector<AfterKey> v, auto field) {
            std::sort(v.begin(), v.end(),
                      [&](const AfterKey& a, const AfterKey& b) { return field(a) < field(b); });
            return v[v.size() / 2];
        };
        auto byCpu = [](const AfterKey& a) { return a.laterCpuMs; };
        auto worst = [](const std::vector<AfterKey>& v) {
            AfterKey w;
            for (const AfterKey& a : v) {
                w.keyCpuMs = std::max(w.keyCpuMs, a.keyCpuMs);
                w.laterCpuMs = std::max(w.laterCpuMs, a.laterCpuMs);
                w.wchar = std::max(w.wchar, a.wchar);
                w.writeBytes = std::max(w.writeBytes, a.writeBytes);
                w.journalGrowth = std::max(w.journalGrowth, a.journalGrowth);
            }
            return w;
        };
        PrintAfterKey("later key, journal: median (later CPU)", median(with, byCpu));
        PrintAfterKey("later key, journal: worst of each", worst(with));
        PrintAfterKey("later key, no journal: median", median(without, byCpu));
        PrintAfterKey("later key, no journal: worst of each", worst(without));
        std::printf("\n");
    }
    if (afterKeyOnly) {
        UnloadEditor();
        std::system((std::string("rm -rf ") + state).c_str());
        return 0;
    }

    // 2. Typing.
    std::printf("%-22s %8s %8s %8s %8s %12s\n", "", "key p50", "key p99", "key max", "stall p99",
                "stall max");
    for (const bool journal : {false, true, false, true}) {
        keeper.SetEnabled(journal);
        if (!OpenEditFile(path)) return 1;
        TSourceEditor* editor = CurrentDocument()->Editor();
        editor->setFocus();
        SetSelStart(static_cast<int>(text.size() / 2));
        for (int i = 0; i < 50; ++i) RunPendingEvents();
        const Session s = Type(editor, seconds, pace, paint);
        keeper.Drain();
        std::printf("%-22s %6.2f ms %5.2f ms %5.2f ms %6.2f ms %9.2f ms\n",
                    journal ? "with the journal" : "without the journal",
                    Percentile(s.keys, 0.5), Percentile(s.keys, 0.99),
                    *std::max_element(s.keys.begin(), s.keys.end()),
                    Percentile(s.stalls, 0.99), s.worstStall);
        SetModifiedFlagTo(false);
        Engine().window->DiscardAllDocuments();
        RunPendingEvents();
    }

    UnloadEditor();
    std::system((std::string("rm -rf ") + state).c_str());
    return 0;
}
