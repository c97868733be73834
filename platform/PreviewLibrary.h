#pragma once
// The one way into System/preview.so, for the editor engine and the table wizard alike: loaded
// at the first preview (never at start, so the web engine and the graphics stack it starts stay
// out of a program that shows none) and kept to the end, since its widgets and the web engine's
// threads run its code. A program that carries the preview itself (tests) is asked first.

#include <string>

class PreviewPane;
class QWidget;

// A new pane owned by parent, or nullptr with the reason (the loader's text) in *failure.
[[nodiscard]] PreviewPane* CreatePreviewPane(QWidget* parent, std::string* failure);
