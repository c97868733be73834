#pragma once
// "Edytor <FRAMESET>": how the window is divided into frames.

#include "framedialogs/FrameTagWindow.h"

class TFRAMESETs : public FrameTagWindow {
    Q_OBJECT

public:
    // The form starts with "*" rows and "*" columns.
    explicit TFRAMESETs(const std::string& fileName, QWidget* parent = nullptr,
                        const AttributePages::Files& files = {});
};
