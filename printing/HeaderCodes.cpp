/*
 * Expands a header or footer format in one pass: a pointer selects which of the three parts of the
 * line receives text, the alignment codes move that pointer, and the other codes append a value to
 * the part it points at.
 */
#include "printing/HeaderCodes.h"

namespace {

// One space stands for a value that is empty, so the parts keep their places.
std::string OrSpace(const std::string& value) {
    return value.empty() ? std::string(" ") : value;
}

}  // namespace

HeaderLine ExpandHeaderCodes(const std::string& format, const HeaderValues& values) {
    HeaderLine line;
    // Coming back to a part appends to it: "a&rb&lc" gives "ac" on the left and "b" on the right.
    std::string* part = &line.left;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '&') {
            *part += format[i];
            continue;
        }
        // Steps onto the code character, which the loop's own ++i then passes. The end is tested
        // before format[i] is read, so "50&" gives "50 ".
        if (++i == format.size()) {
            *part += ' ';
            break;
        }
        switch (format[i]) {
            case 'l':
                part = &line.left;
                break;
            case 'c':
                part = &line.centre;
                break;
            case 'r':
                part = &line.right;
                break;
            case 'f':
                *part += OrSpace(values.fileName);
                break;
            case 'F':
                *part += OrSpace(values.printerFileName);
                break;
            case 'p':
                *part += std::to_string(values.page);
                break;
            case 'i':
                *part += OrSpace(values.title);
                break;
            case 'd':
                *part += OrSpace(values.shortDate);
                break;
            case 'D':
                *part += OrSpace(values.longDate);
                break;
            case 't':
                *part += OrSpace(values.shortTime);
                break;
            case 'T':
                *part += OrSpace(values.longTime);
                break;
            case '&':
                *part += '&';
                break;
            default:
                *part += ' ';
                break;
        }
    }
    return line;
}
