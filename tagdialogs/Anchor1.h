#pragma once
// The link dialog "Odnośnik": an A element from a link address, a label (a named anchor of the
// document) and a target, with the style and script attributes of its other pages.

#include "tagdialogs/TagDescriptor.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagDialogWindow.h"

#include <string>

class QCheckBox;
class QComboBox;
class QToolButton;

// The fields of the "Definicja" page (Windows-1250), as Fill takes them and Fields gives them.
struct AnchorFields {
    std::string link;
    std::string target;
    std::string label;
    std::string rel;        // "noopener", "nofollow" ...
    bool download = false;  // the browser saves the file instead of showing it
    std::string hreflang;   // the language of the linked page
};

class TAnchor : public TagDialogWindow {
    Q_OBJECT

public:
    // fileName: the document's file name; document: the document, whose anchor names the
    // "Etykieta" list offers (only its "<a" tags are read).
    TAnchor(const std::string& fileName, const DialogDocument& document, QWidget* parent = nullptr,
            const AttributePages::Files& files = {});
    // The same for a document given as its whole text.
    TAnchor(const std::string& fileName, const std::string& document, QWidget* parent = nullptr,
            const AttributePages::Files& files = {});

    // Puts the values into the fields as they are (a new tag or one being edited again).
    void Fill(const AnchorFields& fields);
    AnchorFields Fields() const;
    // The tag the fields and the attribute pages make.
    THtmlTagData Result() const;

private slots:
    void SpeedButton1Click();  // browse for the linked document

private:
    std::string fileName_;
    QComboBox* link_ = nullptr;
    QComboBox* label_ = nullptr;
    QComboBox* target_ = nullptr;
    QComboBox* rel_ = nullptr;
    QCheckBox* download_ = nullptr;
    QComboBox* hreflang_ = nullptr;
    QToolButton* browse_ = nullptr;
};

// The A tag's table: href is the link and the label ("page.html#part"), the label written as
// a fragment (percent-encoded).
[[nodiscard]] const TagRows<AnchorFields>& AnchorRows();
// The tag of the fields and the attribute pages' ending (AttributePages::TagEnding).
THtmlTagData AnchorTag(const AnchorFields& fields, const std::string& ending);
// The fields of an existing A tag.
[[nodiscard]] AnchorFields ReadAnchorFields(const std::string& tag);
