/*
 * Checks words and offers corrections through hunspell, taking and giving UTF-8 while the
 * dictionary files may use another encoding. FindDictionary picks a base path, Load opens the two
 * files behind it and notes their encoding, and from then on a word passes through ToDictionary
 * before hunspell sees it, while suggestions return through FromDictionary. Answers are cached
 * under the UTF-8 word, so a change to the dictionary must also drop the cached answer, as Add
 * does.
 */
#include "SpellDictionary.h"

#include <hunspell.hxx>

#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace {

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// False when iconv does not know an encoding or meets text it cannot convert. After a failed
// conversion out may still hold the padded buffer, so callers must look at the result first.
bool Convert(const std::string& to, const std::string& from, std::string_view in,
             std::string& out) {
    iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // One input byte may grow to several in the other encoding; the buffer is made large up front
    // and cut to the length really written.
    out.assign(in.size() * 4 + 4, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return false;
    out.resize(out.size() - outLeft);
    return true;
}

// Case and hyphens do not matter: "UTF-8" and "utf8" both end as "utf8". An empty name counts as
// UTF-8 too.
bool IsUtf8Name(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name.empty() || name == "utf8";
}

}  // namespace

std::unique_ptr<SpellDictionary> SpellDictionary::Load(const std::string& basePath) {
    const std::string aff = basePath + ".aff";
    const std::string dic = basePath + ".dic";
    if (!IsFile(aff) || !IsFile(dic)) return nullptr;
    // The constructor is private, so std::make_unique could not call it from here.
    std::unique_ptr<SpellDictionary> dictionary(new SpellDictionary());
    dictionary->hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    const std::string encoding = dictionary->hunspell_->get_dict_encoding();
    // Left empty for UTF-8, which makes both conversions plain copies.
    if (!IsUtf8Name(encoding)) dictionary->encoding_ = encoding;
    return dictionary;
}

SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::ToDictionary(std::string_view utf8, std::string& out) const {
    if (encoding_.empty()) {
        out.assign(utf8);
        return true;
    }
    return Convert(encoding_, "UTF-8", utf8, out);
}

std::string SpellDictionary::FromDictionary(const std::string& text) const {
    if (encoding_.empty()) return text;
    std::string out;
    return Convert("UTF-8", encoding_, text, out) ? out : std::string();
}

bool SpellDictionary::Correct(std::string_view word) {
    std::string key(word);
    // A word found wrong is remembered just like a right one, so hunspell is asked once per
    // spelling until Add drops the entry.
    const auto known = answers_.find(key);
    if (known != answers_.end()) return known->second;
    std::string converted;
    // A word with letters the dictionary cannot even write is not in it.
    const bool correct = ToDictionary(word, converted) && hunspell_->spell(converted);
    answers_.emplace(std::move(key), correct);
    return correct;
}

std::vector<std::string> SpellDictionary::Suggestions(std::string_view word, std::size_t max) {
    std::vector<std::string> list;
    std::string converted;
    if (!ToDictionary(word, converted)) return list;
    for (const std::string& suggestion : hunspell_->suggest(converted)) {
        if (list.size() >= max) break;
        std::string utf8 = FromDictionary(suggestion);
        // A suggestion that cannot be turned into UTF-8 comes back empty; it is left out and does
        // not count towards max.
        if (!utf8.empty()) list.push_back(std::move(utf8));
    }
    return list;
}

void SpellDictionary::Add(const std::string& word) {
    std::string converted;
    if (ToDictionary(word, converted)) hunspell_->add(converted);
    // An earlier "wrong" would otherwise go on being answered from the cache.
    answers_.erase(word);
}

std::vector<std::string> SystemDictionaryFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"};
}

std::string FindDictionary(const std::string& language, const std::vector<std::string>& folders) {
    if (language.empty() || language.size() > 8) return std::string();
    std::string upper = language;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // "pl" gives pl_PL, pl_US, pl_GB; "en" gives en_EN, en_US, en_GB, so en_US is found before
    // en_GB.
    const std::vector<std::string> preferred = {language + "_" + upper, language + "_US",
                                                language + "_GB"};
    for (const std::string& folder : folders)
        for (const std::string& name : preferred)
            if (IsFile(folder + "/" + name + ".dic") && IsFile(folder + "/" + name + ".aff"))
                return folder + "/" + name;
    // Reached only when no folder has a preferred name, so a preferred name in a later folder wins
    // over another variant in an earlier one.
    for (const std::string& folder : folders) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) continue;
        std::vector<std::string> names;
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test asks for at least one character between "en_" and ".dic".
            if (name.size() > language.size() + 5 && name.compare(0, language.size() + 1, language + "_") == 0 &&
                name.compare(name.size() - 4, 4, ".dic") == 0)
                names.push_back(name.substr(0, name.size() - 4));
        }
        ::closedir(dir);
        // readdir promises no order; sorting makes the choice the same on each run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (IsFile(folder + "/" + name + ".aff")) return folder + "/" + name;
    }
    return std::string();
}
