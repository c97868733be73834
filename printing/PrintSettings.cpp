#include "printing/PrintSettings.h"

#include "common/TextUtils.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

#include <algorithm>

namespace {

constexpr int kDefaultFontSize = 12;
const char* const kDefaultTextFont = "FixedSys";
const char* const kDefaultHeaderFont = "fixedsys";


// A stored value that is there and not blank, else the fallback.
std::string StoredOr(const SettingsKey& key, const char* section, const std::string& name,
                     const std::string& fallback) {
    if (!key.ValueExists(section, name)) return fallback;
    std::string value = key.ReadString(section, name, fallback);
    return Trimmed(value, kLineBlanks).empty() ? fallback : value;
}

int SizeOr(const SettingsKey& key, const char* section, const std::string& name, int fallback) {
    int size = 0;
    if (key.ValueExists(section, name) && ParseFontSize(key.ReadString(section, name, ""), size))
        return size;
    return fallback;
}

void ReadFont(const SettingsKey& key, const std::string& prefix, PrintFontSettings& font) {
    font.size = SizeOr(key, kPrintSection, prefix + "FontSize", kDefaultFontSize);
    font.name = StoredOr(key, kPrintSection, prefix + "FontName", kDefaultHeaderFont);
    font.italic = key.ReadBool(kPrintSection, prefix + "Italic", false);
    font.bold = key.ReadBool(kPrintSection, prefix + "Bold", false);
    font.underline = key.ReadBool(kPrintSection, prefix + "Underline", false);
}

}  // namespace

PrintSettings ReadPrintSettings(const SettingsKey* key) {
    PrintSettings s;
    s.text.name = kDefaultTextFont;
    s.header.name = kDefaultHeaderFont;
    s.footer.name = kDefaultHeaderFont;
    if (!key) return s;

    s.text.size = SizeOr(*key, kPrintSection, "FontSize",
                         SizeOr(*key, kPrintEditorSection, "FontSize", kDefaultFontSize));
    s.text.name = StoredOr(*key, kPrintSection, "FontName",
                           StoredOr(*key, kPrintEditorSection, "FontName", kDefaultTextFont));
    const int spacing = key->ReadInteger(kPrintSection, "Spacing", 0);
    if (spacing >= 0 && spacing <= 2) s.spacing = static_cast<LineSpacing>(spacing);
    if (key->ReadInteger(kPrintSection, "Meassureunits", 0) == 1) s.unit = MeasureUnit::Inches;
    s.leftBorder = key->ReadBool(kPrintSection, "LeftBorder", false);
    s.rightBorder = key->ReadBool(kPrintSection, "RightBorder", false);
    s.topBorder = key->ReadBool(kPrintSection, "TopBorder", false);
    s.bottomBorder = key->ReadBool(kPrintSection, "BottomBorder", false);
    s.leftMargin = key->ReadString(kPrintSection, "LeftMargin", s.leftMargin);
    s.rightMargin = key->ReadString(kPrintSection, "RightMargin", s.rightMargin);
    s.topMargin = key->ReadString(kPrintSection, "TopMargin", s.topMargin);
    s.bottomMargin = key->ReadString(kPrintSection, "BottomMargin", s.bottomMargin);
    s.wordWrap = key->ReadBool(kPrintSection, "WordWrap", s.wordWrap);
    ReadFont(*key, "Header", s.header);
    s.headerText = ReadSystemText(*key, kPrintSection, "HeaderText", s.headerText);
    ReadFont(*key, "Footer", s.footer);
    s.footerText = ReadSystemText(*key, kPrintSection, "FooterText", s.footerText);

    s.tabWidth = ReadSetting(key, setting::kEditorTabWidth);
    return s;
}

bool WritePrintSettings(SettingsKey& key, const PrintSettings& s) {
    const char* const section = kPrintSection;
    auto font = [&](const std::string& prefix, const PrintFontSettings& f, bool styled) {
        return key.WriteInteger(section, prefix + "FontSize", f.size) &&
               key.WriteString(section, prefix + "FontName", f.name) &&
               (!styled || (key.WriteBool(section, prefix + "Italic", f.italic) &&
                            key.WriteBool(section, prefix + "Bold", f.bold) &&
                            key.WriteBool(section, prefix + "Underline", f.underline)));
    };
    return font("", s.text, false) &&
           key.WriteInteger(section, "Spacing", static_cast<int>(s.spacing)) &&
           key.WriteInteger(section, "Meassureunits", static_cast<int>(s.unit)) &&
           key.WriteBool(section, "LeftBorder", s.leftBorder) &&
           key.WriteBool(section, "RightBorder", s.rightBorder) &&
           key.WriteBool(section, "TopBorder", s.topBorder) &&
           key.WriteBool(section, "BottomBorder", s.bottomBorder) &&
           key.WriteString(section, "LeftMargin", s.leftMargin) &&
           key.WriteString(section, "RightMargin", s.rightMargin) &&
           key.WriteString(section, "TopMargin", s.topMargin) &&
           key.WriteString(section, "BottomMargin", s.bottomMargin) &&
           key.WriteBool(section, "WordWrap", s.wordWrap) && font("Header", s.header, true) &&
           WriteSystemText(key, section, "HeaderText", s.headerText) &&
           font("Footer", s.footer, true) && WriteSystemText(key, section, "FooterText", s.footerText);
}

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
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == ',' || c == '.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digit || whole > 1e9) return false;
    value = whole + fraction;
    return true;
}

bool ParseFontSize(const std::string& text, int& value) {
    const std::string number = Trimmed(text, kLineBlanks);
    if (number.empty() || number.size() > 3) return false;
    int size = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        size = size * 10 + (c - '0');
    }
    if (size < kMinPrintFontSize || size > kMaxPrintFontSize) return false;
    value = size;
    return true;
}
