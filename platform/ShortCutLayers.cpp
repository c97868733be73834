/*
 * Merges two sets of key bindings into one profile. Both files are parsed into lists of mode, key
 * and command, the user's list is laid over the shipped one, and the result is written out
 * numbered from 1 without gaps. When WriteTarget gives back the path it was handed, there is
 * nothing to lay over and the profile is returned as read.
 */
#include "platform/ShortCutLayers.h"

#include "common/UserData.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

const char* const kSection = "ShortCut";
// A file can claim any Count; nobody binds more keys than this.
constexpr int kMaxEntries = 10000;

struct Binding {
    std::string mode;
    std::string key;
    std::string command;
    // Modes compare as numbers, so "2" and "02" are equal and text without a leading number counts
    // as 0. Keys compare without case, and only when both are a single byte; longer or empty ones
    // never match.
    bool SameKeys(const Binding& other) const {
        return std::atoi(mode.c_str()) == std::atoi(other.mode.c_str()) && key.size() == 1 &&
               other.key.size() == 1 &&
               std::toupper(static_cast<unsigned char>(key[0])) ==
                   std::toupper(static_cast<unsigned char>(other.key[0]));
    }
};

std::vector<Binding> Bindings(const IniFile& file) {
    std::vector<Binding> bindings;
    const int count = std::min(file.ReadInteger(kSection, "Count", 0), kMaxEntries);
    for (int n = 1; n <= count; ++n) {
        const std::string prefix = "Key" + std::to_string(n);
        // Gaps in the numbering are allowed: Count 3 without Key2_Char gives two bindings, from
        // Key1 and Key3.
        if (!file.KeyExists(kSection, prefix + "_Char")) continue;
        bindings.push_back({file.ReadString(kSection, prefix + "_Mode", "0"),
                            file.ReadString(kSection, prefix + "_Char", "~"),
                            file.ReadString(kSection, prefix + "_command", "")});
    }
    return bindings;
}

}  // namespace

IniFile LayeredShortCuts(const std::string& shippedPath) {
    const std::string user = WriteTarget(shippedPath);
    if (user == shippedPath) return IniFile::FromFile(shippedPath);
    std::vector<Binding> bindings = Bindings(IniFile::FromFile(shippedPath));
    for (const Binding& own : Bindings(IniFile::FromFile(user))) {
        // The search also covers user entries already appended, so of two user entries for the
        // same keys the later one wins.
        const auto same = std::find_if(bindings.begin(), bindings.end(),
                                       [&](const Binding& b) { return b.SameKeys(own); });
        if (same != bindings.end())
            *same = own;
        else
            bindings.push_back(own);
    }
    IniFile layered;
    (void)layered.WriteString(kSection, "Count", std::to_string(bindings.size()));
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string prefix = "Key" + std::to_string(i + 1);
        (void)layered.WriteString(kSection, prefix + "_Mode", bindings[i].mode);
        (void)layered.WriteString(kSection, prefix + "_Char", bindings[i].key);
        (void)layered.WriteString(kSection, prefix + "_command", bindings[i].command);
    }
    return layered;
}
