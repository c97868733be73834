/*
 * Expands a replacement in one pass from left to right; inserted group text is not scanned again.
 */
#include "ReplacementText.h"

std::string ExpandReplacementText(const std::string& replacement,
                                  const std::vector<std::string>& groups,
                                  const std::string& lineBreak) {
    std::string out;
    out.reserve(replacement.size());
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        const bool escape = c == '\\' || c == '$';
        // An escape character at the very end stands for itself.
        if (!escape || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next >= '0' && next <= '9') {
            // Only one digit is taken: \12 is group 1 followed by "2". A group that does not exist
            // gives nothing.
            const std::size_t group = static_cast<std::size_t>(next - '0');
            if (group < groups.size()) out += groups[group];
            ++i;
        } else if (c == '\\' && next == 'n') {
            out += lineBreak;
            ++i;
        } else if (c == '\\' && next == 't') {
            out += '\t';
            ++i;
        } else if (c == '\\' && next == '\\') {
            out += '\\';
            ++i;
        } else {
            // Only the escape character is copied; the next one gets its own turn, so $\1 gives
            // "$" and group 1.
            out += c;
        }
    }
    return out;
}
