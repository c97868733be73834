#pragma once
// Reads the element and attribute declarations of an SGML DTD such as the HTML 4.01 ones: comment
// declarations, marked sections (INCLUDE / IGNORE, chosen through parameter entities), parameter
// entities (internal, and external ones found by system or public identifier, first declaration
// wins), name groups in ELEMENT and ATTLIST. Enough for checking what a DTD declares, not a
// validating parser.

#include <map>
#include <set>
#include <string>
#include <vector>

struct DtdAttribute {
    std::string name;                 // lower case
    std::string type;                 // "CDATA", "NUMBER", "(a|b)", or a kept entity "%URI;"
    std::vector<std::string> values;  // members of an enumerated type, as written
    // A single-member group naming the attribute itself: written bare (noshade).
    bool Boolean() const { return values.size() == 1 && values[0] == name; }
};

struct DtdElement {
    std::vector<DtdAttribute> attributes;  // in declaration order
    const DtdAttribute* Find(const std::string& name) const;
};

struct Dtd {
    std::map<std::string, DtdElement> elements;  // by lower-case name
};

struct DtdOptions {
    // Files of external entities declared with a public identifier and no system identifier.
    std::map<std::string, std::string> publicFiles;
    // Parameter entities left as written (so an attribute's type shows "%URI;" and not "CDATA").
    std::set<std::string> keptEntities;
};

// Reads the DTD in the file, and the external entities it includes (relative to its folder).
// False with a reason when a file cannot be read or a declaration is broken.
bool ReadDtdFile(const std::string& path, const DtdOptions& options, Dtd& dtd, std::string& error);
// The same for a text; external files are looked for in folder.
bool ReadDtdText(const std::string& text, const std::string& folder, const DtdOptions& options,
                 Dtd& dtd, std::string& error);
