// The background picture as a link: relative to the document's folder, through the location
// corrector when the picture lies outside it, nothing when the user cancels.

#include "tabledialogs/BackgroundBrowse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BrowseCase {
    const char* name;
    const char* document;
    const char* chosen;
    const char* corrected;  // what the corrector answers; nullptr: it must not be asked
    const char* link;
};

class BackgroundBrowseCases : public testing::TestWithParam<BrowseCase> {};

// The lambdas take the place of the picture window and the corrector; asked collects each
// corrector call, so its arguments and the number of calls are checked as well as the link.
TEST_P(BackgroundBrowseCases, LinksThePictureOrWhatTheCorrectorMadeOfIt) {
    const BrowseCase& c = GetParam();
    std::vector<std::string> asked;
    BackgroundServices services;
    services.choosePicture = [&] { return std::string(c.chosen); };
    services.correct = [&](const std::string& document, const std::string& source) {
        asked.push_back(document + " | " + source);
        // A std::string cannot be built from nullptr, so an unwanted call gets a text that matches
        // no case's link.
        return std::string(c.corrected ? c.corrected : "(not expected)");
    };
    EXPECT_EQ(BrowseBackground(c.document, services), c.link);
    if (c.corrected)
        EXPECT_EQ(asked, std::vector<std::string>{std::string(c.document) + " | " + c.chosen});
    else
        EXPECT_TRUE(asked.empty());
}

// A picture in or below the document's folder is linked directly. For others the corrector's
// answer is made relative: /site/pages/grafika/tlo.gif seen from /site/pages/a.html gives
// grafika/tlo.gif, while an answer still outside the folder stays a full path. In the encoded case
// the two UTF-8 bytes of ł become the single byte B3 and # becomes %23, but the space stays.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BackgroundBrowseCases,
    testing::Values(
        BrowseCase{"InTheDocumentsFolder", "/site/index.html", "/site/tlo.gif", nullptr, "tlo.gif"},
        BrowseCase{"InASubfolder", "/site/index.html", "/site/img/tlo.gif", nullptr, "img/tlo.gif"},
        BrowseCase{"AboveIsCorrected", "/site/pages/a.html", "/site/tlo.gif",
                   "/site/pages/grafika/tlo.gif", "grafika/tlo.gif"},
        BrowseCase{"ElsewhereIsCorrected", "/site/index.html", "/home/ala/tlo.gif",
                   "/site/grafika/tlo.gif", "grafika/tlo.gif"},
        BrowseCase{"CorrectorDeclinedKeepsTheSource", "/site/index.html", "/pics/tlo.gif",
                   "/pics/tlo.gif", "/pics/tlo.gif"},
        BrowseCase{"LinkTextIsEncoded", "/site/index.html", "/site/t\xC5\x82o #1.gif", nullptr,
                   "t\xB3o %231.gif"},
        BrowseCase{"Cancelled", "/site/index.html", "", nullptr, ""}),
    [](const testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.name); });

}  // namespace
