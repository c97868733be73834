// Typing in a large document with and without the recovery journal: a key every 100 ms (a fast
// typist) for ten seconds into the middle of a generated HTML file (20 MB by default), the time
// from each key to its text painted, and how long the event loop was held up beyond its 1 ms
// tick (what a key pressed at the worst moment would wait). Twice each way, alternating, as the
// machine's load varies. Then the parts of one journal write on their own.
//
//   journal_latency_benchmark [--megabytes N] [--seconds S] [--pace MS] [--no-paint]
// --no-paint: a key's time ends when its work is done, before the repaint (which the stall
// column still shows).

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "JournalFiles.h"
#include "JournalKeeper.h"
#include "JournalRecord.h"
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

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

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
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier,
                        QString(QLatin1Char(letter)));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), Qt::NoModifier,
                          QString(QLatin1Char(letter)));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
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
    bool paint = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-paint") == 0) paint = false;
        if (i + 1 >= argc) break;
        if (std::strcmp(argv[i], "--megabytes") == 0) megabytes = std::stoul(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::stoi(argv[++i]);
        else if (std::strcmp(argv[i], "--pace") == 0) pace = std::stoi(argv[++i]);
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

    // One journal write, part by part: the copy is on the typing thread, the rest is not.
    keeper.SetEnabled(true);
    if (!OpenEditFile(path)) return 1;
    TSourceEditor* editor = CurrentDocument()->Editor();
    SetSelStart(static_cast<int>(text.size() / 2));
    SetSelText("x");  // the gap in the middle, as after typing there
    QElapsedTimer timer;
    timer.start();
    JournalRecord record;
    record.fileName = path;
    record.text = TJournalKeeper::ComponentText(editor);
    const double copy = Ms(timer.nsecsElapsed());
    timer.restart();
    const std::string bytes = EncodeJournal(record);
    const double encode = Ms(timer.nsecsElapsed());
    timer.restart();
    const bool written = WriteFileWhole(std::string(state) + "/probe.journal", bytes);
    const double write = Ms(timer.nsecsElapsed());
    std::printf("\none journal of %zu bytes:\n", bytes.size());
    std::printf("  copy of the text (typing thread)        %8.2f ms\n", copy);
    std::printf("  framing and CRC-32 (writer thread)      %8.2f ms\n", encode);
    std::printf("  write, fsync, rename (writer thread)    %8.2f ms%s\n", write,
                written ? "" : "  FAILED");
    SetModifiedFlagTo(false);
    UnloadEditor();
    std::system((std::string("rm -rf ") + state).c_str());
    return 0;
}
