#pragma once
// "Nowa ramka <FRAME>": one frame of a frameset.

#include "framedialogs/FrameTags.h"
#include "platform/TagDialogWindow.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TFRAMEs : public TagDialogWindow {
    Q_OBJECT

public:
    // browse: asks for the frame's document; the new SRC text, or "" when nothing was chosen
    // (the field then stays).
    using Browse = std::function<std::string()>;

    TFRAMEs(Browse browse, QWidget* parent);

    // Every field at once: the empty form, or the values of a tag being edited.
    void SetFields(const FrameFields& fields);
    FrameFields Fields() const;

    void BrowseClick();

private:
    Browse browse_;
    QLineEdit* src_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    QLineEdit* target_ = nullptr;
    QComboBox* scrolling_ = nullptr;
    QLineEdit* marginWidth_ = nullptr;
    QLineEdit* marginHeight_ = nullptr;
    QLineEdit* frameSpacing_ = nullptr;
    QCheckBox* noResize_ = nullptr;
    QCheckBox* frameBorder_ = nullptr;
};
