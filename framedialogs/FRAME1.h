#pragma once
// "Nowa ramka <FRAME>": one frame of a frameset.

#include "framedialogs/FrameTags.h"
#include "tagdialogs/TagDialogWindow.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TFRAMEs : public TagDialogWindow {
    Q_OBJECT

public:
    // Asks for the frame's document: the new SRC text, "" when nothing was chosen (the field
    // then stays).
    using Browse = std::function<std::string()>;

    // fileName: the document's file name, the base of the links the panels write.
    TFRAMEs(const std::string& fileName, Browse browse, QWidget* parent = nullptr,
            const AttributePages::Files& files = {});

    // Every field at once: the empty form, or the values of a tag being edited.
    void Fill(const FrameFields& fields);
    FrameFields Fields() const;
    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;

protected:
    void updateForDocument() override;

    void SpeedButton1Click();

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
