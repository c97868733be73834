// Compiling a catalogue from an INI description and reading records back.

#include "tests/support/TempDir.h"
#include "toolbars/ToolBarsIO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Checks the binary catalogue format from both sides. The compile tests turn INI files into
// 679-byte records and compare the output with bytes laid out by hand, so an error shared by
// writer and reader cannot hide. The read tests go the other way: they put record bytes into a
// temporary file, whole, cut short or preceded by zeroes, and read them back by index or as a
// list. The last test works on a record in memory and needs no file.
const std::string kFixtures = std::string(KETRA_TEST_FIXTURES) + "/catalogue";

// A file that cannot be opened gives "", the same as an empty one.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next call reads it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A length-prefixed text at its offset, written by hand rather than through ToolRecord.
void Put(std::string& record, std::size_t offset, const std::string& text) {
    record[offset] = static_cast<char>(text.size());
    // Replacing a stretch with one of equal length keeps the record at 679 bytes and the later
    // offsets valid.
    record.replace(offset + 1, text.size(), text);
}

TEST(CompileToolCatalogue, WritesTheRecordsOfTheFixtureByteForByte) {
    TempDir dir;
    const std::string output = dir.File("tools.dat");
    const CompileOutcome outcome = CompileToolCatalogue(kFixtures + "/tools.ini", output);
    ASSERT_EQ(outcome.result, CompileResult::Done);

    // Texts take a length byte plus 40 or 80 characters, and the picture comes last: 41 + 41 + 81
    // + 81 + 41 + 394 = 679. Bytes not put in below must come out as zero.
    std::string first(679, '\0');
    Put(first, 0, "command_boldfont");
    // The literal is split because the "a" after \xb3 is a hex digit and would be read as part of
    // the escape.
    Put(first, 41,
        "Pogrubienie \xb3"
        "atwe");
    Put(first, 82, "Pogrubienie <b>");
    Put(first, 163, "user.so");
    Put(first, 244, "Run");
    first.replace(285, 394, FileBytes(kFixtures + "/long.bmp").substr(0, 394));

    // Texts longer than their fields are cut; "\" in Bitmap is a folder separator.
    std::string second(679, '\0');
    Put(second, 0, "command_with_a_name_longer_than_forty_ch");
    Put(second, 41, std::string(40, 'C'));
    Put(second, 82, std::string(80, 'h'));
    second.replace(285, 394, FileBytes(kFixtures + "/pictures/long.bmp"));

    EXPECT_EQ(FileBytes(output), first + second);
}

TEST(CompileToolCatalogue, AShortBitmapStopsAfterTheItemsBeforeIt) {
    TempDir dir;
    const std::string output = dir.File("tools.dat");
    const CompileOutcome outcome = CompileToolCatalogue(kFixtures + "/short.ini", output);
    EXPECT_EQ(outcome.result, CompileResult::BitmapError);
    // Items count from 0, so item 1 is the second one and exactly one whole record stands before
    // it.
    EXPECT_EQ(outcome.item, 1);
    const std::string bytes = FileBytes(output);
    ASSERT_EQ(bytes.size(), 679u);
    EXPECT_EQ(bytes.substr(1, 10), "command_br");
}

TEST(CompileToolCatalogue, ANegativeCountGivesAnEmptyFileAndAMissingPictureFails) {
    TempDir dir;
    // Count is the index of the last item, not the number of items: 0 still takes in Item0, and -1
    // takes in none even though Item0 is there.
    WriteBytes(dir.File("none.ini"), "[Global]\nCount=-1\n[Item0]\nCommand=command_br\n");
    const std::string output = dir.File("out.dat");
    // Old content shows that an empty catalogue really replaces the file.
    WriteBytes(output, "old content");
    ASSERT_TRUE(CompileToolCatalogue(dir.File("none.ini"), output));
    EXPECT_EQ(FileBytes(output), "");

    WriteBytes(dir.File("missing.ini"),
               "[Global]\nCount=0\n[Item0]\nCommand=command_br\nBitmap=nowhere.bmp\n");
    EXPECT_EQ(CompileToolCatalogue(dir.File("missing.ini"), output).result,
              CompileResult::BitmapError);
    EXPECT_EQ(CompileToolCatalogue(dir.File("none.ini"), dir.File("no/such/folder.dat")).result,
              CompileResult::OutputError);
}

class ReadToolRecordTest : public testing::Test {
protected:
    // Only prepares the bytes of two records; each test writes its own variant of them to path_.
    void SetUp() override {
        ToolRecord a, b;
        a.SetText(ToolRecord::Field::Command, "command_boldfont");
        b.SetText(ToolRecord::Field::Command, "command_italicfont");
        b.SetText(ToolRecord::Field::Hint, "Kursywa");
        bytes_ = std::string(reinterpret_cast<const char*>(a.Data()), 679) +
                 std::string(reinterpret_cast<const char*>(b.Data()), 679);
        path_ = dir_.File("bar.tlb");
    }

    TempDir dir_;
    std::string bytes_;
    std::string path_;
};

TEST_F(ReadToolRecordTest, ReadsByIndexAndGivesZeroPastTheEnd) {
    WriteBytes(path_, bytes_);
    ToolRecord record;
    EXPECT_EQ(ReadToolRecord(path_, 1, record), RecordRead::Whole);
    EXPECT_EQ(record.Command(), "command_italicfont");
    EXPECT_EQ(record.Hint(), "Kursywa");

    // With two records, 2 is the first index past the end. 1 << 30 times 679 does not fit in 32
    // bits, so an offset computed in int would go wrong.
    for (int index : {2, 3, -1, 1 << 30}) {
        // Filled before each read, so the comparison with an empty record proves that a failed
        // read clears it.
        record.SetText(ToolRecord::Field::Command, "left over");
        EXPECT_EQ(ReadToolRecord(path_, index, record), RecordRead::None) << index;
        EXPECT_EQ(record, ToolRecord()) << index;
    }
    EXPECT_EQ(ReadToolRecord(dir_.File("missing.tlb"), 0, record), RecordRead::None);
    EXPECT_EQ(ReadToolList(path_).size(), 2u);
}

TEST_F(ReadToolRecordTest, APartialLastRecordKeepsWhatWasThereAndZeroesTheRest) {
    // Of the second record 60 bytes remain: the 41 of Command and 19 of Caption. Hint, at offset
    // 82, and the picture are gone.
    WriteBytes(path_, bytes_.substr(0, 679 + 60));
    ToolRecord record;
    EXPECT_EQ(ReadToolRecord(path_, 1, record), RecordRead::Partial);
    EXPECT_EQ(record.Command(), "command_italicfont");
    EXPECT_EQ(record.Hint(), "");
    EXPECT_EQ(record.Bitmap()[0], 0);
    EXPECT_EQ(ReadToolList(path_).size(), 2u);
}

TEST_F(ReadToolRecordTest, AnEmptyCommandEndsTheList) {
    // The list stops at the zeroed record, although two good ones follow it.
    WriteBytes(path_, std::string(679, '\0') + bytes_);
    EXPECT_TRUE(ReadToolList(path_).empty());
    WriteBytes(path_, "");
    EXPECT_TRUE(ReadToolList(path_).empty());
}

TEST(ToolRecord, ALengthAboveTheFieldCountsAsItsMaximum) {
    ToolRecord record;
    record.Data()[0] = 200;
    EXPECT_EQ(record.Command().size(), 40u);
    record.SetText(ToolRecord::Field::Command, "abc");
    EXPECT_EQ(record.Command(), "abc");
    EXPECT_EQ(record.Data()[4], 0);  // the rest of the field is zeroed
    EXPECT_EQ(record.Caption(), "");
}

}  // namespace
