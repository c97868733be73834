#pragma once
// "Edytor <FRAMESET>": how the window is divided into frames.

#include "framedialogs/FrameTags.h"
#include "platform/TagDialogWindow.h"

class QLineEdit;

class TFRAMESETs : public TagDialogWindow {
    Q_OBJECT

public:
    explicit TFRAMESETs(QWidget* parent);

    // Every field at once: the form's start ("*" and "*"), or the values of a tag being edited.
    void SetFields(const FramesetFields& fields);
    FramesetFields Fields() const;

private:
    QLineEdit* rows_ = nullptr;
    QLineEdit* cols_ = nullptr;
    QLineEdit* frameSpacing_ = nullptr;
    QLineEdit* border_ = nullptr;
};
