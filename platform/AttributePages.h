#pragma once
// The "Style" and "JavaScript" pages every tag dialog adds beside its "Definicja" page: one
// attribute panel each (TGridEditPanel), the style panel listing "@styles", the script panel
// the script parameters of the dialog's tag. TagEnding() is how every dialog ends its start tag.

#include <string>

class QTabWidget;
class TGridEditPanel;

class AttributePages {
public:
    struct Files {
        std::string definitions;    // "" = the program's tag definitions file
        std::string programFolder;  // "" = the program folder (System/files.so below it)
    };

    // Adds the two pages to tabs (objectNames "StylePage"/"ScriptPage", panels "StylePanel"/
    // "ScriptPanel") and fills them for the tag; chosen files link relative to documentFile.
    // The preset texts give the panels' first values (GetAttribute of each name): a tag being
    // edited again passes its own text, a new tag passes nothing.
    AttributePages(QTabWidget* tabs, const std::string& tagName, const std::string& documentFile,
                   const std::string& preset = {}, const Files& files = {});

    TGridEditPanel* style() const { return style_; }
    TGridEditPanel* script() const { return script_; }

    // The script panel's attributes, then " style=\"…\"" when the style panel gives a text, then
    // ">".
    [[nodiscard]] std::string TagEnding() const;

private:
    TGridEditPanel* style_ = nullptr;
    TGridEditPanel* script_ = nullptr;
};
