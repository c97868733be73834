#pragma once
// The table wizard's window: menus, the button band with the colour lists and the cell text box,
// the grid on the "Kreator" page, the preview on "Podgląd", the status panels, the small dialogs
// and the close sequence that decides whether the table goes into the document.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class ColorList;
class PreviewPane;
class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QWidget;
class TProperties;
class TTablerGrid;
struct TableReading;
struct TableSource;

class TMainPlug : public QDialog {
    Q_OBJECT
public:
    // helpFile: the wizard's HTML help file.
    explicit TMainPlug(QWidget* parent = nullptr, const std::string& helpFile = DefaultHelpFile());
    ~TMainPlug() override;

    static std::string DefaultHelpFile();
    // The preview file: the temporary folder + "tblwizard.htm".
    static std::string PreviewFile();
    // Whether the web engine can start in this process (its helper program is there). Tests put
    // their own answer.
    static std::function<bool()>& PreviewEngineCheck();
    // "Zapisz tabelkę": the save dialog, and the choice of a file through it ("" when
    // cancelled); tests put their own choice.
    static std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent);
    static std::function<std::string(QWidget*)>& SaveFileChoice();

    // Opens a table read from the document in place of the starting one; the result is then
    // that table written back with only what was changed.
    void EditTable(TableReading reading);
    bool EditsTable() const { return source_ != nullptr; }
    // The result is a table of the wizard's own making (not one opened, or replaced by "Nowa").
    bool ExportsNewTable() const;

    // Set by the close sequence: the user chose to export, and the table's HTML then.
    bool Exported() const { return exported_; }
    const std::string& ResultText() const { return result_; }

    TTablerGrid* Grid() const { return grid_; }
    TProperties* PropertiesWindow() const { return properties_; }
    // The preview pane's widget, made when the page is first shown.
    QWidget* PreviewView() const;

    // Fills the colour lists, the text box and the status panels from the current cell.
    void Refresh();

public slots:
    void Nowatabela1Click();
    void Zapiszjako1Click();
    void Waciwoi1Click();
    void Zakocz1Click();
    void Schowka1Click();
    void Wyczy1Click();
    void RowsAlignClick();
    void ColsAlignClick();
    void Scalajkomrki1Click();
    void Rozdzielkomrki1Click();
    void SpeedButton15Click();
    void Wstawwiersz1Click();
    void Wstawkolumn1Click();
    void Usuwiersz1Click();
    void Usukolumn1Click();
    void Przeczokna1Click();
    void Wiersza1Click();
    void Kolumny1Click();
    void AlignLeftClick();
    void AlignCenterClick();
    void AlignRightClick();
    void VAlignTopClick();
    void VAlignMiddleClick();
    void ValignBottomClick();
    void Pomoc2Click();
    void Oprogramie1Click();
    void Pokaoknoparametrw1Click();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window's shortcuts come before the cell text box's own (Ctrl+X, Ctrl+C, Ctrl+Del).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildBand(QWidget* band);
    void BuildPalette(QWidget* strip);
    QAction* Action(const char* name, const QString& caption, const QKeySequence& keys,
                    void (TMainPlug::*slot)());
    void ShowEditPage();
    void GridKeyPress(const QString& text);
    void EditedTextEdited(const QString& text);
    void BackgroundChange(int colour);
    void TextColorChange(int colour);
    void PageChange(int index);
    void ShowPreview();
    void HidePreviewPage();
    void BorderChoice(int choice);
    void RefreshStatus();
    // The table's HTML: the wizard's own, or the opened table written back.
    std::string TableText() const;

    std::string helpFile_;
    TTablerGrid* grid_ = nullptr;
    PreviewPane* preview_ = nullptr;  // from the preview library; a child of previewPage_
    QTabWidget* pages_ = nullptr;
    QWidget* editPage_ = nullptr;
    QWidget* previewPage_ = nullptr;
    bool previewPossible_ = false;
    ColorList* background_ = nullptr;
    ColorList* textColor_ = nullptr;
    QLineEdit* editedText_ = nullptr;
    QStatusBar* status_ = nullptr;
    QLabel* panels_[3] = {};
    QMenu* popup_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    TProperties* properties_ = nullptr;
    QTextBrowser* help_ = nullptr;
    bool exported_ = false;
    std::string result_;
    std::unique_ptr<TableSource> source_;  // the table opened from the document, if any
};
