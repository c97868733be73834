#pragma once
// "Nowa ramka <FRAME>": one frame of a frameset.

#include "framedialogs/FrameTagWindow.h"

class TFRAMEs : public FrameTagWindow {
    Q_OBJECT

public:
    TFRAMEs(const std::string& fileName, Browse browse, QWidget* parent = nullptr,
            const AttributePages::Files& files = {});
};
