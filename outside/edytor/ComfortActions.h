#pragma once
// The editor window's commands for comfort while typing: abbreviations, folding, bookmarks.
// Each acts on the current document's text and leaves the focus in it.

class QMenu;
class QWidget;

// "Rozwiń skrót" (Ctrl+E) into the edit menu.
void AddAbbreviationAction(QMenu* edit, QWidget* window);
// Folding and bookmarks into the view menu.
void AddFoldingAndBookmarkActions(QMenu* view, QWidget* window);
