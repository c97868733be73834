// Times the checking of pages in the editor window (offscreen or on a display):
// - validation: a generated page of about 1 MB with problems, from "Sprawdź poprawność" to the
//   problem list filled and painted (target 300 ms), wall-clock time;
// - the dictionaries loaded in the background at start;
// - spell checking: a generated page of about 20 MB of Polish and English text, from opening it
//   (dictionaries loaded before) to its lines on screen painted with their marks (target
//   100 ms), wall-clock time; then the check of the rest between events: its longest step and
//   the whole, in CPU time of the window's thread; then keys typed in the middle of the page
//   while that check goes on, each key with its repaint and the check's steps until the next
//   key, in CPU time (target 16 ms a key).
//
//   pagecheck_benchmark [--validation-megabytes N] [--spelling-megabytes N]

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "PageValidation.h"
#include "ProblemList.h"
#include "SourceEditor.h"
#include "SpellChecking.h"
#include "SpellService.h"
#include "TidyValidation.h"
#include "edytor.h"

#include "platform/HostApplication.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void RunPendingEvents() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void Report(const char* what, double ms, double target, const char* unit = "ms") {
    if (target > 0)
        std::printf("%-58s %9.1f %s (target %4.0f ms: %s)\n", what, ms, unit, target,
                    ms <= target ? "met" : "MISSED");
    else
        std::printf("%-58s %9.1f %s\n", what, ms, unit);
}

// A page of blocks each with problems (unclosed element, missing alt, duplicate id, unknown
// attribute) or, with clean, valid blocks and one missing alt in a hundred.
std::string ValidationPage(std::size_t bytes, bool clean) {
    const std::string faulty =
        "<div class=\"akapit\"><p>Zażółć gęślą <b>jaźń</p>\n<img src=\"obraz.png\">\n"
        "<p id=\"x\" kolor=\"zielony\">Łódź, Kraków</p>\n<table><tr><td>komórka</td></tr>"
        "</table></div>\n";
    const std::string valid =
        "<div class=\"akapit\"><p>Zażółć gęślą <b>jaźń</b></p>\n<img src=\"obraz.png\" "
        "alt=\"Obraz\">\n<p class=\"x\">Łódź, Kraków</p>\n<table><tr><td>komórka</td></tr>"
        "</table></div>\n";
    int n = 0;
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Próba</title>\n</head>\n<body>\n";
    while (page.size() < bytes) {
        page += !clean ? faulty : ++n % 100 == 0 ? "<img src=\"x.png\">\n" : valid;
    }
    return page + "</body>\n</html>\n";
}

std::string SpellingPage(std::size_t bytes) {
    const std::string block =
        "<div class=\"akapit\"><p title=\"Opis akapitu\">Zażółć gęślą jaźń, pchnąć w tę łódź "
        "jeża lub ośm skrzyń fig. Błendy ortograficzne zdażają się każdemu.</p>\r\n"
        "<p lang=\"en\">The quick brown fox jumps over the lazzy dog.</p>\r\n"
        "<img src=\"obrazek.png\" alt=\"Zdjęcie katedry\">\r\n"
        "<style>p.x { color: #102030; margin: 0 2px; }</style>\r\n"
        "<script>function f(a) { return a * 2 + \"tekst\"; }</script>\r\n"
        "<!-- komentarz z błendem --></div>\r\n";
    std::string page =
        "<!DOCTYPE html>\r\n<html lang=\"pl\"><head><meta charset=\"utf-8\"><title>Test</title>"
        "</head><body>\r\n";
    while (page.size() < bytes) page += block;
    return page + "</body></html>\r\n";
}

TSourceEditor* CurrentSourceEditor() {
    auto* window = qobject_cast<TEditorWindow*>(ExportEditor());
    TEditDocument* document = window ? window->CurrentDocument() : nullptr;
    return document ? document->Editor() : nullptr;
}

int MarkedOnScreen(TSourceEditor* editor) {
    const long first = editor->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long shown = editor->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const long from = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, first);
    const long to = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, first + shown);
    int marked = 0;
    for (long at = from; at < to;) {
        const long end =
            editor->SendScintilla(QsciScintilla::SCI_INDICATOREND, SpellChecking::kIndicator, at);
        if (editor->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, SpellChecking::kIndicator,
                                  at) != 0)
            ++marked;
        if (end <= at) break;
        at = end;
    }
    return marked;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t validationBytes = 1 << 20;
    std::size_t spellingBytes = 20u << 20;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--validation-megabytes") == 0)
            validationBytes = static_cast<std::size_t>(std::atof(argv[++i]) * (1 << 20));
        else if (std::strcmp(argv[i], "--spelling-megabytes") == 0)
            spellingBytes = static_cast<std::size_t>(std::atof(argv[++i]) * (1 << 20));
    }
    QApplication app(argc, argv);
    InitPlatform();
    HostApplication host;
    host.title = QStringLiteral("Ketra II");
    ExecuteEditor(&host);
    auto* window = qobject_cast<TEditorWindow*>(ExportEditor());
    window->resize(1200, 800);
    window->show();
    RunPendingEvents();
    EditFileState state;
    state.charset = "utf-8";
    {
        QElapsedTimer loading;
        loading.start();
        SpellService::Instance().WaitUntilReady();
        Report("dictionaries (Polish, English) loaded off the window's thread", Ms(loading), 0);
    }

    // --- Validation --------------------------------------------------------------------------
    for (const bool clean : {true, false}) {
        const std::string page = ValidationPage(validationBytes, clean);
        std::printf("validation: page of %zu bytes, %s\n", page.size(),
                    clean ? "one problem in a hundred blocks" : "problems in every block");
        if (!OpenEditDocument("walidacja.html", page, state)) return 1;
        RunPendingEvents();
        QElapsedTimer timer;
        timer.start();
        const ValidationResult alone = ValidateWithTidy(page);
        Report("  tidy alone", Ms(timer), 0);
        TPageValidation* validation = window->Validation();
        timer.restart();
        ValidateDocument();
        while (validation->Running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        validation->List()->repaint();
        const double validated = Ms(timer);
        Report("  Sprawdź poprawność to the list on screen", validated, 300);
        std::printf("%-58s %9d\n", "  problems listed",
                    validation->List()->List()->topLevelItemCount());
        std::printf("%-58s %9zu\n", "  problems found", alone.problems.size());
        window->DiscardAllDocuments();
        validation->List()->hide();
        RunPendingEvents();
    }

    // --- Spell checking ----------------------------------------------------------------------
    QElapsedTimer timer;
    std::printf("\nspell checking\n");
    const std::string text = SpellingPage(spellingBytes);
    std::printf("%-58s %9zu bytes\n", "page", text.size());
    timer.restart();
    if (!OpenEditDocument("pisownia.html", text, state)) return 1;
    TSourceEditor* editor = CurrentSourceEditor();
    const double opened = Ms(timer);
    editor->viewport()->repaint();
    const double painted = Ms(timer);
    Report("open", opened, 0);
    Report("open to the lines on screen painted with marks", painted, 0);
    Report("  the marking and painting alone", painted - opened, 100);
    std::printf("%-58s %9d\n", "  words marked on screen", MarkedOnScreen(editor));

    // The rest between events, step by step.
    double longestStep = 0;
    double whole = 0;
    QElapsedTimer wall;
    wall.start();
    while (!editor->Spelling()->Done()) {
        const double before = CpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double step = CpuMs() - before;
        longestStep = std::max(longestStep, step);
        whole += step;
    }
    Report("the rest checked between events, whole", whole, 0, "ms CPU");
    Report("  its longest step", longestStep, 16, "ms CPU");
    Report("  wall-clock time", Ms(wall), 0);
    int marked = 0;
    const long length = editor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    for (long at = 0; at < length;) {
        const long end =
            editor->SendScintilla(QsciScintilla::SCI_INDICATOREND, SpellChecking::kIndicator, at);
        if (editor->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, SpellChecking::kIndicator, at))
            ++marked;
        if (end <= at) break;
        at = end;
    }
    std::printf("%-58s %9d\n", "  words marked in the page", marked);

    // Keys in the middle while the check of the rest goes on after each change.
    const long middle = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE,
                                              editor->SendScintilla(QsciScintilla::SCI_GETLINECOUNT) / 2);
    editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, middle);
    editor->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
    editor->setFocus();
    editor->repaint();
    RunPendingEvents();
    double longestKey = 0;
    double keys = 0;
    const QString typed = QStringLiteral("Błendy pszyszły dzisiaj rano ");
    for (const QChar c : typed) {
        const double before = CpuMs();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
        editor->repaint();
        // What the key leaves for the events after it, the check's steps included.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double key = CpuMs() - before;
        longestKey = std::max(longestKey, key);
        keys += key;
    }
    Report("keys typed in the middle, each with repaint and steps", keys / typed.size(), 16,
           "ms CPU avg");
    Report("  the slowest key", longestKey, 16, "ms CPU");
    std::printf("%-58s %9d\n", "  words marked on screen after typing", MarkedOnScreen(editor));
    window->DiscardAllDocuments();
    UnloadEditor();
    return 0;
}
