// Times the page printer on a generated document of 20 000 lines (HTML source of ordinary line
// lengths, Polish text, tabs, a long line now and then): the layout with and without word wrap,
// and the preview window's whole build (layout and every page drawn into the preview widget).
// The target is the preview ready in under 1 s.
//
//   print_benchmark [--lines N]

#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/TPagePrinter.h"
#include "printing/TPrintPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string MakeDocument(int lines) {
    const std::string pieces[] = {
        "<div class=\"akapit\"><p align=\"left\">",
        "\tZażółć gęślą jaźń, <b>pchnąć</b> w tę łódź jeża lub ośm skrzyń fig.",
        "\t\t<td width=\"50%\"><a href=\"strona.html\">odsyłacz</a></td>",
        "</p></div>",
        "<script>function f(a) { return a * 2 + \"tekst\"; }</script>",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % 97 == 0)
            for (int j = 0; j < 6; ++j) text += pieces[j % 5];  // a long line
        else
            text += pieces[i % 5];
        text += "\r\n";
    }
    return text;
}

template <typename Work>
double Milliseconds(Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int lines = 20000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--lines") == 0) lines = std::atoi(argv[i + 1]);
    QApplication application(argc, argv);
    const std::string document = MakeDocument(lines);
    const QString text = QString::fromStdString(document);

    for (bool wrap : {false, true}) {
        PrintSettings settings = ReadPrintSettings(nullptr);
        settings.wordWrap = wrap;
        TPagePrinter pages;
        pages.SetFileName("benchmark.html");
        pages.SetSettings(settings);
        pages.SetText(text);
        QPrinter printer(QPrinter::HighResolution);
        std::string problem;
        const double ms = Milliseconds([&] { problem = pages.Layout(printer); });
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        std::printf("layout, word wrap %-3s: %7.1f ms, %d lines, %zu rows, %d pages\n",
                    wrap ? "on" : "off", ms, lines, pages.Rows().size(), pages.PageCount());
    }

    PrintJob job;
    job.fileName = "benchmark.html";
    job.text = [&document] { return document; };
    TPrintPreview preview(job);
    bool built = false;
    const double ms = Milliseconds([&] { built = preview.Rebuild(); });
    if (!built) return 1;
    std::printf("preview (layout and every page drawn): %7.1f ms, %d pages\n", ms,
                preview.PageCount());
    return ms < 1000 ? 0 : 2;
}
