#pragma once
// One tool page built from one toolbar file. The page keeps no copy of the records: each button
// holds its record index (property "tag"; separators count) and the page its file (property
// "toolbarFile"), and a press reads the record again and hands its Command to `run`.
//
// Buttons, left to right from x = 2, top 1: a separator record leaves 10 pixels; a Command
// holding "popup" gives a drop-down button 43 x 29, any other a flat button 29 x 29; 2 pixels
// between buttons. Picture = the record's bitmap (none when damaged), tooltip = Hint.

#include <QPixmap>

#include <functional>
#include <string>

class QPoint;
class QTabWidget;
class QToolButton;
class QWidget;
class ToolRecord;

struct ToolPageHooks {
    // Runs the Command of the pressed button, read from the file at the press.
    std::function<void(const std::string& command)> run;
    // Gives the "command_popuptable" button its drop-down panel.
    std::function<void(QToolButton* button)> attachQuickTable;
    // A right press on the page or on a button, at the global position.
    std::function<void(const QPoint& globalPosition)> customise;
};

// Fills the page (normally a fresh tab sheet) with the buttons of the toolbar file. A damaged
// file (a record cut short, a garbled command, a file that cannot be read) gives the buttons of
// the records that could be read and a warning naming the file.
void BuildToolPage(QWidget* page, const std::string& toolbarFile, const ToolPageHooks& hooks);

// Discards every page of the control (deleted once back in the event loop, so it may be called
// from a button's own press) and builds one page per name of ToolPageNames(folder), captioned
// with the name, the control hidden while it works. The main window's rebuild in one call.
void FillToolPages(QTabWidget* pages, const std::string& folder, const ToolPageHooks& hooks);

// The press of a built button: reads record "tag" of the page's file and runs its Command.
void RunToolButton(QToolButton* button, const ToolPageHooks& hooks);

// The record's picture with grey transparent; a null pixmap when the bitmap is damaged.
QPixmap ToolPixmap(const ToolRecord& record);
