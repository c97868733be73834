#pragma once
// "Edytor <IFRAME>": a frame inside the document's text.

#include "framedialogs/FrameTags.h"
#include "platform/TagDialogWindow.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TIFRAMEs : public TagDialogWindow {
    Q_OBJECT

public:
    // browse: asks for the frame's document; the new SRC text, or "" when nothing was chosen
    // (the field then stays).
    using Browse = std::function<std::string()>;

    TIFRAMEs(Browse browse, QWidget* parent);

    // Every field at once: the empty form, or the values of a tag being edited.
    void SetFields(const IFrameFields& fields);
    IFrameFields Fields() const;

    void BrowseClick();

private:
    Browse browse_;
    QLineEdit* src_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* scrolling_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* marginWidth_ = nullptr;
    QLineEdit* marginHeight_ = nullptr;
    QComboBox* align_ = nullptr;
    QCheckBox* frameBorder_ = nullptr;
};
