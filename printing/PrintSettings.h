#pragma once
// The print settings of the settings key, section "printer\Print", read and written through the
// settings registry (common/SettingsList.def), which also holds their chain of defaults: the
// options dialog, the preview and printing all read them here, so the dialog shows what prints,
// and the preview shows it too.
//
// Stored forms: font sizes, "Spacing" and "Meassureunits" as decimal integers, the check boxes as
// booleans, font names as UTF-8, margins as typed (a decimal number with "," or "."), the header
// and footer texts as the system's Windows-1250 text in the header codes of HeaderCodes.h.

#include "common/SettingsRegistry.h"

#include <string>

class SettingsKey;

enum class LineSpacing { Single = 0, OneAndHalf = 1, Double = 2 };
enum class MeasureUnit { Millimetres = 0, Inches = 1 };

struct PrintFontSettings {
    std::string name;
    int size = setting::kPrintHeaderFontSize.fallback;
    bool italic = false;
    bool bold = false;
    bool underline = false;
};

struct PrintSettings {
    PrintFontSettings text;
    LineSpacing spacing = LineSpacing::Single;
    MeasureUnit unit = MeasureUnit::Millimetres;
    bool leftBorder = false;
    bool rightBorder = false;
    bool topBorder = false;
    bool bottomBorder = false;
    // As stored; ParseMargin turns them into numbers.
    std::string leftMargin = setting::kPrintLeftMargin.fallback;
    std::string rightMargin = setting::kPrintRightMargin.fallback;
    std::string topMargin = setting::kPrintTopMargin.fallback;
    std::string bottomMargin = setting::kPrintBottomMargin.fallback;
    bool wordWrap = setting::kPrintWordWrap.fallback;
    PrintFontSettings header;
    std::string headerText = setting::kPrintHeaderText.fallback;
    PrintFontSettings footer;
    std::string footerText = setting::kPrintFooterText.fallback;
    // Columns of a tab stop: the edit window's ("Editor Options"/"TabWidth").
    int tabWidth = setting::kEditorTabWidth.fallback;
};

// Font sizes the dialog accepts and printing uses; a stored size outside reads as the default.
inline constexpr int kMinPrintFontSize = setting::kPrintFontSize.minimum;
inline constexpr int kMaxPrintFontSize = setting::kPrintFontSize.maximum;

// The settings as stored, defaults where nothing (or nothing usable) is stored. With no key,
// all defaults.
PrintSettings ReadPrintSettings(const SettingsKey* key);
// Writes every value; false when one could not be stored (those before it may be).
[[nodiscard]] bool WritePrintSettings(SettingsKey& key, const PrintSettings& settings);

// A margin as typed: optional spaces, digits with one "," or "." (either side may be empty but
// not both), optional spaces; not negative. False for anything else.
[[nodiscard]] bool ParseMargin(const std::string& text, double& value);
// A font size as typed: a whole number within kMinPrintFontSize ... kMaxPrintFontSize.
[[nodiscard]] bool ParseFontSize(const std::string& text, int& value);
