// The build tool that turns the readable toolbar sources into tools.dat, *.tlb and order.def.

#include "tests/support/TempDir.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Writes a small source folder, runs the real build tool on it as a separate process, and judges
// it by exit status, printed messages and the files it leaves. Sources starts out valid, so each
// fault case damages one detail and any failure can be put down to that. Compile joins both output
// streams, which is why a message can be searched for without knowing where it was printed. The
// results are read back with the program's own catalogue reader.
std::string Rows(char colour) {
    std::string rows;
    for (int i = 0; i < 23; ++i) rows += std::string(11, '.') + std::string(12, colour) + "\n";
    return rows;
}

// A small complete source folder; a case may spoil one file of it.
struct Sources {
    // Each row is 23 pixels and a line break, 24 bytes in all; the fault cases below count on
    // this.
    std::string pictures =
        "# two pictures\npicture: bold\n" + Rows('k') + "\npicture: line\n" + Rows('R');
    std::string ini =
        "[Global]\nCount=1\n"
        "[Item0]\nCommand=command_boldfont\nCaption=Pogrubienie\nHint=Pogrubienie "
        "<b>\nBitmap=bold.bmp\n"
        "[Item1]\nCommand=command_hr\nCaption=Linia pozioma\nHint=Wstaw linię\nBitmap=line.bmp\n";
    // Comments and blank lines give no tool, and a command may be repeated, so this page has three
    // tools. It is five lines long, which puts a line appended by a fault case at number 6.
    std::string page = "# a page\ncommand_hr\n\ncommand_boldfont\ncommand_hr\n";
    std::string order = "[Toolbars]\nCount=1\n[ToolBar]\nToolbar1=Próba\n";
};

// A status of -1 means the tool could not be started or did not exit normally, so it matches
// neither the 0 nor the 1 the tests expect.
struct ToolRun {
    int status = -1;
    std::string output;
};

class TlbCompileTest : public testing::Test {
protected:
    ToolRun Compile(const Sources& sources) {
        const std::string source = dir_.File("src");
        ::mkdir(source.c_str(), 0755);
        ::mkdir((source + "/pages").c_str(), 0755);
        std::ofstream(source + "/pictures.txt") << sources.pictures;
        std::ofstream(source + "/tools.ini") << sources.ini;
        std::ofstream(source + "/pages/Próba.txt") << sources.page;
        std::ofstream(source + "/order.def") << sources.order;
        // The quotes keep a folder name with spaces in one piece for the shell.
        const std::string command = std::string(KETRA_TLB_COMPILE) + " '" + source + "' '" +
                                    dir_.File("work") + "' '" + out_ + "' 2>&1";
        ToolRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        // A longer line arrives in pieces, which the appending joins again.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    TempDir dir_;
    // Depends on dir_ being declared above it and so constructed first.
    std::string out_ = dir_.File("out");
};

TEST_F(TlbCompileTest, WritesTheCataloguePagesAndOrder) {
    const ToolRun run = Compile(Sources());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<ToolRecord> tools = ReadToolList(out_ + "/tools.dat");
    ASSERT_EQ(tools.size(), 2u);
    // The source text is UTF-8, where the last letter takes two bytes; in the record it is one.
    EXPECT_EQ(tools[1].Hint(), "Wstaw lini\xea");  // Windows-1250
    const QImage picture = DecodeToolBitmap(tools[1].Bitmap(), ToolRecord::kBitmapSize);
    ASSERT_FALSE(picture.isNull());
    // Columns 0 to 10 are dots, which come out transparent, and columns 11 to 22 carry the colour.
    // The mask below drops the alpha byte and leaves pure red for "R".
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(picture.pixel(22, 22) & 0xFFFFFF, 0xFF0000u);

    const std::vector<ToolRecord> page = ReadToolList(ToolbarFilePath(out_, "Próba"));
    ASSERT_EQ(page.size(), 3u);
    // Line order on the page decides, not catalogue order: command_hr comes first here although it
    // is Item1.
    EXPECT_EQ(page[0], tools[1]);
    EXPECT_EQ(page[1], tools[0]);
    EXPECT_EQ(page[2], tools[1]);
    EXPECT_TRUE(std::ifstream(out_ + "/order.def").good());
}

struct Fault {
    const char* meaning;
    std::function<void(Sources&)> spoil;
    const char* reported;  // part of the message
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.meaning;
}

class TlbCompileFault : public TlbCompileTest, public testing::WithParamInterface<Fault> {};

TEST_P(TlbCompileFault, StopsTheBuildAndSaysWhere) {
    Sources sources;
    GetParam().spoil(sources);
    const ToolRun run = Compile(sources);
    // Exactly 1, so a crash does not pass for a reported fault.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(GetParam().reported), std::string::npos) << run.output;
}

const Fault kFaults[] = {
    {"ShortRow", [](Sources& s) { s.pictures.replace(s.pictures.find("\n.") + 1, 1, ""); },
     "pictures.txt:3: a row has 23 pixels"},
    {"UnknownColour", [](Sources& s) { s.pictures[s.pictures.rfind('R')] = 'Q'; },
     "unknown colour 'Q'"},
    {"TooFewRows", [](Sources& s) { s.pictures.resize(s.pictures.size() - 24); },
     "picture \"line\" needs 23 rows"},
    {"CaptionTooLong",
     [](Sources& s) { s.ini.replace(s.ini.find("Linia pozioma"), 13, std::string(41, 'x')); },
     "[Item1]: Caption is longer than 40"},
    {"CommandTwice",
     [](Sources& s) { s.ini.replace(s.ini.find("command_hr"), 10, "command_boldfont"); },
     "[Item1]: needs a Command of its own"},
    {"MissingPicture", [](Sources& s) { s.ini.replace(s.ini.find("line.bmp"), 8, "none.bmp"); },
     "Bitmap \"none.bmp\""},
    {"NoWindows1250Form", [](Sources& s) { s.ini.replace(s.ini.find("Linia"), 5, "Лінія"); },
     "outside Windows-1250"},
    {"UnknownCommandOnAPage", [](Sources& s) { s.page += "command_nothing\n"; },
     "Próba.txt:6: \"command_nothing\" is not in the catalogue"},
    {"OrderWithoutItsPage", [](Sources& s) { s.order.replace(s.order.find("Próba"), 6, "Inna"); },
     "Toolbar1 names no page"},
};

std::string FaultMeaning(const testing::TestParamInfo<Fault>& info) {
    return info.param.meaning;
}

INSTANTIATE_TEST_SUITE_P(Cases, TlbCompileFault, testing::ValuesIn(kFaults), FaultMeaning);

TEST_F(TlbCompileTest, AFaultyCatalogueLeavesNoCatalogueBehind) {
    Sources sources;
    // Count=2 asks for an Item2 that is not there, so the fault comes after two good items, when
    // part of a catalogue could already have been written.
    sources.ini.replace(sources.ini.find("Count=1"), 7, "Count=2");
    EXPECT_EQ(Compile(sources).status, 1);
    EXPECT_FALSE(std::ifstream(out_ + "/tools.dat").good());
    EXPECT_FALSE(std::ifstream(out_ + "/tools.dat.part").good());
}

}  // namespace
