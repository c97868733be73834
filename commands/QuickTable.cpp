// The quick table of the main window's panel.

#include "commands/CommandDispatcher.h"

std::string QuickTableHTML(int rows, int columns) {
    std::string row = " <TR>\r\n";
    for (int c = 0; c < columns; ++c) row += "  <TD></TD>\r\n";
    row += "</TR>\r\n";
    std::string table = "<TABLE>\r\n";
    for (int r = 0; r < rows; ++r) table += row;
    return table + "</TABLE>\r\n";
}
