/*
 * Exercises the definitions file, a binary store of tags that own chained parameters, which in
 * turn own chained values. The tests write through the public functions, then check the result
 * both through the readers and at fixed byte offsets, so a change of record layout shows up here.
 * WalkAll follows the chains as a reader would and gives one list to compare. A second fixture
 * builds a sound file, damages chosen links and expects readers to stop and writers to change
 * nothing. The last test reads the definitions file that comes with the build.
 */
#include "common/VadeVeVaruz.h"

#include "common/TextUtils.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Must equal the text shown in the message box; unlike the texts stored in the file, it is not
// converted to Windows-1250.
const char kNoAccess[] = "Brak dostępu do pliku !!! Modyfikacja nie jest możliwa";

// A file that can't be opened reads as an empty string, so callers that need the file must check
// the size or content.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads four bytes, lowest first: 90 01 00 00 in hexadecimal gives 400. The step through unsigned
// char matters, since a negative char would be sign-extended and set all the higher bits. at()
// throws when the offset runs past the end.
int IntAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + i)))
             << (8 * i);
    return static_cast<int>(static_cast<std::int32_t>(v));
}

// Overwrites four bytes in place, lowest first. It can't lengthen the text, so a damage function
// that uses it leaves the file size alone.
void SetIntAt(std::string& bytes, std::size_t offset, int value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<char>(v >> (8 * i));
}

// Length-prefixed text of a field.
std::string TextAt(const std::string& bytes, std::size_t offset) {
    // The length byte is taken as unsigned, or a description longer than 127 bytes would give a
    // negative length.
    const auto length = static_cast<unsigned char>(bytes.at(offset));
    return bytes.substr(offset + 1, length);
}

// The walks the definitions editor and the attribute panel do, one line per live record:
// "tag", "tag/parameter", "tag/parameter=value". Each loop is capped so that a fault in the
// unit fails the test instead of hanging it; the cap is the bound the unit promises.
struct WalkResult {
    std::vector<std::string> lines;
    // Set for the tag chain only. Parameter and value readers give no error code here, so damage
    // in their chains shows as a shorter list.
    bool tagReadError = false;
    bool overran = false;
};

WalkResult WalkAll(const std::string& path) {
    WalkResult result;
    // The bound comes from the size of the file: a chain that visits no record twice can't have
    // more steps than there are records.
    const long long cap = static_cast<long long>(ReadBytes(path).size()) / kValueRecordSize + 1;
    std::vector<std::string> tags;
    TagRecord tag = FirstTag(path);
    for (long long steps = 0;; ++steps) {
        if (steps > cap) {
            result.overran = true;
            break;
        }
        // The name is taken before next is looked at, because the last live tag carries both a
        // name and -1. The empty name of a "no tag" result adds nothing.
        if (!tag.name.empty()) tags.push_back(tag.name);
        if (tag.next < 0) {
            result.tagReadError = tag.next == kReadError;
            break;
        }
        tag = NextTag(path, tag.next);
    }
    // Parameters are walked only after the tag chain has ended, so tags read before an error still
    // have theirs listed.
    for (const std::string& t : tags) {
        result.lines.push_back(t);
        ParameterRecord p = FirstParameter(path, t);
        // An empty name is the end mark for parameters, as an empty value is for values; this is
        // why the writers must refuse empty texts.
        for (long long steps = 0; !p.name.empty(); ++steps) {
            if (steps > cap) {
                result.overran = true;
                break;
            }
            result.lines.push_back(t + "/" + p.name);
            ValueRecord v = FirstValue(path, t, p.name);
            for (long long vs = 0; !v.value.empty(); ++vs) {
                if (vs > cap) {
                    result.overran = true;
                    break;
                }
                result.lines.push_back(t + "/" + p.name + "=" + v.value);
                if (v.next < 0) break;
                v = NextValue(path, t, p.name, v.next);
            }
            if (p.next < 0) break;
            p = NextParameter(path, t, p.next);
        }
    }
    return result;
}

// Gives each test its own folder and catches message boxes while it runs. The file does not exist
// until a test writes it. dir must be declared before path, whose initialiser uses it.
class DefinitionsFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("VadeVeVaruz.dat");
    ScopedScriptedMessageBoxes boxes;
};

TEST_F(DefinitionsFileTest, NewFileIsOnlyTheHeaderWithNoTags) {
    ASSERT_TRUE(CreateDefinitionsFile(path));
    const std::string bytes = ReadBytes(path);
    // The header is a text field at 0, thirty zero bytes from 54 and the position of the first tag
    // at 84; 84 + 4 = 88 is where the first record will start.
    ASSERT_EQ(bytes.size(), 88u);
    EXPECT_FALSE(TextAt(bytes, 0).empty());
    EXPECT_EQ(bytes.substr(54, 30), std::string(30, '\0'));
    EXPECT_EQ(IntAt(bytes, 84), -1);

    // The functions say "nothing" in different ways: FirstTag puts kNoLiveTag in next, while
    // FindTag returns -1 and ReadTag gives an empty name with next at -1.
    EXPECT_EQ(FirstTag(path).next, kNoLiveTag);
    EXPECT_EQ(FindTag(path, "a"), -1);
    const TagRecord none = ReadTag(path, "a");
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(none.next, -1);
}

TEST_F(DefinitionsFileTest, AddTagCreatesTheFileAndLinksRecordsInOrder) {
    const std::string link = Win1250FromUtf8("Odsyłacz");
    ASSERT_TRUE(AddTag(path, "a", link));
    ASSERT_TRUE(AddTag(path, "img", "Rysunek"));

    const std::string bytes = ReadBytes(path);
    // A tag record takes 312 bytes, so the second one starts at 88 + 312 = 400 and the file ends
    // at 712.
    ASSERT_EQ(bytes.size(), 88u + 2 * 312u);
    EXPECT_EQ(IntAt(bytes, 84), 88);
    EXPECT_EQ(TextAt(bytes, 88), "a");
    // The name field is a length byte and 40 characters, which puts the description at offset 41.
    EXPECT_EQ(TextAt(bytes, 88 + 41), link);
    // Offset 300 of a tag holds the position of the next tag and offset 304 that of its first
    // parameter; -1 ends either chain. The damage table below relies on the same offsets.
    EXPECT_EQ(IntAt(bytes, 88 + 300), 400);
    EXPECT_EQ(IntAt(bytes, 88 + 304), -1);
    EXPECT_EQ(bytes[88 + 308], 0);
    EXPECT_EQ(TextAt(bytes, 400), "img");
    EXPECT_EQ(IntAt(bytes, 400 + 300), -1);
    EXPECT_EQ(IntAt(bytes, 400 + 304), -1);

    EXPECT_EQ(FindTag(path, "img"), 400);
    EXPECT_EQ(FindTagPosition(path, "IMG"), 400);
    EXPECT_EQ(ReadTag(path, "img").description, "Rysunek");
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(DefinitionsFileTest, NamesCompareWithoutCaseIncludingPolishLetters) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    ASSERT_TRUE(AddTag(path, Win1250FromUtf8("żółć"), ""));
    const std::string before = ReadBytes(path);

    // Adding a live tag again succeeds but writes nothing: neither the new spelling nor the new
    // description is taken, even though the stored description is empty.
    EXPECT_TRUE(AddTag(path, "A", "inny opis"));
    EXPECT_TRUE(AddTag(path, Win1250FromUtf8("ŻÓŁĆ"), ""));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(ReadTag(path, "A").name, "a");
    EXPECT_EQ(ReadTag(path, "A").description, "");
}

TEST_F(DefinitionsFileTest, DeletedTagStaysInTheFileButIsNotListed) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    const auto size = ReadBytes(path).size();
    ASSERT_TRUE(DeleteTag(path, "A"));

    EXPECT_EQ(FirstTag(path).next, kNoLiveTag);
    EXPECT_EQ(ReadBytes(path).size(), size);
    // Deletion only marks the record. Lookup by name still finds it at its old position, and just
    // the listing calls pass over it.
    EXPECT_EQ(FindTag(path, "a"), 88);
    EXPECT_TRUE(ReadTag(path, "a").deleted);
    EXPECT_FALSE(DeleteTag(path, "b"));
}

TEST_F(DefinitionsFileTest, WalkSkipsDeletedRecordsAndKeepsInsertionOrder) {
    // The deletions below hit the first tag and one in the middle, the first parameter, and the
    // middle value, so skipping is tried both at the head of a chain and inside it.
    for (const char* t : {"a", "b", "c", "d"}) ASSERT_TRUE(AddTag(path, t, ""));
    ASSERT_TRUE(StoreParameter(path, "b", "p1", kParameterKindOther, ""));
    ASSERT_TRUE(StoreParameter(path, "b", "p2", kParameterKindOther, ""));
    ASSERT_TRUE(StoreParameter(path, "b", "p3", kParameterKindOther, ""));
    for (const char* v : {"v1", "v2", "v3"}) ASSERT_TRUE(StoreValue(path, "b", "p3", v));
    ASSERT_TRUE(DeleteTag(path, "a"));
    ASSERT_TRUE(DeleteTag(path, "c"));
    ASSERT_TRUE(DeleteParameter(path, "b", "p1"));
    ASSERT_TRUE(DeleteValue(path, "b", "p3", "v2"));

    const WalkResult walk = WalkAll(path);
    EXPECT_FALSE(walk.tagReadError);
    EXPECT_EQ(walk.lines,
              (std::vector<std::string>{"b", "b/p2", "b/p3", "b/p3=v1", "b/p3=v3", "d"}));

    // The last live tag carries -1; a Next from there finds none.
    const TagRecord d = NextTag(path, FindTagPosition(path, "c"));
    EXPECT_EQ(d.name, "d");
    EXPECT_EQ(d.next, -1);
    // Feeding the end mark back in is allowed and gives "no tag" rather than starting again from
    // the first.
    EXPECT_EQ(NextTag(path, d.next).next, kNoLiveTag);
    // A deleted tag's parameters are still reachable by name.
    EXPECT_TRUE(StoreParameter(path, "a", "x", kParameterKindLink, ""));
    // FirstParameter looks its tag up by name, so the deletion mark on "a" does not hide what
    // hangs below it.
    EXPECT_EQ(FirstParameter(path, "a").name, "x");
}

TEST_F(DefinitionsFileTest, StoringUnderOtherCaseRewritesTheRecordInPlace) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    ASSERT_TRUE(StoreParameter(path, "a", "href", kParameterKindLink, "Adres"));
    ASSERT_TRUE(StoreValue(path, "a", "href", "http://"));
    // Position and file size are noted to prove that the next store reuses the record instead of
    // appending another.
    const int position = FindParameterPosition(path, "a", "href");
    const auto size = ReadBytes(path).size();

    // Unlike AddTag on a live tag, this takes over everything given: the new spelling, the new
    // kind and even the empty description in place of "Adres". The link to the values has to
    // survive the rewrite.
    ASSERT_TRUE(StoreParameter(path, "a", "HREF", kParameterKindFont, ""));
    const ParameterRecord p = ReadParameter(path, "a", "href");
    EXPECT_EQ(p.name, "HREF");
    EXPECT_EQ(p.kind, kParameterKindFont);
    EXPECT_EQ(p.description, "");
    EXPECT_EQ(FindParameterPosition(path, "a", "Href"), position);
    EXPECT_EQ(ReadBytes(path).size(), size);
    EXPECT_EQ(FirstValue(path, "a", "HREF").value, "http://");
    EXPECT_EQ(WalkAll(path).lines, (std::vector<std::string>{"a", "a/HREF", "a/HREF=http://"}));

    ASSERT_TRUE(StoreValue(path, "a", "href", "HTTP://"));
    EXPECT_EQ(FirstValue(path, "a", "href").value, "HTTP://");
    EXPECT_EQ(ReadBytes(path).size(), size);
}

TEST_F(DefinitionsFileTest, StoringDeletedRecordsRevivesThemWithTheirChildren) {
    ASSERT_TRUE(AddTag(path, "img", "stary"));
    ASSERT_TRUE(StoreParameter(path, "img", "align=\"\"", kParameterKindLink, "stary"));
    ASSERT_TRUE(StoreValue(path, "img", "align=\"\"", "left"));
    ASSERT_TRUE(StoreValue(path, "img", "align=\"\"", "right"));
    ASSERT_TRUE(DeleteValue(path, "img", "align=\"\"", "right"));
    ASSERT_TRUE(DeleteParameter(path, "img", "align=\"\""));
    ASSERT_TRUE(DeleteTag(path, "img"));
    const auto size = ReadBytes(path).size();

    // Both the parameter and its tag are marked deleted at this point. Storing must clear the
    // parameter's mark and keep its value chain, so "left" is there again without being stored
    // anew.
    ASSERT_TRUE(StoreParameter(path, "img", "align=\"\"", kParameterKindOther, "nowy"));
    const ParameterRecord p = FirstParameter(path, "img");
    EXPECT_EQ(p.name, "align=\"\"");
    EXPECT_EQ(p.kind, kParameterKindOther);
    EXPECT_EQ(p.description, "nowy");
    EXPECT_FALSE(p.deleted);
    EXPECT_EQ(FirstValue(path, "img", "align=\"\"").value, "left");

    // This value had been deleted on its own, so reviving its parameter doesn't bring it back; it
    // needs a store of its own.
    ASSERT_TRUE(StoreValue(path, "img", "align=\"\"", "right"));
    ASSERT_TRUE(AddTag(path, "IMG", "nowy opis"));
    const TagRecord t = FirstTag(path);
    // Reviving a tag keeps the old spelling but takes the new description, provided that one isn't
    // empty, as the second round below shows.
    EXPECT_EQ(t.name, "img");
    EXPECT_EQ(t.description, "nowy opis");
    EXPECT_FALSE(t.deleted);
    ASSERT_TRUE(DeleteTag(path, "img"));
    ASSERT_TRUE(AddTag(path, "img", ""));  // the page re-adds a tag with no description
    EXPECT_EQ(FirstTag(path).description, "nowy opis");
    // Everything was revived in its old record, so nothing was appended and the order of the
    // values stays left, right.
    EXPECT_EQ(ReadBytes(path).size(), size);
    EXPECT_EQ(WalkAll(path).lines,
              (std::vector<std::string>{"img", "img/align=\"\"", "img/align=\"\"=left",
                                        "img/align=\"\"=right"}));
}

// Names and values hold 40 characters, descriptions 255. Lookups have to cut their argument in the
// same way, or a tag stored under 45 letters could never be found again under those same 45.
TEST_F(DefinitionsFileTest, LongTextsAreCutBothWhenStoredAndWhenLookedUp) {
    const std::string name45(45, 'n');
    const std::string name40(40, 'n');
    const std::string description(300, 'd');
    ASSERT_TRUE(AddTag(path, name45, description));
    ASSERT_TRUE(StoreParameter(path, name45, name45 + "x", kParameterKindStyle, description));
    // The owners are addressed by the cut names, although they were stored under longer ones.
    ASSERT_TRUE(StoreValue(path, name40, name40, name45));

    const TagRecord t = FirstTag(path);
    EXPECT_EQ(t.name, name40);
    EXPECT_EQ(t.description, std::string(255, 'd'));
    const ParameterRecord p = FirstParameter(path, name40);
    EXPECT_EQ(p.name, name40);
    EXPECT_EQ(p.description, std::string(255, 'd'));
    EXPECT_EQ(FirstValue(path, name40, name40).value, name40);

    // Another long name that cuts to the same text is the same record, not a second one.
    const auto size = ReadBytes(path).size();
    EXPECT_TRUE(AddTag(path, name40 + "zzzzz", ""));
    EXPECT_TRUE(StoreValue(path, name45, name45, name40 + "q"));
    EXPECT_EQ(ReadBytes(path).size(), size);
}

// The end mark must give an empty record even when the chain has entries, so a loop may pass next
// on without testing it first.
TEST_F(DefinitionsFileTest, NextWithMinusOneGivesTheEndRecord) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    ASSERT_TRUE(StoreParameter(path, "a", "href", kParameterKindLink, ""));
    ASSERT_TRUE(StoreValue(path, "a", "href", "x"));

    const ParameterRecord p = NextParameter(path, "a", -1);
    EXPECT_TRUE(p.name.empty());
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.firstValue, 0);
    EXPECT_EQ(p.next, -1);
    const ValueRecord v = NextValue(path, "a", "href", -1);
    EXPECT_TRUE(v.value.empty());
    EXPECT_EQ(v.next, -1);
    EXPECT_EQ(NextTag(path, -1).next, kNoLiveTag);
}

TEST_F(DefinitionsFileTest, DeleteResultsFollowWhetherRecordsExist) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    EXPECT_FALSE(DeleteParameter(path, "a", "href"));  // the tag has no parameters
    EXPECT_FALSE(DeleteParameter(path, "b", "href"));  // no such tag
    ASSERT_TRUE(StoreParameter(path, "a", "href", kParameterKindLink, ""));
    // True here means that the tag has parameters and its chain could be read, not that something
    // was deleted. Callers can't use the result to learn whether the name existed.
    EXPECT_TRUE(DeleteParameter(path, "a", "title"));    // has one, name not found
    EXPECT_FALSE(DeleteValue(path, "a", "href", "x"));   // no values
    EXPECT_FALSE(DeleteValue(path, "a", "title", "x"));  // no such parameter
    ASSERT_TRUE(StoreValue(path, "a", "href", "x"));
    EXPECT_TRUE(DeleteValue(path, "a", "href", "y"));
    EXPECT_EQ(FirstValue(path, "a", "href").value, "x");
    // Values match without regard to case, so "X" deletes "x".
    EXPECT_TRUE(DeleteValue(path, "a", "href", "X"));
    EXPECT_TRUE(FirstValue(path, "a", "href").value.empty());
}

TEST_F(DefinitionsFileTest, WritersRefuseMissingOwnersAndEmptyNames) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    ASSERT_TRUE(StoreParameter(path, "a", "href", kParameterKindLink, ""));
    const std::string before = ReadBytes(path);
    // Owners are not created on the way: a parameter needs an existing tag, and a value an
    // existing parameter.
    EXPECT_FALSE(StoreParameter(path, "b", "href", kParameterKindLink, ""));
    EXPECT_FALSE(StoreValue(path, "a", "title", "x"));
    EXPECT_FALSE(StoreValue(path, "b", "href", "x"));
    // An empty name would end every walk that reaches it.
    EXPECT_FALSE(AddTag(path, "", "opis"));
    EXPECT_FALSE(StoreParameter(path, "a", "", kParameterKindLink, ""));
    EXPECT_FALSE(StoreValue(path, "a", "href", ""));
    // Comparing all bytes also rules out a record that was appended but never linked, which a walk
    // would not show.
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(DefinitionsFileTest, MissingFileReadsAsEmptyAndIsNotCreatedByReaders) {
    EXPECT_EQ(FindTag(path, "a"), -1);
    EXPECT_EQ(FindTagPosition(path, "a"), -1);
    EXPECT_EQ(ReadTag(path, "a").next, -1);
    EXPECT_EQ(FirstTag(path).next, kNoLiveTag);
    // A position left over from an earlier read gives "no tag" once the file is gone, not a read
    // error.
    EXPECT_EQ(NextTag(path, 88).next, kNoLiveTag);
    EXPECT_TRUE(ReadParameter(path, "a", "href").name.empty());
    EXPECT_TRUE(FirstParameter(path, "a").name.empty());
    EXPECT_TRUE(FirstValue(path, "a", "href").value.empty());
    EXPECT_FALSE(DeleteTag(path, "a"));
    // Of the writers, AddTag is the one that creates the file; this one needs a tag and so fails
    // without leaving an empty file behind.
    EXPECT_FALSE(StoreParameter(path, "a", "href", kParameterKindLink, ""));
    EXPECT_FALSE(::access(path.c_str(), F_OK) == 0);
}

TEST_F(DefinitionsFileTest, BackslashesInThePathAreSeparators) {
    ASSERT_EQ(::mkdir(dir.File("Services").c_str(), 0700), 0);
    // On this platform a backslash is an ordinary character in file names, so without conversion
    // the data would not end up in the Services folder, where the next line looks for it.
    const std::string built = dir.Path() + "\\Services\\VadeVeVaruz.dat";
    ASSERT_TRUE(AddTag(built, "a", ""));
    EXPECT_EQ(FindTag(dir.File("Services/VadeVeVaruz.dat"), "a"), 88);
}

TEST_F(DefinitionsFileTest, AddTagReportsAFileThatCannotBeCreatedOrRead) {
    EXPECT_FALSE(AddTag(dir.File("no-such-folder/VadeVeVaruz.dat"), "a", ""));
    // One failure must show one message, not one for every step that failed.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, kNoAccess);
    EXPECT_EQ(boxes.Messages()[0].kind, MessageKind::Error);

    // Forgets the first message, or the check below would pass without a second one.
    boxes.Clear();
    EXPECT_FALSE(AddTag(dir.Path(), "a", ""));  // a folder in the file's place
    EXPECT_TRUE(boxes.Showed(kNoAccess));
    // A path that exists but can't be read is an error, whereas a missing file counts as having no
    // tags and gives -1.
    EXPECT_EQ(FindTag(dir.Path(), "a"), kReadError);
    EXPECT_EQ(FirstTag(dir.Path()).next, kReadError);
}

// Lets the file grow by only a few bytes, so the next append fails half-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the tested code can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        // Only the soft limit is lowered. A lowered hard limit could not be raised again by an
        // ordinary process, and the destructor has to restore the old value.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler returns, so no write can meet the limit
        // with the default handler in place.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(DefinitionsFileTest, AppendFailingHalfWayIsReportedAndLeavesChainsIntact) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    ASSERT_TRUE(StoreParameter(path, "a", "href", kParameterKindLink, ""));
    const std::string before = ReadBytes(path);
    // They start as true, so the checks pass only if each call really returned false.
    bool tag = true;
    bool parameter = true;
    bool value = true;
    {
        // The limit covers every file the process writes, so the calls run in a short scope and
        // the checks wait until it is lifted. Twenty bytes are too few for any record: even a
        // value record has its link only at offset 44.
        FileSizeLimit limit(before.size() + 20);
        tag = AddTag(path, "img", "");
        parameter = StoreParameter(path, "a", "title", kParameterKindOther, "");
        value = StoreValue(path, "a", "href", "http://");
    }
    EXPECT_FALSE(tag);
    EXPECT_FALSE(parameter);
    EXPECT_FALSE(value);
    EXPECT_TRUE(boxes.Showed(kNoAccess));
    // Nothing links to the bytes written past the old end.
    const std::string after = ReadBytes(path);
    // Just the old length is compared, since part of a failed record may remain behind it. That
    // tail does no harm as long as no link points there, so a record must be written before it is
    // linked.
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(WalkAll(path).lines, (std::vector<std::string>{"a", "a/href"}));
}

// --- Damaged files ------------------------------------------------------------------------------

// Positions of the records in the sound file every damage starts from.
struct Layout {
    // href and target are parameters of tag a, and align is one of img; x and y are the values of
    // href, left and right those of align.
    int tagA, tagImg, href, target, x, y, align, left, right;
};

// Names the kind of chain that is broken, and so decides which calls have to report failure.
enum class Hit { TagChain, ParameterChain, ValueChain };

struct Damage {
    const char* name;
    Hit hit;
    // Gets the sound file's bytes and may change links, shorten the content or replace it
    // altogether.
    std::function<void(std::string& bytes, const Layout& at)> apply;
};

std::ostream& operator<<(std::ostream& out, const Damage& d) {
    return out << d.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class DamagedFileTest : public DefinitionsFileTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        const std::string align = "align=\"\"";
        ASSERT_TRUE(AddTag(path, "a", ""));
        ASSERT_TRUE(AddTag(path, "img", ""));
        ASSERT_TRUE(StoreParameter(path, "a", "href", kParameterKindLink, ""));
        ASSERT_TRUE(StoreValue(path, "a", "href", "x"));
        // Stored between the two values of href, so that href's value chain has to jump over a
        // record of another kind.
        ASSERT_TRUE(StoreParameter(path, "a", "target", kParameterKindOther, ""));
        ASSERT_TRUE(StoreValue(path, "a", "href", "y"));
        ASSERT_TRUE(StoreParameter(path, "img", align, kParameterKindOther, ""));
        ASSERT_TRUE(StoreValue(path, "img", align, "left"));
        ASSERT_TRUE(StoreValue(path, "img", align, "right"));
        // Positions are looked up while the file is still sound; after the damage these calls
        // could fail.
        at.tagA = FindTagPosition(path, "a");
        at.tagImg = FindTagPosition(path, "img");
        at.href = FindParameterPosition(path, "a", "href");
        at.target = FindParameterPosition(path, "a", "target");
        at.align = FindParameterPosition(path, "img", align);
        at.x = ReadParameter(path, "a", "href").firstValue;
        // NextValue returns the record at the position it is given, so this reads x itself, and
        // its next is the position of y.
        at.y = NextValue(path, "a", "href", at.x).next;
        at.left = ReadParameter(path, "img", align).firstValue;
        at.right = NextValue(path, "img", align, at.left).next;
        // A missing link would be -1, and the damage functions would then write at wrong offsets.
        ASSERT_GT(at.y, 0);
        ASSERT_GT(at.right, 0);

        std::string bytes = ReadBytes(path);
        GetParam().apply(bytes, at);
        WriteBytes(path, bytes);
    }
    Layout at{};
};

TEST_P(DamagedFileTest, ReadersEndWithAnErrorAndWritersLeaveTheFileAlone) {
    // Taken after the damage, so the final comparison shows that none of the calls below wrote
    // anything, not even a repair.
    const std::string damaged = ReadBytes(path);
    const WalkResult walk = WalkAll(path);
    EXPECT_FALSE(walk.overran);

    switch (GetParam().hit) {
        case Hit::TagChain:
            EXPECT_TRUE(walk.tagReadError);
            // A name that isn't there forces the search along the whole chain up to the damage.
            // The three lookups report it differently: FindTag gives kReadError, FindTagPosition
            // -1, and ReadTag a next of 0.
            EXPECT_EQ(FindTag(path, "nosuch"), kReadError);
            EXPECT_EQ(FindTagPosition(path, "nosuch"), -1);
            EXPECT_EQ(ReadTag(path, "nosuch").next, 0);
            // When the chain can't be read to its end, nobody knows whether the tag exists, so
            // adding must fail rather than risk a duplicate.
            EXPECT_FALSE(AddTag(path, "nosuch", ""));
            EXPECT_TRUE(boxes.Showed(kNoAccess));
            EXPECT_FALSE(DeleteTag(path, "nosuch"));
            break;
        case Hit::ParameterChain:
            // The tag chain is still whole, so damage further down must not be reported as a tag
            // error.
            EXPECT_FALSE(walk.tagReadError);
            EXPECT_TRUE(ReadParameter(path, "a", "nosuch").name.empty());
            EXPECT_EQ(FindParameterPosition(path, "a", "nosuch"), -1);
            EXPECT_FALSE(StoreParameter(path, "a", "nosuch", kParameterKindOther, ""));
            EXPECT_FALSE(DeleteParameter(path, "a", "nosuch"));
            break;
        case Hit::ValueChain:
            EXPECT_FALSE(walk.tagReadError);
            // Both value chains are tried, so each value damage has to break href's chain as well
            // as that of align.
            for (const auto& [tag, parameter] :
                 {std::pair<std::string, std::string>{"a", "href"}, {"img", "align=\"\""}}) {
                EXPECT_FALSE(StoreValue(path, tag, parameter, "nosuch")) << tag;
                EXPECT_FALSE(DeleteValue(path, tag, parameter, "nosuch")) << tag;
            }
            break;
    }
    EXPECT_EQ(ReadBytes(path), damaged);
}

std::string Garbage(std::size_t size) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(2000);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Links are set by offset: 84 is the header's first tag; in a tag, 300 is the next tag and 304 the
// first parameter; in a parameter, 300 is the first value and 304 the next parameter; in a value,
// 44 is the next value. The cases cover loops, positions inside the header, negative positions
// other than -1, positions beyond the end, and records that begin inside the file but don't fit.
const Damage kDamages[] = {
    {"TagChainCycle", Hit::TagChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.tagImg + 300, at.tagA); }},
    {"TagPointsAtItself", Hit::TagChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.tagA + 300, at.tagA); }},
    {"FirstTagInsideHeader", Hit::TagChain,
     [](std::string& b, const Layout&) { SetIntAt(b, 84, 20); }},
    {"NegativeFirstTag", Hit::TagChain, [](std::string& b, const Layout&) { SetIntAt(b, 84, -5); }},
    {"TagPastTheEnd", Hit::TagChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.tagImg + 300, 1 << 30); }},
    {"TagRecordCutShort", Hit::TagChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.tagImg + 300, int(b.size()) - 100); }},
    {"HeaderCutShort", Hit::TagChain, [](std::string& b, const Layout&) { b.resize(60); }},
    {"EmptyFile", Hit::TagChain, [](std::string& b, const Layout&) { b.clear(); }},
    {"Garbage", Hit::TagChain, [](std::string& b, const Layout&) { b = Garbage(4000); }},
    {"ParameterChainCycle", Hit::ParameterChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.target + 304, at.href); }},
    {"FirstParameterBehindItsTag", Hit::ParameterChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.tagA + 304, at.tagA); }},
    {"NegativeNextParameter", Hit::ParameterChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.href + 304, -7); }},
    {"ParameterPastTheEnd", Hit::ParameterChain,
     [](std::string& b, const Layout& at) { SetIntAt(b, at.tagA + 304, int(b.size())); }},
    {"ValueChainCycle", Hit::ValueChain,
     [](std::string& b, const Layout& at) {
         // Makes href's chain run x, y, x and so on, while right in the other chain points at
         // itself: a loop of two records and a loop of one.
         SetIntAt(b, at.y + 44, at.x);
         SetIntAt(b, at.right + 44, at.right);
     }},
    {"ValuePastTheEnd", Hit::ValueChain,
     [](std::string& b, const Layout& at) {
         // The highest 32-bit int: adding a record size to it in int arithmetic would overflow, so
         // a bounds check has to avoid that sum.
         SetIntAt(b, at.href + 300, 0x7fffffff);
         SetIntAt(b, at.right + 44, int(b.size()) + 52);
     }},
    {"ValueRecordCutShort", Hit::ValueChain,
     [](std::string& b, const Layout& at) {
         // Uses the size before the cut. Since right's link ends at offset 48, this position is at
         // least right + 38 and so lies behind the new end at right + 30.
         SetIntAt(b, at.y + 44, int(b.size()) - 10);
         // Keeps the beginning of right but drops its link at offset 44, so the record starts
         // inside the file and can't be read whole.
         b.resize(at.right + 30);
     }},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DefinitionsFileTest, LengthBytesBeyondTheFieldAreReadAsTheWholeField) {
    ASSERT_TRUE(AddTag(path, "a", ""));
    std::string bytes = ReadBytes(path);
    // A length of 200 in a field of 40 characters must be cut to the field, or the name would run
    // on into the description.
    bytes[88] = static_cast<char>(200);
    std::fill(bytes.begin() + 89, bytes.begin() + 129, 'q');
    WriteBytes(path, bytes);
    EXPECT_EQ(FirstTag(path).name, std::string(40, 'q'));
}

// --- The file shipped with the program
// ------------------------------------------------------------

std::string ShippedDefinitions() {
    // Test programs sit in <build>/tests; the compiled data in <build>/Resources.
    char exe[4096] = {};
    // readlink adds no terminating zero, so the returned length decides how much of the buffer is
    // used.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    // If the link can't be read, the folder stays empty and the path becomes /Resources/..., which
    // the access check in the test then reports.
    std::string folder = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
    // The first cut drops the program's name and the second the tests folder: /b/tests/t becomes
    // /b/tests and then /b.
    folder = folder.substr(0, folder.rfind('/'));
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/Resources/Definitions/Services/VadeVeVaruz.dat";
}

TEST(ShippedDefinitionsFile, HoldsStylesAlignAndScriptParameters) {
    const std::string path = ShippedDefinitions();
    // Stops here if the file is absent, since readers treat a missing file as empty and the
    // failures below would hide the cause.
    ASSERT_EQ(::access(path.c_str(), R_OK), 0) << path;
    const WalkResult walk = WalkAll(path);
    EXPECT_FALSE(walk.tagReadError);
    EXPECT_FALSE(walk.overran);

    // Style properties are kept as the parameters of an entry named @styles, stored like any tag.
    const TagRecord styles = ReadTag(path, "@styles");
    EXPECT_EQ(styles.name, "@styles");
    EXPECT_EQ(ReadParameter(path, "@styles", "color").kind, kParameterKindColour);
    EXPECT_EQ(ReadParameter(path, "@styles", "font-family").kind, kParameterKindFont);
    EXPECT_FALSE(FirstValue(path, "@styles", "text-align").value.empty());

    for (const char* tag : {"p", "div", "h1", "h6", "img", "table", "tr", "td", "th", "hr"})
        EXPECT_EQ(ReadParameter(path, tag, "align=\"\"").name, "align=\"\"") << tag;
    // The tags whose dialogs have a script page list their events.
    for (const char* tag :
         {"a", "img", "hr", "embed", "table", "tr", "td", "th", "frameset", "frame", "iframe"}) {
        bool script = false;
        // Relies on NextParameter giving an empty name for -1 to end the loop. It has no step cap
        // of its own; the walk above has already followed these chains to their end.
        for (ParameterRecord p = FirstParameter(path, tag); !p.name.empty() && !script;
             p = NextParameter(path, tag, p.next))
            script = p.kind == kParameterKindScript && !p.description.empty();
        EXPECT_TRUE(script) << tag;
    }
    // Names are stored with their ="" part, and a lookup has to include it.
    EXPECT_EQ(ReadParameter(path, "a", "onclick=\"\"").kind, kParameterKindScript);
    EXPECT_EQ(ReadParameter(path, "a", "href=\"\"").kind, kParameterKindLink);
    EXPECT_EQ(ReadParameter(path, "img", "src=\"\"").kind, kParameterKindImage);
}

}  // namespace
