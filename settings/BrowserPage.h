#pragma once
// Page "Przeglądarka" of the settings dialog: the browsers of the preview and the refresh time
// of the editor's own preview, all in the settings section "Browser".
//
// The list's first row is built in ("Domyślna systemowa", "SYSTEM": the desktop's handler for
// HTML files) and never read back. Every change stores the whole list as Name<n>/Location<n>
// (n from 1 in row order) and the marked row as DefaultName/DefaultLocation. Names are system
// text (Windows-1250); locations are program paths as on disk.

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

// How a stored browser location reads in lists and messages: the stored "SYSTEM" is
// "Przeglądarka systemowa" to the user; a program path reads as itself.
QString BrowserLocationCaption(const std::string& location);

class QFileDialog;
class QLabel;
class QSlider;
class QTreeWidget;

class BrowserPage : public QWidget {
    Q_OBJECT

public:
    explicit BrowserPage(QWidget* parent = nullptr);

    // The built-in row, then Name2/Location2 ... up to the first empty name; "*" on the rows
    // whose location is the stored default.
    void FillBrowsersList();
    // Sets the slider and its label from "InternalRrefresh", without writing it back.
    void ReadRefreshTime();

    // Picks the program of a new browser; "" when nothing was chosen. The page opens the
    // dialog of CreateBrowserLocationDialog; tests answer here instead.
    std::function<QString(QWidget* parent)> chooseLocation;

public slots:
    void BrowerAddClick();
    void BrowserDelClick();
    void DefaultBrowserClick();
    void internalBrowserTimeChange(int position);

private:
    void StoreBrowsersList();
    void SetTimeLabel(int seconds);

    QTreeWidget* list_;
    QSlider* slider_;
    QLabel* timeLabel_;
};

// The file dialog of "Dodaj": title "Nowa przeglądarka", existing executable files only.
QFileDialog* CreateBrowserLocationDialog(QWidget* parent);
