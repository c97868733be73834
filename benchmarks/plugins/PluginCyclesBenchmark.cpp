// Loads, runs and unloads the example plug-in through the host N times (1000 unless given) and
// prints the heap in use and the resident size along the way; both should stay flat.
//
//   plugins_benchmark [cycles]

#include "plugins/PluginsIO.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The second number in statm is the resident page count; 500 pages of 4096 bytes give 500 * 4 =
// 2000 KiB. If the file can't be read, both counts stay 0 and so does the result.
long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes malloc has handed out and not got back. Large blocks that malloc maps on their own are not
// counted here, but show in the resident size once touched.
size_t HeapInUse() {
    return mallinfo2().uordblks;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is built, so this must come first; the final 0
    // keeps a value already set outside.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ketra-plugin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(KETRA_EXAMPLE_PLUGIN, folder / "example.plg");

    QMenuBar bar;
    for (const char* caption : {"Plik", "&Edycja", "Dokument", "Wstaw", "Opcje"})
        bar.addMenu(QString::fromUtf8(caption));
    size_t inserted = 0;
    PluginsIO::EditorCalls calls;
    calls.hasEditWindow = [] { return true; };
    // Nothing is edited: the total only proves at the end that the plug-in's code really ran.
    calls.insertTag = [&inserted](const std::string& start, const std::string& end) {
        inserted += start.size() + end.size();
    };
    PluginsIO plugins(&bar, nullptr, calls);
    plugins.LoadPlugins(folder.string());
    if (plugins.Plugins().size() != 1) {
        std::fprintf(stderr, "the example plug-in was not registered\n");
        return 1;
    }
    QAction* item = plugins.Plugins().front().item;

    item->trigger();  // the first run maps the library and warms the caches
    const size_t heapStart = HeapInUse();
    const long residentStart = ResidentKiB();
    std::printf("%8s %14s %14s\n", "cycles", "heap in use B", "resident KiB");
    std::printf("%8d %14zu %14ld\n", 1, heapStart, residentStart);
    QElapsedTimer timer;
    timer.start();
    for (int i = 2; i <= cycles; ++i) {
        item->trigger();
        // With 1000 cycles the rows are 10, 100, 250, 500, 750 and 1000.
        if (i == 10 || i == 100 || i % 250 == 0 || i == cycles)
            std::printf("%8d %14zu %14ld\n", i, HeapInUse(), ResidentKiB());
    }
    // The first run came before the timer started, so 1000 cycles are divided by 999; a single
    // cycle would divide by zero. The time includes printing the rows.
    const double perCycle = cycles > 1 ? double(timer.nsecsElapsed()) / 1e3 / (cycles - 1) : 0;
    std::printf("heap growth: %ld B, resident growth: %ld KiB, %.1f us per cycle, %zu bytes inserted\n",
                long(HeapInUse()) - long(heapStart), ResidentKiB() - residentStart, perCycle,
                inserted);
    std::filesystem::remove_all(folder);
    return 0;
}
