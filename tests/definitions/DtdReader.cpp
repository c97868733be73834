/*
 * Reads an SGML DTD into a table of elements with their attributes. Scan walks the text and hands
 * each declaration to Declaration, which stores parameter entities or expands the references in
 * ELEMENT and ATTLIST and splits the result into tokens. A reference between declarations goes
 * through Include back into Scan, with the entity's own text or with another file. All these calls
 * share one entity table, so an entity must be declared before it is used. The first failure stops
 * the whole read and leaves its reason in the error text.
 */
#include "DtdReader.h"

#include <cctype>
#include <fstream>
#include <sstream>

// The comparison is exact and the reader stores names in lower case, so ask in lower case. Of two
// attributes with one name the first declared is found. The pointer holds only until the attribute
// list changes.
const DtdAttribute* DtdElement::Find(const std::string& name) const {
    for (const DtdAttribute& attribute : attributes)
        if (attribute.name == name) return &attribute;
    return nullptr;
}

namespace {

std::string Lower(std::string text) {
    // The cast matters for bytes above 127: a negative char is not a valid argument for tolower.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool Space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool NameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
}

// Leaves text untouched when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

struct Token {
    std::string text;  // a literal without its quotes
    // Tells a quoted "#FIXED", which is a default value, from the keyword.
    bool literal = false;
};

// Words, parenthesised groups (one token each, nesting kept) and quoted literals.
std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        if (Space(s[i])) {
            ++i;
        } else if (s[i] == '"' || s[i] == '\'') {
            const std::size_t end = s.find(s[i], i + 1);
            // An unclosed literal runs to the end of the text; i then passes the size and the loop
            // ends.
            const std::size_t stop = end == std::string::npos ? s.size() : end;
            tokens.push_back({s.substr(i + 1, stop - i - 1), true});
            i = stop + 1;
        } else if (s[i] == '(') {
            std::size_t j = i;
            int depth = 0;
            // Counting brackets keeps "(a|(b,c))" in one token. An unclosed group takes the rest
            // of the text.
            do {
                if (s[j] == '(') ++depth;
                if (s[j] == ')') --depth;
                ++j;
            } while (j < s.size() && depth > 0);
            tokens.push_back({s.substr(i, j - i), false});
            i = j;
        } else {
            // The first character is neither a space, a quote nor "(", so a word has at least one
            // character and the loop moves on.
            std::size_t j = i;
            while (j < s.size() && !Space(s[j]) && s[j] != '(' && s[j] != '"' && s[j] != '\'') ++j;
            tokens.push_back({s.substr(i, j - i), false});
            i = j;
        }
    }
    return tokens;
}

// The members of a group "(a | b, c)", occurrence indicators dropped.
std::vector<std::string> GroupMembers(const std::string& group) {
    std::vector<std::string> members;
    std::string current;
    for (char c : group) {
        // "#" counts as part of a name so that "#PCDATA" stays whole. Any other sign ends the
        // current member: "(UL|OL)+" gives "UL" and "OL".
        if (NameChar(c) || c == '#') {
            current += c;
        } else if (!current.empty()) {
            members.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) members.push_back(current);
    return members;
}

// Position of the ">" closing the declaration that opens at start, skipping literals and
// "-- ... --" comments; npos when there is none.
std::size_t DeclarationEnd(const std::string& text, std::size_t start) {
    // Steps over "<!", so that in "<!-- a > b -->" the comment is met at once and its inner ">" is
    // passed over.
    std::size_t i = start + 2;
    while (i < text.size()) {
        if (text[i] == '"' || text[i] == '\'') {
            const std::size_t end = text.find(text[i], i + 1);
            if (end == std::string::npos) return end;
            i = end + 1;
        } else if (text.compare(i, 2, "--") == 0) {
            const std::size_t end = text.find("--", i + 2);
            if (end == std::string::npos) return end;
            i = end + 2;
        } else if (text[i] == '>') {
            return i;
        } else {
            ++i;
        }
    }
    return std::string::npos;
}

// The text without its "-- ... --" comments (literals kept as they are).
std::string WithoutComments(const std::string& s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Literals are tested first, so a "--" inside quotes stays. Entity texts therefore keep
        // their comments until Expand removes them.
        if (s[i] == '"' || s[i] == '\'') {
            std::size_t end = s.find(s[i], i + 1);
            end = end == std::string::npos ? s.size() : end + 1;
            out += s.substr(i, end - i);
            i = end;
        } else if (s.compare(i, 2, "--") == 0) {
            const std::size_t end = s.find("--", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
            // The space keeps the words on both sides apart: "a--x--b" becomes "a b".
            out += ' ';
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Holds references to the options, the result and the error text, which must outlive it. One
// reader serves one whole read, with all the files it includes.
class Reader {
public:
    Reader(const DtdOptions& options, Dtd& dtd, std::string& error)
        : options_(options), dtd_(dtd), error_(error) {}

    // Calls itself through Include for entity texts and files. The depth limit ends an entity that
    // includes itself; the count is lowered only on success, as a failure ends the whole read.
    bool Scan(const std::string& text, const std::string& folder) {
        if (++depth_ > 20) return Fail("external entities nest too deep");
        std::size_t i = 0;
        while (i < text.size()) {
            // Must be tested before "<!", which is how a marked section begins too.
            if (text.compare(i, 3, "<![") == 0) {
                const std::size_t open = text.find('[', i + 3);
                if (open == std::string::npos) return Fail("marked section without \"[\"");
                std::string keywords;
                // The keyword may come from an entity: with x declared as "IGNORE", "<![%x;["
                // skips its section. A section without that word is read as part of the text.
                if (!Expand(text.substr(i + 3, open - i - 3), 0, keywords)) return false;
                if (Upper(keywords).find("IGNORE") == std::string::npos) {
                    i = open + 1;  // included: its "]]>" is skipped below
                    continue;
                }
                i = IgnoredSectionEnd(text, open + 1);
                if (i == std::string::npos) return Fail("marked section without \"]]>\"");
            } else if (text.compare(i, 3, "]]>") == 0) {
                i += 3;
            } else if (text.compare(i, 2, "<!") == 0) {
                const std::size_t end = DeclarationEnd(text, i);
                if (end == std::string::npos) return Fail("declaration without \">\"");
                if (!Declaration(text.substr(i + 2, end - i - 2))) return false;
                i = end + 1;
            } else if (text[i] == '%' && i + 1 < text.size() && NameStart(text[i + 1])) {
                // ReferenceName has already moved i past the reference, so scanning goes on behind
                // it once the entity is read.
                const std::string name = ReferenceName(text, i);
                if (!Include(name, folder)) return false;
            } else {
                ++i;
            }
        }
        --depth_;
        return true;
    }

private:
    struct Entity {
        std::string text;  // replacement text of an internal entity
        bool external = false;
        std::string publicId, systemId;
    };

    // Keeps the first reason, and returns false so that a caller can report and leave in one
    // statement.
    bool Fail(const std::string& reason) {
        if (error_.empty()) error_ = reason;
        return false;
    }

    // Reads "%name;" (the ";" may be left out) from at, moving at past it.
    static std::string ReferenceName(const std::string& text, std::size_t& at) {
        std::size_t j = at + 1;
        while (j < text.size() && NameChar(text[j])) ++j;
        std::string name = text.substr(at + 1, j - at - 1);
        if (j < text.size() && text[j] == ';') ++j;
        at = j;
        return name;
    }

    // Only the section marks count in ignored text; its declarations and literals are not read. In
    // "x<![a[y]]>z]]>" the first "]]>" closes the inner section and the second ends the search.
    static std::size_t IgnoredSectionEnd(const std::string& text, std::size_t from) {
        int depth = 1;
        for (std::size_t i = from; i + 2 < text.size(); ++i) {
            if (text.compare(i, 3, "<![") == 0) ++depth;
            if (text.compare(i, 3, "]]>") == 0 && --depth == 0) return i + 3;
        }
        return std::string::npos;
    }

    // Appends s to out with its references replaced, going down into the replacement texts. The
    // depth limit stops entities that refer to each other in a circle.
    bool Expand(const std::string& s, int depth, std::string& out) {
        if (depth > 30) return Fail("parameter entities nest too deep");
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] != '%' || i + 1 >= s.size() || !NameStart(s[i + 1])) {
                out += s[i++];
                continue;
            }
            const std::size_t at = i;
            const std::string name = ReferenceName(s, i);
            // A kept entity stays as "%name;" in the result, so it can show up as the type of an
            // attribute.
            if (options_.keptEntities.count(name)) {
                out += "%" + name + ";";
                continue;
            }
            const auto found = entities_.find(name);
            if (found == entities_.end() || found->second.external)
                return Fail("parameter entity \"" + name + "\" unknown or external at \"" +
                            s.substr(at, 40) + "\"");
            // The replacement text was stored as written, so its comments are dropped here, before
            // they can reach the tokens.
            if (!Expand(WithoutComments(found->second.text), depth + 1, out)) return false;
        }
        return true;
    }

    bool Include(const std::string& name, const std::string& folder) {
        const auto found = entities_.find(name);
        if (found == entities_.end()) return Fail("parameter entity \"" + name + "\" unknown");
        const Entity& entity = found->second;
        // Scan may add entities while it reads this text. That is harmless to the reference, since
        // map entries do not move and a declared entity is not replaced.
        if (!entity.external) return Scan(entity.text, folder);
        std::string file = entity.systemId;
        // The system identifier goes first; the table of public identifiers is asked only when
        // there is none.
        if (file.empty()) {
            const auto byPublic = options_.publicFiles.find(entity.publicId);
            if (byPublic == options_.publicFiles.end())
                return Fail("no file for \"" + entity.publicId + "\"");
            file = byPublic->second;
        }
        const std::string path = file[0] == '/' ? file : folder + "/" + file;
        std::string text;
        if (!ReadFile(path, text)) return Fail("cannot read " + path);
        const std::size_t slash = path.rfind('/');
        // Names inside the included file are relative to its own folder: "ent/a.ent" included from
        // "dtd" is scanned with the folder "dtd/ent".
        return Scan(text, slash == std::string::npos ? folder : path.substr(0, slash));
    }

    bool Declaration(const std::string& declaration) {
        if (declaration.compare(0, 2, "--") == 0) return true;  // comment declaration
        std::size_t word = 0;
        while (word < declaration.size() && NameChar(declaration[word])) ++word;
        const std::string keyword = Upper(declaration.substr(0, word));
        const std::string rest = WithoutComments(declaration.substr(word));
        // Entities leave before Expand, so references inside their text stay as written and are
        // looked up when the entity is used.
        if (keyword == "ENTITY") return EntityDeclaration(Tokens(rest));
        // Other declarations are passed over before expansion, so an unknown entity in them is no
        // error.
        if (keyword != "ELEMENT" && keyword != "ATTLIST") return true;
        std::string expanded;
        if (!Expand(rest, 0, expanded)) return false;
        const std::vector<Token> tokens = Tokens(WithoutComments(expanded));
        if (tokens.empty()) return Fail(keyword + " without a name");
        // A group declares several elements at once: "(UL|OL)" gives "ul" and "ol".
        std::vector<std::string> names = tokens[0].text[0] == '('
                                             ? GroupMembers(tokens[0].text)
                                             : std::vector<std::string>{tokens[0].text};
        for (std::string& name : names) name = Lower(name);
        if (keyword == "ELEMENT") {
            // The lookup alone creates the element, and it keeps the attributes if an ATTLIST came
            // earlier.
            for (const std::string& name : names) dtd_.elements[name];
            return true;
        }
        return AttributeList(names, tokens);
    }

    bool EntityDeclaration(const std::vector<Token>& t) {
        if (t.empty() || t[0].text != "%") return true;  // a general entity: characters
        if (t.size() < 3) return Fail("broken parameter entity declaration");
        const std::string& name = t[1].text;
        // A DTD can thus override an entity of a file it includes by declaring it before the
        // reference.
        if (entities_.count(name)) return true;  // the first declaration holds
        Entity entity;
        if (t[2].literal) {
            entity.text = t[2].text;
        } else if (t[2].text == "PUBLIC" && t.size() >= 4) {
            entity.external = true;
            entity.publicId = t[3].text;
            // The system identifier may be left out after PUBLIC; Include then finds the file by
            // the public one.
            if (t.size() >= 5 && t[4].literal) entity.systemId = t[4].text;
        } else if (t[2].text == "SYSTEM" && t.size() >= 4) {
            entity.external = true;
            entity.systemId = t[3].text;
        } else {
            return Fail("parameter entity \"" + name + "\" of an unknown form");
        }
        entities_[name] = entity;
        return true;
    }

    // Token 0 is the element name or group; after it come name, type and default. In "p a CDATA
    // #IMPLIED b (x|y) #FIXED 'x'" i goes 1, 4, 8, the number of tokens. The default is stepped
    // over, not stored.
    bool AttributeList(const std::vector<std::string>& elements, const std::vector<Token>& t) {
        std::vector<DtdAttribute> attributes;
        std::size_t i = 1;
        while (i < t.size()) {
            if (i + 2 >= t.size()) return Fail("broken ATTLIST of " + elements[0]);
            DtdAttribute attribute;
            attribute.name = Lower(t[i].text);
            attribute.type = t[i + 1].text;
            if (attribute.type[0] == '(') {
                const std::string inner = attribute.type.substr(1, attribute.type.size() - 2);
                std::string value;
                // The added "|" closes the last value, so "(left | center)" gives "left" and
                // "center". Blank parts are dropped.
                for (char c : inner + "|") {
                    if (c == '|') {
                        const std::size_t a = value.find_first_not_of(" \t\r\n");
                        const std::size_t b = value.find_last_not_of(" \t\r\n");
                        if (a != std::string::npos)
                            attribute.values.push_back(value.substr(a, b - a + 1));
                        value.clear();
                    } else {
                        value += c;
                    }
                }
            }
            i += Upper(t[i + 2].text) == "#FIXED" && !t[i + 2].literal ? 4 : 3;
            attributes.push_back(attribute);
        }
        // A "#FIXED" at the very end, without its value, takes i one past the size and is caught
        // here. Nothing of a broken list has reached the elements yet.
        if (i != t.size()) return Fail("broken ATTLIST of " + elements[0]);
        for (const std::string& element : elements) {
            std::vector<DtdAttribute>& list = dtd_.elements[element].attributes;
            list.insert(list.end(), attributes.begin(), attributes.end());
        }
        return true;
    }

    const DtdOptions& options_;
    Dtd& dtd_;
    std::string& error_;
    std::map<std::string, Entity> entities_;
    int depth_ = 0;
};

}  // namespace

// Adds to what dtd already holds, and after a failure the declarations read so far remain in it.
// Relative file names are looked up from folder.
bool ReadDtdText(const std::string& text, const std::string& folder, const DtdOptions& options,
                 Dtd& dtd, std::string& error) {
    error.clear();
    Reader reader(options, dtd, error);
    return reader.Scan(text, folder);
}

bool ReadDtdFile(const std::string& path, const DtdOptions& options, Dtd& dtd, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    // The DTD's own folder is the base for its includes: "a.dtd" gives ".", and "/a.dtd" gives an
    // empty folder, to which Include adds "/".
    const std::size_t slash = path.rfind('/');
    return ReadDtdText(text, slash == std::string::npos ? "." : path.substr(0, slash), options, dtd,
                       error);
}
