#pragma once
// The multimedia dialog "Znacznik EMBED": an EMBED tag with its source, size, border,
// alignment, autostart and loop, with the style and script attributes of its other pages. Tag
// and attribute names are written in lower case.

#include "tagdialogs/TagDescriptor.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagDialogWindow.h"

#include <string>

class IntegerField;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

struct EmbedFields {
    std::string src;
    std::string width;  // as typed ("100%"); written when it starts with a number other than 0
    std::string height;
    std::string border;
    std::string align;
    bool autostart = false;
    bool loop = false;
};

// The EMBED tag's table: src always written, the sizes only when they are a number other than 0,
// loop and autostart as "True" and read as set unless written "false".
[[nodiscard]] const TagRows<EmbedFields>& EmbedRows();
[[nodiscard]] std::string EmbedTag(const EmbedFields& fields, const std::string& ending);

[[nodiscard]] EmbedFields ReadEmbedFields(const std::string& tag);

class TEMBED : public TagDialogWindow {
    Q_OBJECT

public:
    // files.programFolder (default: the program folder) is where System/files.so is loaded from.
    TEMBED(const std::string& fileName, QWidget* parent = nullptr,
           const AttributePages::Files& files = {});

    void Fill(const EmbedFields& fields);
    EmbedFields Fields() const;
    THtmlTagData Result() const;

protected:
    void updateForDocument() override;

private slots:
    void SpeedButton1Click();  // browse for the multimedia file

private:
    std::string fileName_;
    std::string programFolder_;
    QLineEdit* src_ = nullptr;
    QToolButton* browse_ = nullptr;
    IntegerField* width_ = nullptr;
    IntegerField* height_ = nullptr;
    IntegerField* border_ = nullptr;
    QComboBox* align_ = nullptr;
    QCheckBox* autostart_ = nullptr;
    QCheckBox* loop_ = nullptr;
};
