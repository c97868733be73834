/*
 * Moves the print settings between a SettingsKey and a PrintSettings, and turns text into margin
 * and font size numbers. The three fonts share ReadFont and WriteFont, each described by a small
 * table of its setting descriptors, while the other values are read and written one by one. The
 * two parsers touch no settings; they accept a text only as a whole and leave the caller's value
 * unchanged when they return false.
 */
#include "printing/PrintSettings.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TextUtils.h"

namespace {

// The settings of one font of the page: the text's, the header's or the footer's.
struct FontSettings {
    const TextSetting& name;
    const IntegerSetting& size;
    // The three style pointers are either all set or all null: ReadFont and WriteFont test only
    // italic and then dereference bold and underline as well.
    const FlagSetting* italic;  // the text font has no styles
    const FlagSetting* bold;
    const FlagSetting* underline;
};

const FontSettings kTextFont{setting::kPrintFontName, setting::kPrintFontSize, nullptr, nullptr,
                             nullptr};
const FontSettings kHeaderFont{setting::kPrintHeaderFontName, setting::kPrintHeaderFontSize,
                               &setting::kPrintHeaderItalic, &setting::kPrintHeaderBold,
                               &setting::kPrintHeaderUnderline};
const FontSettings kFooterFont{setting::kPrintFooterFontName, setting::kPrintFooterFontSize,
                               &setting::kPrintFooterItalic, &setting::kPrintFooterBold,
                               &setting::kPrintFooterUnderline};

PrintFontSettings ReadFont(const SettingsKey* key, const FontSettings& font) {
    PrintFontSettings f;
    f.name = ReadSetting(key, font.name);
    f.size = ReadSetting(key, font.size);
    // For a font without styles the flags keep the defaults of PrintFontSettings.
    if (font.italic) {
        f.italic = ReadSetting(key, *font.italic);
        f.bold = ReadSetting(key, *font.bold);
        f.underline = ReadSetting(key, *font.underline);
    }
    return f;
}

// The chain stops at the first write that fails. Without styles, the null italic pointer makes the
// last part true, so only size and name decide the result.
bool WriteFont(SettingsKey* key, const FontSettings& font, const PrintFontSettings& f) {
    return WriteSetting(key, font.size, f.size) && WriteSetting(key, font.name, f.name) &&
           (!font.italic ||
            (WriteSetting(key, *font.italic, f.italic) && WriteSetting(key, *font.bold, f.bold) &&
             WriteSetting(key, *font.underline, f.underline)));
}

}  // namespace

PrintSettings ReadPrintSettings(const SettingsKey* key) {
    PrintSettings s;
    s.text = ReadFont(key, kTextFont);
    // The enums are stored as plain integers, so renumbering LineSpacing or MeasureUnit would
    // change the meaning of settings already saved. The cast itself checks no range.
    s.spacing = static_cast<LineSpacing>(ReadSetting(key, setting::kPrintSpacing));
    s.unit = static_cast<MeasureUnit>(ReadSetting(key, setting::kPrintMeasureUnit));
    s.leftBorder = ReadSetting(key, setting::kPrintLeftBorder);
    s.rightBorder = ReadSetting(key, setting::kPrintRightBorder);
    s.topBorder = ReadSetting(key, setting::kPrintTopBorder);
    s.bottomBorder = ReadSetting(key, setting::kPrintBottomBorder);
    s.leftMargin = ReadSetting(key, setting::kPrintLeftMargin);
    s.rightMargin = ReadSetting(key, setting::kPrintRightMargin);
    s.topMargin = ReadSetting(key, setting::kPrintTopMargin);
    s.bottomMargin = ReadSetting(key, setting::kPrintBottomMargin);
    s.wordWrap = ReadSetting(key, setting::kPrintWordWrap);
    s.header = ReadFont(key, kHeaderFont);
    s.headerText = ReadSetting(key, setting::kPrintHeaderText);
    s.footer = ReadFont(key, kFooterFont);
    s.footerText = ReadSetting(key, setting::kPrintFooterText);
    // This is the editor's own setting, taken along for the layout. WritePrintSettings leaves it
    // out, so saving the print settings does not change the editor's tab width.
    s.tabWidth = ReadSetting(key, setting::kEditorTabWidth);
    return s;
}

// False can mean partly saved: the writes before the failing one are not undone here, and the ones
// after it are not tried. A new print setting needs a line both here and in ReadPrintSettings.
bool WritePrintSettings(SettingsKey& settings, const PrintSettings& s) {
    SettingsKey* key = &settings;
    return WriteFont(key, kTextFont, s.text) &&
           WriteSetting(key, setting::kPrintSpacing, static_cast<int>(s.spacing)) &&
           WriteSetting(key, setting::kPrintMeasureUnit, static_cast<int>(s.unit)) &&
           WriteSetting(key, setting::kPrintLeftBorder, s.leftBorder) &&
           WriteSetting(key, setting::kPrintRightBorder, s.rightBorder) &&
           WriteSetting(key, setting::kPrintTopBorder, s.topBorder) &&
           WriteSetting(key, setting::kPrintBottomBorder, s.bottomBorder) &&
           WriteSetting(key, setting::kPrintLeftMargin, s.leftMargin) &&
           WriteSetting(key, setting::kPrintRightMargin, s.rightMargin) &&
           WriteSetting(key, setting::kPrintTopMargin, s.topMargin) &&
           WriteSetting(key, setting::kPrintBottomMargin, s.bottomMargin) &&
           WriteSetting(key, setting::kPrintWordWrap, s.wordWrap) &&
           WriteFont(key, kHeaderFont, s.header) &&
           WriteSetting(key, setting::kPrintHeaderText, s.headerText) &&
           WriteFont(key, kFooterFont, s.footer) &&
           WriteSetting(key, setting::kPrintFooterText, s.footerText);
}

// Accepts digits with at most one comma or point, whichever the user types. ".5" and "5." pass,
// while "." alone, "-5" and "1.2.3" are refused.
bool ParseMargin(const std::string& text, double& value) {
    // By hand: the C library's conversion follows the process locale, which Qt sets from the
    // environment, so "12.5" could read as 12.
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool point = false;
    bool digit = false;
    for (char c : Trimmed(text, kLineBlanks)) {
        if (c >= '0' && c <= '9') {
            digit = true;
            if (point) {
                // Each decimal digit weighs a tenth of the one before. "12,25" gives whole = 12,
                // then 2 * 0.1 and 5 * 0.01, so 12.25.
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                // As a double, whole cannot overflow like an int on a very long number; it only
                // grows, and the limit after the loop refuses it.
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == ',' || c == '.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // The digit flag refuses an empty text and a lone separator, which would otherwise read as 0.
    if (!digit || whole > 1e9) return false;
    value = whole + fraction;
    return true;
}

bool ParseFontSize(const std::string& text, int& value) {
    const std::string number = Trimmed(text, kLineBlanks);
    // At most three characters keep size at 999 or below, so the int cannot overflow. Leading
    // zeros count towards the length: "012" is read as 12, but "0012" is refused.
    if (number.empty() || number.size() > 3) return false;
    int size = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        size = size * 10 + (c - '0');
    }
    // The range is checked on the finished number, and value is assigned only after that.
    if (size < kMinPrintFontSize || size > kMaxPrintFontSize) return false;
    value = size;
    return true;
}
