#pragma once
// The image dialog "Rysunek": an IMG tag with its source, text, size, spacing, alignment,
// border and image map, optionally inside a link (A element), with the style and script
// attributes of its other pages. Tag and attribute names are written in upper case. On an HTML5
// page an empty text is asked about: a picture that is only decoration gets ALT="".

#include "tagdialogs/TagDescriptor.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagDialogWindow.h"

#include <string>

class IntegerField;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// The fields of the "Definicja" page (Windows-1250 texts; numbers as typed, "" = not written).
struct IMGFields {
    std::string src;
    std::string alt;
    std::string width;
    std::string height;
    std::string hspace;
    std::string vspace;
    std::string align;
    std::string border;
    std::string usemap;
    bool ismap = false;
    bool emptyAlt = false;  // ALT="" written: the picture is only decoration
    std::string loading;    // "lazy", "eager"
    std::string decoding;   // "async", "sync", "auto"
    std::string srcset;     // other sizes of the picture: "logo-2x.png 2x"
    std::string sizes;      // the width it takes for srcset's "w" sizes
    std::string link;
    std::string target;
};

// The IMG tag's table; link and target are the enclosing A tag's, written around it.
[[nodiscard]] const TagRows<IMGFields>& IMGRows();
// The IMG tag alone: an enclosing link is a tag of its own, edited on its own.
[[nodiscard]] IMGFields ReadIMGFields(const std::string& tag);

// The whole text of the tag: <A ...> when linked, <IMG ...>, </A>; ending is the attribute
// pages' ending (AttributePages::TagEnding).
[[nodiscard]] std::string IMGTag(const IMGFields& fields, const std::string& ending);

class TIMG : public TagDialogWindow {
    Q_OBJECT

public:
    // document: the page, whose image map names the "USEMAP" list offers (only its "<map"
    // tags are read).
    TIMG(const std::string& fileName, const DialogDocument& document, QWidget* parent = nullptr,
         const AttributePages::Files& files = {});
    // The same for a document given as its whole text.
    TIMG(const std::string& fileName, const std::string& document, QWidget* parent = nullptr,
         const AttributePages::Files& files = {});

    void Fill(const IMGFields& fields);
    IMGFields Fields() const;
    // All of the output goes into StartTag.
    THtmlTagData Result() const;

public slots:
    void accept() override;

private slots:
    void SpeedButton1Click();  // browse for the picture
    void SpeedButton2Click();  // browse for the linked document

private:
    std::string fileName_;
    QLineEdit* src_ = nullptr;
    QToolButton* srcBrowse_ = nullptr;
    QLineEdit* alt_ = nullptr;
    IntegerField* width_ = nullptr;
    IntegerField* height_ = nullptr;
    IntegerField* hspace_ = nullptr;
    IntegerField* vspace_ = nullptr;
    QComboBox* align_ = nullptr;
    IntegerField* border_ = nullptr;
    QComboBox* usemap_ = nullptr;
    QCheckBox* ismap_ = nullptr;
    QComboBox* loading_ = nullptr;
    QComboBox* decoding_ = nullptr;
    QLineEdit* srcset_ = nullptr;
    QLineEdit* sizes_ = nullptr;
    bool emptyAlt_ = false;
    QComboBox* link_ = nullptr;
    QToolButton* linkBrowse_ = nullptr;
    QComboBox* target_ = nullptr;
};
