/*
 * Checks the code page tables and ConvertCharset, with glibc's iconv as the independent measure
 * for single bytes and fixed byte strings for whole words. Table tests compare each byte of a set
 * with iconv, and round-trip tests then send bytes and words through UTF-8 and back. The remaining
 * tests fix the rules for what a target cannot hold, for invalid UTF-8 and for unknown set names.
 * Expected texts are written as UTF-8 and turned into Windows-1250 by a helper, so much here
 * depends on that one conversion.
 */
#include "common/Codepages.h"
#include "common/TextUtils.h"
#include "common/Win1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdlib>
#include <string>

namespace {

// Lets tests write Polish text readably in this UTF-8 source while passing Windows-1250 bytes to
// the converter.
std::string W(const char* utf8) {
    return Win1250FromUtf8(utf8);
}

// Failures then show byte values, since text in a single-byte set would not print readably.
// "\xB3\xF3" gives "B3 F3".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // index outside digits.
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Converts one byte with glibc; false when iconv has no character for it.
bool IconvToUtf8(const char* set, unsigned char byte, std::string& utf8) {
    iconv_t cd = iconv_open("UTF-8", set);
    // iconv_open reports failure as -1 cast to its handle type. The caller then sees the same
    // false as for a byte without a character.
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char in[1] = {static_cast<char>(byte)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // iconv moves outPtr past what it wrote, so the length of the result is the distance from out.
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (ok) utf8.assign(out, static_cast<size_t>(outPtr - out));
    return ok;
}

// Resolves "&#N;" references, so texts can be compared by meaning.
std::string ResolveReferences(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // Only decimal references are handled, which is the form the converter writes. A "&#"
        // without a later ";" is copied as ordinary text.
        if (utf8.compare(i, 2, "&#") == 0) {
            const std::size_t end = utf8.find(';', i);
            if (end != std::string::npos) {
                // Skips the two characters "&#"; strtoul stops by itself at the ";". "&#352;" thus
                // becomes Š.
                AppendUtf8(out,
                           static_cast<char32_t>(std::strtoul(utf8.c_str() + i + 2, nullptr, 10)));
                i = end + 1;
                continue;
            }
        }
        out += utf8[i++];
    }
    return out;
}

// --- The tables against glibc -------------------------------------------------------------------

struct TableCase {
    const char* name;
    const char* iconvName;
    // A table holds 128 entries for the bytes 0x80 to 0xFF, so byte b is found at b - 0x80. The
    // lower half is plain ASCII and has no table.
    const char16_t* high;  // nullptr: the Windows-1250 table of Win1250.h
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class CodepageTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(CodepageTableTest, AgreesWithIconvForEveryByte) {
    const TableCase& c = GetParam();
    for (int b = 0; b < 256; ++b) {
        char32_t ours;
        if (c.high)
            ours = b < 0x80 ? static_cast<char32_t>(b) : c.high[b - 0x80];
        else
            ours = Win1250ToUnicode(static_cast<unsigned char>(b));
        std::string expected;
        // For example 0x81 has no character in Windows-1250, so iconv refuses it and our table
        // must give U+0081. The other three sets have to be complete, which the nullptr check
        // enforces.
        if (!IconvToUtf8(c.iconvName, static_cast<unsigned char>(b), expected)) {
            // Only the bytes Windows-1250 leaves unassigned; they keep their own value.
            EXPECT_EQ(c.high, nullptr) << "byte " << b;
            EXPECT_EQ(ours, static_cast<char32_t>(b)) << "byte " << b;
            continue;
        }
        std::string got;
        AppendUtf8(got, ours);
        // Both sides are compared as UTF-8 bytes, because that is the form iconv delivers.
        EXPECT_EQ(Hex(got), Hex(expected)) << "byte 0x" << std::hex << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, CodepageTableTest,
                         testing::Values(TableCase{"Iso8859_2", "ISO-8859-2", kIso8859_2High},
                                         TableCase{"Cp852", "IBM852", kCp852High},
                                         TableCase{"Cp437", "IBM437", kCp437High},
                                         TableCase{"Win1250", "WINDOWS-1250", nullptr}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

// Every byte of a single-byte set goes to UTF-8 as glibc has it and comes back as itself.
struct SetCase {
    const char* name;
    const char* setName;
    const char* iconvName;
    // These bytes are left out of the comparison with iconv but must still come back unchanged.
    std::string ownBytes;  // bytes where the set differs from the one iconv knows
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class ByteRoundTripTest : public testing::TestWithParam<SetCase> {};

TEST_P(ByteRoundTripTest, EveryByteThroughUtf8AndBack) {
    const SetCase& c = GetParam();
    // Two checks per byte: the UTF-8 form against iconv where that applies, and the way back
    // without exception. The second also covers unassigned bytes, which would be lost if the
    // converter replaced them.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = ConvertCharset(byte, c.setName, "utf-8");
        std::string expected;
        // The 18 bytes listed for Mazovia are exactly those that
        // MazoviaHoldsThe18LettersAtTheirPlaces expects for the Polish letters.
        const bool own = c.ownBytes.find(static_cast<char>(b)) != std::string::npos;
        if (!own && IconvToUtf8(c.iconvName, static_cast<unsigned char>(b), expected)) {
            EXPECT_EQ(Hex(utf8), Hex(expected)) << "byte 0x" << std::hex << b;
        }
        EXPECT_EQ(Hex(ConvertCharset(utf8, "utf-8", c.setName)), Hex(byte))
            << "byte 0x" << std::hex << b;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ByteRoundTripTest,
    testing::Values(SetCase{"Iso8859_2", "iso-8859-2", "ISO-8859-2", ""},
                    SetCase{"Cp852", "cp852", "IBM852", ""},
                    SetCase{"Win1250", "win-1250", "WINDOWS-1250", ""},
                    // Code page 437 outside the Polish letters; those are checked below.
                    SetCase{"Mazovia", "mazovia", "IBM437",
                            "\x86\x8D\x8F\x90\x91\x92\x95\x98\x9C\x9E\xA0\xA1\xA2\xA3\xA4"
                            "\xA5\xA6\xA7"}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// --- The known conversions ----------------------------------------------------------------------

TEST(ConvertCharset, PolishWordToUtf8AndBack) {
    const std::string lodz = W("łódź");
    // Pins down the helper itself first; if W were wrong, the comparisons below would mean
    // nothing.
    ASSERT_EQ(Hex(lodz), "B3 F3 64 9F");
    const std::string utf8 = ConvertCharset(lodz, "win-1250", "utf-8");
    EXPECT_EQ(Hex(utf8), "C5 82 C3 B3 64 C5 BA");
    EXPECT_EQ(ConvertCharset(utf8, "utf-8", "win-1250"), lodz);
    EXPECT_EQ(ConvertCharset(utf8, "UTF-8", "Win-1250"), lodz) << "names without case";
}

// The letter ś moves from 0x9C to 0xB6, while ó is 0xF3 in both sets. For ascii the Polish letters
// lose their marks and keep their case.
TEST(ConvertCharset, Win1250ToIsoAndAscii) {
    EXPECT_EQ(Hex(ConvertCharset("\x9C\xF3", "win-1250", "iso-8859-2")), "B6 F3");
    EXPECT_EQ(ConvertCharset(W("łódź"), "win-1250", "ascii"), "lodz");
    EXPECT_EQ(ConvertCharset(W("Zażółć GĘŚLĄ JAŹŃ"), "win-1250", "ascii"), "Zazolc GESLA JAZN");
}

// Only Polish letters get a plain form. Š and ü become decimal references although a base letter
// exists, and so do dashes, quotes and the euro sign.
TEST(ConvertCharset, AsciiTargetWritesOtherCharactersAsReferences) {
    EXPECT_EQ(ConvertCharset(W("Škoda – „ü” €"), "win-1250", "ascii"),
              "&#352;koda &#8211; &#8222;&#252;&#8221; &#8364;");
}

// With ascii as the source nothing is decoded, so even bytes above 0x7F pass through unchanged for
// each target.
TEST(ConvertCharset, AsciiSourceIsLeftAsItIs) {
    const std::string text = "\xB3\xF3\x64\x9F \xC5\x82 \x80";
    for (const char* to : {"utf-8", "win-1250", "iso-8859-2", "mazovia", "ascii"})
        EXPECT_EQ(ConvertCharset(text, "ascii", to), text) << to;
}

TEST(ConvertCharset, Utf8DocumentKeepsItsMeaningThroughWin1250) {
    // The literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the C of "Cytat" would become part of "\x9E".
    const std::string doc =
        "<p>\xE2\x80\x9E"
        "Cytat\xE2\x80\x9D, \xE2\x80\x9Cquote\xE2\x80\x9D, "
        "\xF0\x9F\x98\x80, \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
        "\xC5\xBC\xC3\xB3\xC5\x82w</p>";
    // Characters Windows-1250 holds become single bytes, the others references: the emoji U+1F600
    // is written as 128512.
    const std::string win = ConvertCharset(doc, "utf-8", "win-1250");
    EXPECT_NE(win.find("\x93quote\x94"), std::string::npos) << "curly quotes exist in Windows-1250";
    EXPECT_NE(win.find("&#128512;"), std::string::npos) << "the emoji";
    EXPECT_NE(win.find("&#1055;&#1088;&#1080;&#1074;&#1077;&#1090;"), std::string::npos);
    EXPECT_NE(win.find(W("żółw")), std::string::npos);

    const std::string back = ConvertCharset(win, "win-1250", "utf-8");
    EXPECT_NE(back.find("\xE2\x80\x9Cquote\xE2\x80\x9D"), std::string::npos);
    // The way back leaves references as they are, so the two documents are equal only after
    // resolving them.
    EXPECT_EQ(ResolveReferences(back), doc);
}

// The final 0xC5 is a UTF-8 lead byte with nothing after it, so it too is taken alone. The valid
// letters around these bytes are not affected.
TEST(ConvertCharset, InvalidUtf8BytesAreTakenAsWin1250) {
    // A lone 0x9C is no UTF-8; as Windows-1250 it is "ś", which ISO 8859-2 writes as 0xB6.
    EXPECT_EQ(Hex(ConvertCharset("a\x9C"
                                 "b\xC5",
                                 "utf-8", "win-1250")),
              "61 9C 62 C5");
    EXPECT_EQ(Hex(ConvertCharset("a\x9C"
                                 "b",
                                 "utf-8", "iso-8859-2")),
              "61 B6 62");
}

// The mark is dropped when the text goes to another set, where it would turn up as a stray
// character. With the same set on both sides the bytes stay as they are.
TEST(ConvertCharset, Utf8ByteOrderMarkIsNoCharacterOfTheDocument) {
    EXPECT_EQ(ConvertCharset("\xEF\xBB\xBF<html>", "utf-8", "win-1250"), "<html>");
    EXPECT_EQ(ConvertCharset("\xEF\xBB\xBF<html>", "utf-8", "utf-8"), "\xEF\xBB\xBF<html>");
}

// Whether a reference is needed depends on the target alone. Mazovia keeps the code page 437
// characters outside its Polish letters, so ß fits, while Ť has no place there.
TEST(ConvertCharset, CharactersWithoutAFormBecomeReferences) {
    EXPECT_EQ(ConvertCharset(W("€ „x”"), "win-1250", "iso-8859-2"), "&#8364; &#8222;x&#8221;");
    EXPECT_EQ(ConvertCharset(W("€"), "win-1250", "cp852"), "&#8364;");
    EXPECT_EQ(ConvertCharset(W("ß"), "win-1250", "mazovia"), "\xE1") << "in code page 437";
    EXPECT_EQ(ConvertCharset(W("Ť"), "win-1250", "mazovia"), "&#356;");
}

// The name "unicode" means UTF-8 in both directions, not a two-byte form.
TEST(ConvertCharset, UnicodeIsWrittenAsUtf8) {
    EXPECT_EQ(Hex(ConvertCharset(W("łódź"), "win-1250", "unicode")), "C5 82 C3 B3 64 C5 BA");
    EXPECT_EQ(ConvertCharset("\xC5\x82\xC3\xB3"
                             "d\xC5\xBA",
                             "unicode", "win-1250"),
              W("łódź"));
}

// Apart from case a name must match exactly: "utf8 " is not "utf-8" and so falls back like the
// rest. The fallback holds for the source and for the target.
TEST(ConvertCharset, UnknownNamesCountAsWin1250) {
    const std::string text = W("Zażółć gęślą jaźń „€”");
    for (const char* name : {"windows-1250", "koi8-r", "", "utf8 "}) {
        EXPECT_EQ(ConvertCharset(text, name, "win-1250"), text) << name;
        EXPECT_EQ(ConvertCharset(text, "win-1250", name), text) << name;
        EXPECT_EQ(ConvertCharset(text, name, "iso-8859-2"),
                  ConvertCharset(text, "win-1250", "iso-8859-2"))
            << name;
    }
}

TEST(ConvertCharset, MazoviaHoldsThe18LettersAtTheirPlaces) {
    // Capitals first, then small letters, in the same order as the bytes below: Ą is 0x8F and ą is
    // 0x86.
    const std::string letters = W("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    const std::string mazovia = ConvertCharset(letters, "win-1250", "mazovia");
    EXPECT_EQ(Hex(mazovia), "8F 95 90 9C A5 A3 98 A0 A1 86 8D 91 92 A4 A2 9E A6 A7");
    EXPECT_EQ(ConvertCharset(mazovia, "mazovia", "win-1250"), letters);
    EXPECT_EQ(ConvertCharset(mazovia, "mazovia", "utf-8"), "ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
}

// The Polish all-caps word and a Czech name survive a trip to each set and back.
struct TripCase {
    const char* name;
    const char* setName;
    // When true, the Czech name must come back byte for byte. When false, some letters travel as
    // references, and only the meaning is compared.
    bool holdsCzechLetters;
};

void PrintTo(const TripCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundTripTest : public testing::TestWithParam<TripCase> {};

// Starts once from Windows-1250 and once from UTF-8, so each set is tested as a target and as a
// source for both.
TEST_P(RoundTripTest, PolishCapitalsBothWays) {
    const char* set = GetParam().setName;
    const std::string win = W("PÓŹNO");
    EXPECT_EQ(ConvertCharset(ConvertCharset(win, "win-1250", set), set, "win-1250"), win);
    const std::string utf8 = "PÓŹNO";
    EXPECT_EQ(ConvertCharset(ConvertCharset(utf8, "utf-8", set), set, "utf-8"), utf8);
}

TEST_P(RoundTripTest, CzechNameFromIsoBothWays) {
    const char* set = GetParam().setName;
    // In ISO 8859-2 the bytes are ř (F8), á (E1) and Š (A9). The ASSERT confirms this reading
    // before the trip is judged.
    const std::string iso = "Dvo\xF8\xE1k, \xA9koda";
    ASSERT_EQ(ConvertCharset(iso, "iso-8859-2", "utf-8"), "Dvořák, Škoda");
    const std::string there = ConvertCharset(iso, "iso-8859-2", set);
    // In Mazovia ř has no byte and travels as "&#345;", so references are resolved before
    // comparing. For sets that hold the letters, resolving changes nothing.
    EXPECT_EQ(ResolveReferences(ConvertCharset(there, set, "utf-8")), "Dvořák, Škoda");
    if (GetParam().holdsCzechLetters) {
        EXPECT_EQ(ConvertCharset(there, set, "iso-8859-2"), iso);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, RoundTripTest,
    testing::Values(TripCase{"Utf8", "utf-8", true}, TripCase{"Unicode", "unicode", true},
                    TripCase{"Iso8859_2", "iso-8859-2", true}, TripCase{"Cp852", "cp852", true},
                    TripCase{"Mazovia", "mazovia", false}, TripCase{"Win1250", "win-1250", true}),
    [](const testing::TestParamInfo<TripCase>& info) { return std::string(info.param.name); });

// The marks are gone after this conversion and cannot be restored, which is why ascii is not among
// the round-trip sets.
TEST(ConvertCharset, AsciiTargetIsOneWay) {
    EXPECT_EQ(ConvertCharset(W("PÓŹNO"), "win-1250", "ascii"), "POZNO");
    EXPECT_EQ(ConvertCharset("PÓŹNO", "utf-8", "ascii"), "POZNO");
}

}  // namespace
