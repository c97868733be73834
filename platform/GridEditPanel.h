#pragma once
// The attribute panel of the "Style" and "JavaScript" pages of every tag dialog: a two-column
// grid of parameters read from the tag definitions file ("Parametr", "Wartość"), an editor above
// the description that suits the selected parameter's kind, and the texts the dialog writes into
// its tag.
//
// Use: set the definitions file, the program folder and the document file, then load the
// parameters of a section; after OK read GetStyleText or GetAttributesText. Every change of a
// value is kept at once (typing in the cell or the editor, paste, input method, list choice).
//
// Kinds (common/VadeVeVaruz.h) and their editors:
//   1 image, 2 media     the value field and a browse button (files dialogs of System/files.so);
//                        the chosen file is written as a link relative to the document's folder
//   5 colour             the colour list; "Brak koloru" clears the value
//   6 switch             "Włączony" / "Wyłączony"
//   8 font               the installed font families
//   0, 3, 4, 7           the parameter's proposed values (an editable list)
// A parameter's proposed values are also shown in its description: { a | b | c }.
//
// Values are written as typed; only the quotes around an attribute value are chosen so that the
// tag stays valid (common/AttributeText.h).

#include <QWidget>

#include <string>
#include <vector>

class ColorList;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

class TGridEditPanel : public QWidget {
    Q_OBJECT

public:
    // At most this many parameters are listed; the rest of a section is left out.
    static constexpr int kMaxRows = 200;

    struct Parameter {
        std::string name;       // as stored, "align=\"\""
        std::string shownName;  // up to the first "=", "align"
        int kind = 0;
        std::string description;
    };

    explicit TGridEditPanel(QWidget* parent = nullptr);

    // Full path of the tag definitions file (default: the program's shipped one).
    void setDefinitionsFile(const std::string& path) { definitionsFile_ = path; }
    // Folder below which System/files.so is found for the browse button (default: the program
    // folder).
    void setProgramFolder(const std::string& folder) { programFolder_ = folder; }
    // The document being edited (UTF-8 path, "" when never saved): chosen files are linked
    // relative to its folder.
    void setDocumentFile(const std::string& fileName) { documentFile_ = fileName; }

    // Lists the parameters of the section that are not scripts (kind 3), in file order; the
    // dialogs pass "@styles". Values come from the preset text (GetAttribute of each name).
    void LoadStyleParameters(const std::string& section, const std::string& preset = {});
    // Lists the script parameters (kind 3) of the tag ("a", "img", "td" ...); a tag without any
    // hides the panel. Values come from the preset text, as above.
    void LoadScriptParameters(const std::string& section, const std::string& preset = {});

    // "name:value;" for every row with a value, separated by one space; "" when none.
    [[nodiscard]] std::string GetStyleText() const;
    // For every row with a value: " name=\"value\"", or " name" for a switch set to "Włączony"
    // (a switch set otherwise gives nothing); "" when no row gives anything.
    [[nodiscard]] std::string GetAttributesText() const;

    // The listed parameters, in grid order.
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // The value of the row with that shown name (Windows-1250), "" when none.
    [[nodiscard]] std::string value(const std::string& shownName) const;
    // Sets the value of the row with that shown name; false when there is no such row.
    bool setValue(const std::string& shownName, const std::string& value);

private:
    void load(const std::string& section, const std::string& preset, bool scripts);
    void selectRow(int row);
    void showEditorFor(int row);
    void writeValue(const QString& text);
    void onCellChanged(int row, int column);
    void onBrowse();
    void sizeNameLabel();
    std::string rowValue(int row) const;
    const Parameter* parameterOf(int row) const;

    QTableWidget* grid_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QComboBox* valueList_ = nullptr;
    ColorList* colorList_ = nullptr;
    QLineEdit* valueField_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;

    std::string definitionsFile_;
    std::string programFolder_;
    std::string documentFile_;
    std::string section_;
    std::vector<Parameter> parameters_;
    bool syncing_ = false;  // an editor is being set from the grid, not by the user
};
