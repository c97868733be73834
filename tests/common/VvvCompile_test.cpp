// The build tool that compiles the readable definitions source: what it writes, and that a
// faulty source stops it with the line named and no output left behind.
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Drops the program's name and then its folder from the path of the running program: "/b/tests/t"
// becomes "/b/tests", then "/b", and the tool is "/b/tools/vvv-compile/vvv-compile". If the link
// cannot be read, the folder stays empty and the path starts at the root.
std::string Tool() {
    // Test programs sit in <build>/tests, the tool in <build>/tools/vvv-compile.
    char exe[4096] = {};
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
    folder = folder.substr(0, folder.rfind('/'));
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/tools/vvv-compile/vvv-compile";
}

struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool through the shell and returns its exit code with what it printed. The status is -1
// when the pipe cannot be opened or the command does not exit normally.
ToolRun Compile(const TempDir& dir, const std::string& source) {
    {
        // The inner block closes the stream, so the whole text is in the file before the tool
        // opens it.
        std::ofstream out(dir.File("source.txt"), std::ios::binary);
        out << source;
    }
    // Standard error joins standard output, because the pipe carries only the latter and the
    // refusal tests search it for the message.
    const std::string command =
        Tool() + " '" + dir.File("source.txt") + "' '" + dir.File("out.dat") + "' 2>&1";
    ToolRun run{-1, std::string()};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// The group stands first in the source, yet "@styles" must be the first tag. "p" has a parameter
// of its own beside the group's, "td" has the group's alone.
TEST(VvvCompile, WritesTagsParametersValuesAndGroupsInOrder) {
    TempDir dir;
    const ToolRun run = Compile(dir,
                                "# comment\n"
                                "\n"
                                "group: ev\n"
                                "param: onclick=\"\" | 3 | Kliknięcie\n"
                                "values: history.back()\n"
                                "end\n"
                                "tag: @styles | Style\n"
                                "param: color | 5 | Kolor tekstu\n"
                                "tag: p | Akapit\n"
                                "param: align=\"\" | 7 | Wyrównanie\n"
                                "values: left | center\n"
                                "values: right\n"
                                "use: ev\n"
                                "tag: td | Komórka\n"
                                "use: ev\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string path = dir.File("out.dat");
    EXPECT_FALSE(Exists(path + ".part"));

    EXPECT_EQ(FirstTag(path).name, "@styles");
    EXPECT_EQ(ReadParameter(path, "@styles", "color").kind, kParameterKindColour);
    // The source is UTF-8 and the compiled text Windows-1250, so the expected text is converted
    // first.
    EXPECT_EQ(ReadParameter(path, "p", "onclick=\"\"").description, Win1250FromUtf8("Kliknięcie"));
    EXPECT_EQ(ReadParameter(path, "td", "onclick=\"\"").kind, kParameterKindScript);
    std::string values;
    // An empty value ends the list, which works because the compiler refuses empty values (row
    // EmptyValue). The two "values:" lines of "align" run on as one list.
    for (ValueRecord v = FirstValue(path, "p", "align=\"\""); !v.value.empty();
         v = NextValue(path, "p", "align=\"\"", v.next))
        values += v.value + ";";
    EXPECT_EQ(values, "left;center;right;");
    EXPECT_EQ(FirstValue(path, "td", "onclick=\"\"").value, "history.back()");
}

struct BadSource {
    const char* name;
    const char* source;
    const char* line;  // "source.txt:<n>:" expected in the message
};

// gtest prints the parameter of a failed test through this operator, so the report shows the row's
// name.
std::ostream& operator<<(std::ostream& out, const BadSource& b) {
    return out << b.name;
}

class VvvCompileRefuses : public ::testing::TestWithParam<BadSource> {};

// A tool that could not start would also give a nonzero status; the line number in the message
// shows that the compiler read the source and refused it.
TEST_P(VvvCompileRefuses, NamesTheLineAndLeavesNoOutput) {
    TempDir dir;
    const ToolRun run = Compile(dir, GetParam().source);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(GetParam().line), std::string::npos) << run.output;
    EXPECT_FALSE(Exists(dir.File("out.dat")));
    EXPECT_FALSE(Exists(dir.File("out.dat.part")));
}

// Names and values are compared without regard to case: "A" repeats "a". A missing "end" is
// reported at the last line of the source. In CharacterOutsideWin1250 the euro and trademark signs
// exist in Windows-1250, so only the last character is at fault.
const BadSource kBadSources[] = {
    {"TagInOtherCaseTwice", "tag: a | x\ntag: A | y\n", "source.txt:2:"},
    {"ParameterTwice", "tag: a | x\nparam: href=\"\" | 0 | x\nparam: HREF=\"\" | 0 | y\n",
     "source.txt:3:"},
    {"ValueTwice", "tag: a | x\nparam: p | 7 | x\nvalues: a | b | A\n", "source.txt:3:"},
    {"ParameterBeforeTag", "param: href=\"\" | 0 | x\n", "source.txt:1:"},
    {"ValuesBeforeParameter", "tag: a | x\nvalues: v\n", "source.txt:2:"},
    {"KindOutOfRange", "tag: a | x\nparam: p | 9 | x\n", "source.txt:2:"},
    {"NameLongerThan40", "tag: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa | x\n", "source.txt:1:"},
    {"CharacterOutsideWin1250", "tag: a | \xe2\x82\xac\xe2\x84\xa2 \xe4\xb8\xad\n",
     "source.txt:1:"},
    {"UnknownKeyword", "tag: a | x\nattr: p\n", "source.txt:2:"},
    {"GroupWithoutEnd", "group: g\nparam: p | 7 | x\n", "source.txt:2:"},
    {"UnknownGroup", "tag: a | x\nuse: nosuch\n", "source.txt:2:"},
    {"EmptyValue", "tag: a | x\nparam: p | 7 | x\nvalues: a || b\n", "source.txt:3:"},
};

INSTANTIATE_TEST_SUITE_P(Faults, VvvCompileRefuses, ::testing::ValuesIn(kBadSources),
                         [](const ::testing::TestParamInfo<BadSource>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
