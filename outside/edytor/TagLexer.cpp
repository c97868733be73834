/*
 * Supplies the HTML lexer's keyword set 1 from a tag definitions file. SetDefinitions stores the
 * list that DefinitionWords builds and keeps by path, and keywords hands it out as long as it
 * isn't empty.
 */
#include "TagLexer.h"

#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"

#include <map>
#include <set>

std::string TagLexer::DefinitionWords(const std::string& path) {
    // Every document's editor asks; the file is walked record by record, so once is enough.
    static std::map<std::string, std::string> known;
    const auto found = known.find(path);
    if (found != known.end()) return found->second;
    std::set<std::string> names;
    for (TagRecord tag = FirstTag(path); tag.next >= kNoPosition && !tag.name.empty();
         tag = NextTag(path, tag.next)) {
        // A record whose name begins with '@' is left out together with its parameters.
        if (tag.name[0] == '@') continue;
        names.insert(LowerCase(tag.name));
        for (ParameterRecord parameter = FirstParameter(path, tag.name); !parameter.name.empty();
             parameter = NextParameter(path, tag.name, parameter.next)) {
            // Cut at the first '=', so "Type=text" gives the word "type".
            const std::string name = LowerCase(parameter.name.substr(0, parameter.name.find('=')));
            if (name.find('*') == std::string::npos) names.insert(name);
            if (parameter.next < 0) break;
        }
        if (tag.next < 0) break;
    }
    std::string words;
    for (const std::string& name : names) words += (words.empty() ? "" : " ") + name;
    return known[path] = words;
}

void TagLexer::SetDefinitions(const std::string& path) {
    words_ = path.empty() ? std::string() : DefinitionWords(path);
}

const char* TagLexer::keywords(int set) const {
    // The pointer leads into words_, so it holds only until the next SetDefinitions.
    if (set == 1 && !words_.empty()) return words_.c_str();
    return QsciLexerHTML::keywords(set);
}
