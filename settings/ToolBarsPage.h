#pragma once
// Page "Paski narzędziowe" of the settings dialog: the toolbar files, the tools on each and the
// stored order of the tool pages. Every change is made on the files (and the order in the
// settings key) at once; the main window sees it when it rebuilds its pages.

#include <QWidget>

#include <string>

class QListWidget;
class QPushButton;

class ToolBarsPage : public QWidget {
    Q_OBJECT

public:
    explicit ToolBarsPage(const std::string& toolbarFolder, QWidget* parent = nullptr);

    // The catalogue and the toolbar list; done only while the catalogue list is empty, and
    // nothing is listed when there is no catalogue.
    void LoadLists();
    // Lets go of the tools' pictures.
    void FormDestroy();

public slots:
    void AllToolbarsClick();
    void ToolBars_AddToolBarClick();
    void ToolBars_RemoveToolBarClick();
    void Toolbars_UpClick();
    void Toolbars_DownClick();
    void ToolBars_AddToolClick();
    void ToolBars_DelToolClick();
    void Button3Click();

private:
    void FillToolbarTools();
    void MoveToolbar(int delta);
    std::string ChosenToolbar() const;
    std::string CataloguePath() const;

    std::string folder_;
    QListWidget* toolbars_;
    QListWidget* catalogue_;
    QListWidget* toolbarTools_;
};
