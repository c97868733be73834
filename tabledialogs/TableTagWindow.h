#pragma once
// The window of the table, row and cell dialogs: the fields of the tag's table, and the tag with
// its end tag in the page's form.

#include "tagdialogs/DescribedTagWindow.h"
#include "tagdialogs/TagDialogRecords.h"

#include <functional>
#include <string>

class TableTagWindow : public DescribedTagWindow {
    Q_OBJECT

public:
    // Asks for a background picture: the new BACKGROUND text, "" when nothing was chosen (the
    // field then stays).
    using Browse = std::function<std::string()>;

    // fileName: the document's file name, the base of the links the panels write.
    TableTagWindow(const QString& caption, const TagDescriptor& descriptor,
                   const std::string& fileName, Browse browse, QWidget* parent,
                   const AttributePages::Files& files);

    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;
};
