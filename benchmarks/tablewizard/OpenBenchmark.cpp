// Times opening a document's 60 x 60 table with a text in every cell in the wizard: finding and
// reading the table around the caret, loading it into the wizard's window and painting the grid
// on the screen; then writing the unchanged table back and writing it back after one cell's
// text changed. Each figure is the mean of several runs after one warm-up run.
//
//   build/benchmarks/tablewizard_open_benchmark

#include "KreatorTabel1.h"
#include "TableReader.h"
#include "TableWriteBack.h"
#include "TablerGrid.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

double MillisecondsPer(int times, const std::function<void()>& step) {
    step();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / times;
}

// A hand-written style table: classes, widths on the first row, CSS on some cells.
std::string Document() {
    std::string table = "<table class=\"duza\" width=\"2400\" cellspacing=\"1\">\n";
    for (int r = 0; r < 60; ++r) {
        table += "  <tr>\n";
        for (int c = 0; c < 60; ++c) {
            table += "    <td";
            if (r == 0) table += " width=\"40\"";
            if (c % 7 == 0) table += " style=\"text-align: right\"";
            table += ">k" + std::to_string(r) + "_" + std::to_string(c) + " <b>tekst</b></td>\n";
        }
        table += "  </tr>\n";
    }
    table += "</table>\n";
    return "<html><body>\n<p>Przed tabel\xB9</p>\n" + table + "</body></html>\n";
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string document = Document();
    const std::size_t caret = document.find("k30_30");

    TMainPlug window;
    window.show();
    QApplication::processEvents();
    bool opened = true;
    const double open = MillisecondsPer(10, [&] {
        TableReading reading = ReadTableAt(document, caret);
        opened = opened && reading.ok;
        window.EditTable(std::move(reading));
        window.Grid()->repaint();
    });
    TableReading reading = ReadTableAt(document, caret);
    const double read = MillisecondsPer(10, [&] { (void)ReadTableAt(document, caret); });
    TTabler2000 model;
    (void)model.LoadTable(std::move(reading.table), reading.mergeCounter);
    std::string back;
    const double unchanged = MillisecondsPer(10, [&] { back = WrittenBack(reading.source, model.Table()); });
    const bool same = back == reading.source.text;
    model.SelectCell(30, 30);
    (void)model.SetCellsText("nowy");
    const double oneCell = MillisecondsPer(10, [&] { back = WrittenBack(reading.source, model.Table()); });

    std::printf("table 60 x 60, %zu bytes%s\n", reading.source.text.size(), opened ? "" : " (NOT READ)");
    std::printf("open to the grid on screen  %8.2f ms (target 200 ms)\n", open);
    std::printf("  of it reading the table   %8.2f ms\n", read);
    std::printf("write back, unchanged       %8.2f ms%s\n", unchanged, same ? "" : " (BYTES DIFFER)");
    std::printf("write back, one cell text   %8.2f ms\n", oneCell);
    return opened && same ? 0 : 1;
}
