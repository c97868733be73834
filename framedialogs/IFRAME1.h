#pragma once
// "Edytor <IFRAME>": a frame inside the document's text.

#include "framedialogs/FrameTagWindow.h"

class TIFRAMEs : public FrameTagWindow {
    Q_OBJECT

public:
    TIFRAMEs(const std::string& fileName, Browse browse, QWidget* parent = nullptr,
             const AttributePages::Files& files = {});
};
