// Writes the shipped key bindings (ShortCut.def) from the default keys of the command table, in
// the table's order: write-shortcuts <output file>.

#include "commands/CommandTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Returns 2 for a wrong argument count, 1 when the file cannot be written and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-shortcuts <ShortCut.def>\n");
        return 2;
    }
    // Collected in memory first, because the Count line stands before the entries and is known
    // only after the loop.
    std::ostringstream entries;
    int count = 0;
    for (const CommandEntry* entry = CommandsBegin(); entry != CommandsEnd(); ++entry) {
        // Commands without a default key are skipped before the counter moves, so the numbers run
        // from Key1 to Key<Count> without a gap.
        if (entry->key.key == 0) continue;
        const std::string n = "Key" + std::to_string(++count);
        entries << n << "_Mode=" << static_cast<int>(entry->key.mode) << "\n"
                << n << "_Char=" << entry->key.key << "\n"
                << n << "_command=" << entry->id << "\n";
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "; Key bindings of the tool commands: modifiers in _Mode (1 CTRL + 2 SHIFT + 4 ALT), "
           "the "
           "key in\n"
           "; _Char, the command in _command. Written by the build from the command table\n"
           "; (commands/CommandTable.cpp); the user's own bindings are kept apart and read over "
           "these.\n"
           "[ShortCut]\n"
        << "Count=" << count << "\n"
        << entries.str();
    // Closing flushes the buffer, so the test after it catches late write errors as well as a
    // failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "write-shortcuts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
