/*
 * Looks back from the caret to the nearest '<', reads a tag name after it and lets ScanTag judge
 * the rest.
 */
#include "AttributeContext.h"

#include "common/TagScan.h"

#include <cctype>

bool AttributeNameExpected(const std::string& before, std::string& tagName) {
    if (before.empty() || (before.back() != ' ' && before.back() != '\t')) return false;
    const std::size_t open = before.find_last_of('<');
    if (open == std::string::npos) return false;
    std::size_t i = open + 1;
    const std::size_t nameStart = i;
    while (i < before.size() && (std::isalnum(static_cast<unsigned char>(before[i])) ||
                                 before[i] == '-' || before[i] == ':' || before[i] == '_'))
        ++i;
    // Turns down "</p " and "<!-- ", where no name character follows '<', and "<1a ", whose name
    // starts with a digit.
    if (i == nameStart || !std::isalpha(static_cast<unsigned char>(before[nameStart])) ||
        i == before.size() || !std::isspace(static_cast<unsigned char>(before[i])))
        return false;
    // The rest must not close the tag or end inside a quoted value.
    const TagScanResult scan = ScanTag(before, i);
    if (scan.close != TagScanResult::npos || scan.inQuote) return false;
    // Written only on success: "<img " gives "img".
    tagName = before.substr(nameStart, i - nameStart);
    return true;
}
