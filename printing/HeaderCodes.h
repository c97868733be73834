#pragma once
// The header codes users type into the header and footer lines of a printout. Ordinary
// characters print as they are; "&" starts a code:
//   &l &c &r   start the left-aligned, centred, right-aligned part of the line
//              (text before any of them belongs to the left part)
//   &f         the document's file name, without folder
//   &F         the file name set on the page printer (also without folder)
//   &p         the page number
//   &i         the print title
//   &d &D      the date in the short and the long format
//   &t &T      the time in the short and the long format
//   &&         one "&"
// A code whose value is empty, any other character after "&", and a "&" at the very end each
// print as one space. Codes are case-sensitive. Plain C++: texts are the system's bytes.

#include <string>

struct HeaderValues {
    std::string fileName;
    std::string printerFileName;
    std::string title;
    int page = 1;
    std::string shortDate;
    std::string longDate;
    std::string shortTime;
    std::string longTime;
};

struct HeaderLine {
    std::string left;
    std::string centre;
    std::string right;
    bool operator==(const HeaderLine& other) const {
        return left == other.left && centre == other.centre && right == other.right;
    }
};

HeaderLine ExpandHeaderCodes(const std::string& format, const HeaderValues& values);
