#pragma once
// "Edytor <FRAMESET>": how the window is divided into frames.

#include "framedialogs/FrameTags.h"
#include "tagdialogs/TagDialogWindow.h"

#include <string>

class QLineEdit;

class TFRAMESETs : public TagDialogWindow {
    Q_OBJECT

public:
    // fileName: the document's file name, the base of the links the panels write.
    explicit TFRAMESETs(const std::string& fileName, QWidget* parent = nullptr,
                        const AttributePages::Files& files = {});

    // Every field at once: the form's start ("*" and "*"), or the values of a tag being edited.
    void Fill(const FramesetFields& fields);
    FramesetFields Fields() const;
    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;

protected:
    void updateForDocument() override;

private:
    QLineEdit* rows_ = nullptr;
    QLineEdit* cols_ = nullptr;
    QLineEdit* frameSpacing_ = nullptr;
    QLineEdit* border_ = nullptr;
};
