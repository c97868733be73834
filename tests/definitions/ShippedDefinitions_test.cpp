// The tag definitions file the build compiles, read back through the program's own readers and
// held against the HTML 4.01 DTDs: every element and attribute they declare is listed, with a
// kind that suits its declared type and the values of enumerated ones on offer.
#include "DtdReader.h"

#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kDefinitions = KETRA_SHIPPED_DEFINITIONS;
const std::string kDtdFolder = KETRA_HTML401_DTDS;

struct ShippedParameter {
    ParameterRecord record;
    std::vector<std::string> values;
};

// Keyed by lower-case names so that the DTD reader's lower-case names find their tags and
// parameters however the definitions file writes them; the records keep the spelling as read.
struct ShippedTag {
    TagRecord record;
    std::map<std::string, ShippedParameter> parameters;  // by lower-case name before "="
};

// For a name such as align="" this gives "align". A bare name such as noshade has no "=", so find
// gives npos and substr takes the whole name.
std::string AttributeName(const std::string& parameter) {
    return LowerCase(parameter.substr(0, parameter.find('=')));
}

// The whole file, walked the way the settings page and the attribute panel walk it.
std::map<std::string, ShippedTag> ReadShipped() {
    std::map<std::string, ShippedTag> tags;
    // The walk ends at an empty name or at a next below kNoPosition. Each record's next is where
    // the following call resumes, so the calls must run in this order.
    for (TagRecord t = FirstTag(kDefinitions); t.next >= kNoPosition && !t.name.empty();
         t = NextTag(kDefinitions, t.next)) {
        // Tag names that differ only in case share one entry: the later record replaces the
        // earlier one, while their parameters gather in the same map.
        ShippedTag& tag = tags[LowerCase(t.name)];
        tag.record = t;
        for (ParameterRecord p = FirstParameter(kDefinitions, t.name); !p.name.empty();
             p = NextParameter(kDefinitions, t.name, p.next)) {
            ShippedParameter& parameter = tag.parameters[AttributeName(p.name)];
            parameter.record = p;
            // Values are looked up by the parameter's name as read, with any ="" still on it, not
            // by the map key. An empty value ends the list.
            for (ValueRecord v = FirstValue(kDefinitions, t.name, p.name); !v.value.empty();
                 v = NextValue(kDefinitions, t.name, p.name, v.next))
                parameter.values.push_back(v.value);
        }
        // A negative next means nothing follows. The tag has been stored by now, and leaving here
        // keeps that position from reaching NextTag.
        if (t.next < 0) break;
    }
    return tags;
}

struct DtdFile {
    const char* name;
    const char* file;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const DtdFile& d) {
    return out << d.name;
}

// The definitions are read once and shared through shipped_, which the tests only read. GoogleTest
// builds a new fixture for each test, so dtd_ starts empty and is filled from the parameter's DTD
// in SetUp.
class ShippedDefinitions : public ::testing::TestWithParam<DtdFile> {
protected:
    static void SetUpTestSuite() {
        shipped_ = new std::map<std::string, ShippedTag>(ReadShipped());
    }
    static void TearDownTestSuite() {
        delete shipped_;
        shipped_ = nullptr;
    }

    // A failed ASSERT here keeps the test body from running, so the bodies can count on a DTD that
    // was read and a non-empty shipped_.
    void SetUp() override {
        const std::string path = kDtdFolder + "/" + GetParam().file;
        ASSERT_EQ(::access(path.c_str(), R_OK), 0)
            << path << " is missing: the HTML 4.01 DTDs come with the Debian package "
            << "w3c-sgml-lib, which scripts/setup installs";
        DtdOptions options;
        // frameset.dtd names the transitional DTD by its public identifier only.
        options.publicFiles["-//W3C//DTD HTML 4.01 Transitional//EN"] = "loose.dtd";
        // Keeping these three unexpanded leaves types such as "%URI;" for the kind test to
        // compare. Expanded, they would fall through to its last branch and demand the wrong
        // kinds.
        options.keptEntities = {"Script", "Color", "URI"};
        std::string error;
        ASSERT_TRUE(ReadDtdFile(path, options, dtd_, error)) << path << ": " << error;
        // Tests that skip unlisted tags would pass on an empty map without checking anything.
        ASSERT_FALSE(shipped_->empty()) << kDefinitions;
    }

    // Expects a lower-case name. The pointer leads into the shared map, so it holds until
    // TearDownTestSuite; null means the tag is not listed.
    const ShippedTag* Tag(const std::string& element) const {
        const auto found = shipped_->find(element);
        return found == shipped_->end() ? nullptr : &found->second;
    }

    static std::map<std::string, ShippedTag>* shipped_;
    Dtd dtd_;
};

std::map<std::string, ShippedTag>* ShippedDefinitions::shipped_ = nullptr;

TEST_P(ShippedDefinitions, ListEveryElementAndAttribute) {
    // Misses are gathered, so one failure names them all, for example " <hr> td.align".
    std::string missing;
    for (const auto& [element, declared] : dtd_.elements) {
        const ShippedTag* tag = Tag(element);
        if (!tag) {
            missing += " <" + element + ">";
            continue;
        }
        for (const DtdAttribute& attribute : declared.attributes)
            if (!tag->parameters.count(attribute.name))
                missing += " " + element + "." + attribute.name;
    }
    EXPECT_EQ(missing, "");
}

TEST_P(ShippedDefinitions, GiveEachAttributeTheKindOfItsType) {
    std::string wrong;
    for (const auto& [element, declared] : dtd_.elements) {
        const ShippedTag* tag = Tag(element);
        if (!tag) continue;  // reported by ListEveryElementAndAttribute
        for (const DtdAttribute& attribute : declared.attributes) {
            const auto found = tag->parameters.find(attribute.name);
            if (found == tag->parameters.end()) continue;
            const ParameterRecord& p = found->second.record;
            // The order of the branches matters. A boolean attribute comes first because it has to
            // be bare: noshade, declared as (noshade), needs the name noshade and the switch kind.
            // Others must read exactly like align="", so a name in capitals is found through its
            // lower-case key yet fails here. Only then does the declared type choose the kinds
            // allowed.
            bool right;
            if (attribute.Boolean())
                right = p.kind == kParameterKindSwitch && p.name == attribute.name;
            else if (p.name != attribute.name + "=\"\"")
                right = false;  // inserted as written, so it must carry its ="" (or be bare)
            else if (attribute.type == "%Script;")
                right = p.kind == kParameterKindScript;
            else if (attribute.type == "%Color;")
                right = p.kind == kParameterKindColour;
            else if (attribute.type == "%URI;")
                right = p.kind == kParameterKindLink || p.kind == kParameterKindImage ||
                        p.kind == kParameterKindMedia;
            else
                right = p.kind == kParameterKindOther || p.kind == kParameterKindStyle ||
                        p.kind == kParameterKindFont;
            if (!right)
                wrong += " " + element + "." + p.name + "(" + std::to_string(p.kind) + " for " +
                         attribute.type + ")";
        }
    }
    EXPECT_EQ(wrong, "");
}

TEST_P(ShippedDefinitions, OfferTheValuesOfEnumeratedAttributes) {
    std::string missing;
    for (const auto& [element, declared] : dtd_.elements) {
        const ShippedTag* tag = Tag(element);
        if (!tag) continue;
        for (const DtdAttribute& attribute : declared.attributes) {
            const auto found = tag->parameters.find(attribute.name);
            // A boolean attribute's single value is its own name, already written by inserting it
            // bare, so no value need be offered.
            if (found == tag->parameters.end() || attribute.Boolean()) continue;
            for (const std::string& value : attribute.values) {
                bool offered = false;
                // The check runs one way: each declared value must be on offer, but extra values
                // in the definitions file pass.
                for (const std::string& v : found->second.values) offered |= SameText(v, value);
                if (!offered) missing += " " + element + "." + attribute.name + "=" + value;
            }
        }
    }
    EXPECT_EQ(missing, "");
}

TEST_P(ShippedDefinitions, NameAlignExactlyAsTheAlignmentCommandsLookItUp) {
    for (const auto& [element, declared] : dtd_.elements) {
        if (!declared.Find("align")) continue;
        // The name is looked up with its ="" and must come back the same; an empty name is what a
        // tag without the parameter gives, as the check on "b" below shows.
        EXPECT_EQ(ReadParameter(kDefinitions, element, "align=\"\"").name, "align=\"\"") << element;
    }
    // A tag without an align attribute gets the fallback pair instead.
    EXPECT_EQ(ReadParameter(kDefinitions, "b", "align=\"\"").name, "");
}

// The last argument names the instances, giving tests such as
// Html401/ShippedDefinitions.ListEveryElementAndAttribute/Frameset. GoogleTest needs these names
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Html401, ShippedDefinitions,
                         ::testing::Values(DtdFile{"Transitional", "loose.dtd"},
                                           DtdFile{"Frameset", "frameset.dtd"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedDefinitionsContent, DescribeEveryTagAndParameter) {
    std::string bare;
    // Reads the file afresh, since shipped_ exists only while the parameterised suite runs. Tags
    // the DTDs do not declare are checked here too.
    for (const auto& [name, tag] : ReadShipped()) {
        if (tag.record.description.empty()) bare += " <" + name + ">";
        for (const auto& [attribute, parameter] : tag.parameters)
            if (parameter.record.description.empty()) bare += " " + name + "." + attribute;
    }
    EXPECT_EQ(bare, "");
}

TEST(ShippedDefinitionsContent, StylesFitTheStylePageAsBareProperties) {
    // The style page lists the first 200 non-script parameters of "@styles" and writes each
    // name followed by ":".
    int listed = 0;
    for (ParameterRecord p = FirstParameter(kDefinitions, "@styles"); !p.name.empty();
         p = NextParameter(kDefinitions, "@styles", p.next)) {
        // The page leaves scripts out, so one here would never be shown; with none, the count
        // below equals what the page has to list.
        EXPECT_NE(p.kind, kParameterKindScript) << p.name;
        // With ":" added, color becomes "color:", whereas a name carrying ="" or a space would not
        // make a property.
        EXPECT_EQ(p.name.find_first_of("=\" "), std::string::npos) << p.name;
        ++listed;
    }
    // If "@styles" were absent the loop would not run and its checks would pass unseen.
    EXPECT_GT(listed, 0);
    EXPECT_LE(listed, 200);
}

}  // namespace
