#pragma once
// The window of a tag dialog: the pages "Definicja", "Style" and "JavaScript" with icons, the
// "Definicja" page first, and OK / "Anuluj" at the bottom right (OK is the default, Esc cancels).
// The dialog lays its own fields out on definitionPage(); the style and script attribute panels
// fill the other two pages. Modal to the host's main window.

#include <QDialog>

class QTabWidget;
class QWidget;
struct DialogButtons;

class TagDialogWindow : public QDialog {
    Q_OBJECT

public:
    TagDialogWindow(const QString& caption, QWidget* parent);

    QTabWidget* pages() const { return pages_; }
    QWidget* definitionPage() const { return definition_; }
    QWidget* stylePage() const { return style_; }
    QWidget* scriptPage() const { return script_; }

private:
    QTabWidget* pages_ = nullptr;
    QWidget* definition_ = nullptr;
    QWidget* style_ = nullptr;
    QWidget* script_ = nullptr;
};
