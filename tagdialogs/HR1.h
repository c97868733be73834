#pragma once
// The line dialog "Linia": a horizontal or vertical rule (HR) with its length, thickness,
// alignment, shadow and colour, with the style and script attributes of its other pages. Tag
// and attribute names are written in upper case.

#include "tagdialogs/TagDescriptor.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagDialogWindow.h"

#include <string>

class ColorList;
class QColor;
class IntegerField;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

struct HRFields {
    bool vertical = false;
    std::string length;     // WIDTH of a horizontal line, SIZE (height) of a vertical one
    std::string thickness;  // SIZE of a horizontal line, WIDTH of a vertical one
    std::string align;
    bool shadow = true;
    int color = -1;  // 0x00BBGGRR, -1 none
};

// The HR tag's table: the length and the thickness are WIDTH and SIZE of a horizontal line, the
// other way round of a vertical one; the shadow is the absence of NOSHADE.
[[nodiscard]] const TagRows<HRFields>& HRRows();
[[nodiscard]] std::string HRTag(const HRFields& fields, const std::string& ending);

// An existing line reads as horizontal.
[[nodiscard]] HRFields ReadHRFields(const std::string& tag);

class THR : public TagDialogWindow {
    Q_OBJECT

public:
    explicit THR(QWidget* parent = nullptr, const AttributePages::Files& files = {});

    void Fill(const HRFields& fields);
    HRFields Fields() const;
    THtmlTagData Result() const;

private slots:
    void DirectionClick();        // the length's label follows the direction
    void ColorChange(int color);  // the sample shows the chosen colour

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetSample(const QColor& color);

    QRadioButton* horizontal_ = nullptr;
    QRadioButton* vertical_ = nullptr;
    QLabel* lengthLabel_ = nullptr;
    IntegerField* length_ = nullptr;
    IntegerField* thickness_ = nullptr;
    QComboBox* align_ = nullptr;
    QCheckBox* shadow_ = nullptr;
    QLabel* sample_ = nullptr;
    ColorList* color_ = nullptr;
};
