#include "common/DocumentTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TagsCase {
    const char* text;
    std::vector<std::string> starts;
    std::vector<std::string> tags;
};

const TagsCase kCases[] = {
    {"<p><A NAME=\"góra\">x</a><abbr>y</abbr><a href=b>",
     {"<a"},
     {"<A NAME=\"góra\">", "<abbr>", "<a href=b>"}},
    // The tag runs to the first ">", a quoted one too (as the name readers always took it).
    {"<map name=\"m\" title=\"a>b\"><area></map>", {"<map"}, {"<map name=\"m\" title=\"a>"}},
    // No ">" after it: an empty entry, for each such place.
    {"<basefont size=3><basefont size=5", {"<basefont"}, {"<basefont size=3>", ""}},
    {"<a<a>", {"<a"}, {"<a<a>", "<a>"}},
    {"no tags here", {"<a"}, {}},
    // Several starts: in the order of the text.
    {"<IFRAME name=i><frame name=f><frameset>",
     {"<frame", "<iframe"},
     {"<IFRAME name=i>", "<frame name=f>", "<frameset>"}},
};

TEST(DocumentTagsTest, FindsEachTagFromItsStart) {
    for (const TagsCase& c : kCases) {
        std::vector<std::string> found;
        for (std::string_view tag : TagsStartingWith(c.text, c.starts)) found.emplace_back(tag);
        EXPECT_EQ(found, c.tags) << c.text;
    }
}

}  // namespace
