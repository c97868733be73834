// The DTD reader the shipped definitions are checked with: if it missed declarations, that check
// would pass on a file that lacks them.
#include "DtdReader.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Flattens an element's attributes, in declaration order, to "name:type " with "!" after the type
// of a bare one, so that a test compares a whole list as one string. An element that was not
// declared gives "(none)", which keeps it apart from one declared without attributes, which gives
// "".
std::string Attributes(const Dtd& dtd, const std::string& element) {
    const auto found = dtd.elements.find(element);
    if (found == dtd.elements.end()) return "(none)";
    std::string text;
    for (const DtdAttribute& a : found->second.attributes) {
        text += a.name + ":" + a.type;
        if (a.Boolean()) text += "!";
        text += " ";
    }
    return text;
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// reader opens the file.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DtdReader, ExpandsEntitiesInSectionsGroupsAndLiterals) {
    const std::string text = R"(
<!-- a comment with "quotes" and a > inside -->
<!ENTITY % Switch "INCLUDE">
<!ENTITY % Switch "IGNORE" -- the first declaration holds -->
<!ENTITY % Off "IGNORE">
<!ENTITY % URI "CDATA" -- kept as written -->
<!ENTITY % core "id ID #IMPLIED -- with a comment inside the literal --
                 href %URI; #IMPLIED">
<!ENTITY % attrs "%core; dir (ltr|rtl) #IMPLIED">
<!ENTITY % heading "H1|H2">
<!ELEMENT (%heading;|P) - - (#PCDATA)* -- a group of names -->
<!ATTLIST (%heading;)
  %attrs;
  align (left | center) left
  version CDATA #FIXED 'x'
  compact (compact) #IMPLIED>
<![ %Switch; [
<!ELEMENT FRAME - O EMPTY>
]]>
<![ %Off; [
<!ELEMENT HIDDEN - O EMPTY>
<![ IGNORE [ <!ELEMENT NESTED - O EMPTY> ]]>
<!ELEMENT STILLHIDDEN - O EMPTY>
]]>
<!ENTITY nbsp CDATA "&#160;" -- a general entity, not a parameter -->
<!ATTLIST P %core;>
)";
    DtdOptions options;
    // Only URI is kept, so href shows "%URI;" although the entity stands for CDATA; %core; and
    // %attrs; are still expanded.
    options.keptEntities = {"URI"};
    Dtd dtd;
    std::string error;
    ASSERT_TRUE(ReadDtdText(text, ".", options, dtd, error)) << error;

    // %attrs; brings in %core; first, so id and href come before dir, and the three attributes
    // written in the ATTLIST itself follow.
    EXPECT_EQ(Attributes(dtd, "h2"),
              "id:ID href:%URI; dir:(ltr|rtl) align:(left | center) version:CDATA "
              "compact:(compact)! ");
    // P is in the group of the ELEMENT but not in that of the first ATTLIST, so it has neither dir
    // nor align.
    EXPECT_EQ(Attributes(dtd, "p"), "id:ID href:%URI; ");
    // Had the second declaration of Switch won, the section would be ignored and this would give
    // "(none)".
    EXPECT_EQ(Attributes(dtd, "frame"), "");
    // The "]]>" of the nested section must close that one alone, or STILLHIDDEN would be read as
    // declared.
    EXPECT_EQ(dtd.elements.count("hidden") + dtd.elements.count("nested") +
                  dtd.elements.count("stillhidden"),
              0u);
    ASSERT_NE(dtd.elements["h1"].Find("align"), nullptr);
    EXPECT_EQ(dtd.elements["h1"].Find("align")->values,
              (std::vector<std::string>{"left", "center"}));
}

TEST(DtdReader, FollowsExternalEntitiesByPublicAndSystemIdentifier) {
    TempDir dir;
    Write(dir.File("inner.dtd"),
          "<!ENTITY % Mode \"IGNORE\">\n<!ELEMENT INNER - O EMPTY>\n"
          "<![ %Mode; [ <!ELEMENT OLDMODE - O EMPTY> ]]>\n");
    Write(dir.File("chars.ent"), "<!ENTITY amp CDATA \"&#38;\">\n");
    Write(dir.File("outer.dtd"),
          "<!ENTITY % Mode \"INCLUDE\">\n"
          "<!ENTITY % Inner PUBLIC \"-//Test//DTD Inner//EN\">\n%Inner;\n"
          "<!ENTITY % Chars PUBLIC \"-//Test//ENTITIES Chars//EN\" \"chars.ent\">\n%Chars;\n");
    DtdOptions options;
    // Inner has no system identifier, so it is found through this map; Chars names its own file
    // and needs no entry.
    options.publicFiles["-//Test//DTD Inner//EN"] = "inner.dtd";
    Dtd dtd;
    std::string error;
    ASSERT_TRUE(ReadDtdFile(dir.File("outer.dtd"), options, dtd, error)) << error;
    EXPECT_EQ(dtd.elements.count("inner"), 1u);
    EXPECT_EQ(dtd.elements.count("oldmode"), 1u);  // the outer file's switch holds
}

struct BrokenDtd {
    const char* name;
    const char* text;
    const char* reason;  // part of the error
};

std::ostream& operator<<(std::ostream& out, const BrokenDtd& b) {
    return out << b.name;
}

class DtdReaderRefuses : public ::testing::TestWithParam<BrokenDtd> {};

TEST_P(DtdReaderRefuses, WithAReason) {
    Dtd dtd;
    std::string error;
    EXPECT_FALSE(ReadDtdText(GetParam().text, ".", DtdOptions{}, dtd, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The default options map no public identifiers, so PublicFileUnknown has nowhere to look.
// SelfReferringEntity needs a limit on depth, as %A; expands to itself without end.
const BrokenDtd kBroken[] = {
    {"UnknownEntity", "<!ATTLIST P %nothing;>", "\"nothing\""},
    {"UnclosedDeclaration", "<!ELEMENT P - - ANY", "without \">\""},
    {"AttributeWithoutDefault", "<!ATTLIST P id ID>", "broken ATTLIST of p"},
    {"UnclosedIgnoredSection", "<![ IGNORE [ <!ELEMENT P - - ANY>", "without \"]]>\""},
    {"PublicFileUnknown", "<!ENTITY % X PUBLIC \"-//None//EN\">%X;", "-//None//EN"},
    {"SelfReferringEntity", "<!ENTITY % A \"%A;\"><!ATTLIST P %A;>", "too deep"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, DtdReaderRefuses, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
