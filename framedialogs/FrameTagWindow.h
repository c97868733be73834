#pragma once
// The window of the frameset, frame and inline frame dialogs: the fields of the tag's table, the
// tag with its line break and end tag, and on an HTML5 page either the tag's HTML5 form (an
// inline frame) or a notice that HTML5 has no such frames.

#include "tagdialogs/DescribedTagWindow.h"
#include "tagdialogs/TagDialogRecords.h"

#include <functional>
#include <string>

class FrameTagWindow : public DescribedTagWindow {
    Q_OBJECT

public:
    // Asks for the frame's document: the new SRC text, "" when nothing was chosen (the field
    // then stays).
    using Browse = std::function<std::string()>;

    // fileName: the document's file name, the base of the links the panels write.
    FrameTagWindow(const QString& caption, const TagDescriptor& descriptor,
                   const std::string& fileName, Browse browse, QWidget* parent,
                   const AttributePages::Files& files);

    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;

protected:
    void updateForDocument() override;

private:
    bool inHtml5_;  // HTML5 knows the tag (the inline frame)
};
