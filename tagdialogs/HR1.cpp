/*
 * Runs the dialog for a horizontal or vertical rule and writes its HR tag. HRRows is the single
 * description of the tag: HRTag writes from it, ReadHRFields reads through it, and the window uses
 * it to move values between an HRFields record and its widgets. The constructor builds the
 * widgets, Fill loads a record, and Result turns the current widget values into the tag text.
 * Direction is no attribute in HTML, so it only decides which of WIDTH and SIZE receives the
 * length and which the thickness.
 */
#include "tagdialogs/HR1.h"

#include "common/AttributeText.h"
#include "common/TagAttributes.h"
#include "platform/ColorList.h"
#include "platform/HostApplication.h"
#include "platform/IntegerField.h"
#include "tagdialogs/DescriptorWidgets.h"
#include "tagdialogs/DialogFields.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

const QStringList kAligns = {QStringLiteral("Left"), QStringLiteral("Right"),
                             QStringLiteral("Center")};

// A vertical rule is one whose WIDTH is its thickness and whose SIZE is its height.
const TagRule<HRFields> kDirection = {
    [](const HRFields& line) {
        // With length 100 and thickness 2, a vertical line gets SIZE 100 and WIDTH 2, a horizontal
        // one WIDTH 100 and SIZE 2.
        if (line.vertical)
            return OptionalAttribute("SIZE", line.length) +
                   OptionalAttribute("WIDTH", line.thickness);
        return OptionalAttribute("WIDTH", line.length) + OptionalAttribute("SIZE", line.thickness);
    },
    [](const std::string& tag, HRFields& fields) {
        // The tag does not tell its direction, so vertical is left at its default. A vertical line
        // written with SIZE 100 and WIDTH 2 comes back as a horizontal one of length 2 and
        // thickness 100, which writes the same two attributes again.
        fields.length = AttributeValueOf(tag, "width");
        fields.thickness = AttributeValueOf(tag, "size");
    }};

}  // namespace

const TagRows<HRFields>& HRRows() {
    using F = HRFields;
    using K = TagFieldKind;
    // The names given to the rows are the object names the constructor gives to the widgets.
    // FillWidgets and WidgetFields receive only the page and this table, so a widget and its row
    // have to be renamed together. The direction rule writes WIDTH and SIZE; the three member rows
    // after it carry the fields it works from.
    static const TagRows<F> kRows = {
        RuleRow(kDirection),
        MemberRow(&F::vertical, "Vertical"),
        MemberRow(&F::length, "Length"),
        MemberRow(&F::thickness, "Thickness"),
        AttributeRow(TagAttribute("ALIGN", K::Choice).Named("Align"), &F::align),
        AttributeRow(TagAttribute("NOSHADE", K::Flag).Named("Shadow"), &F::shadow,
                     &tag_value_rule::kInvertedFlag),
        AttributeRow(TagAttribute("COLOR", K::Colour).Named("Color"), &F::color),
    };
    return kRows;
}

std::string HRTag(const HRFields& fields, const std::string& ending) {
    // No ">" is added here: the ending has to bring it, together with what the other pages
    // contribute.
    return "<HR" + WrittenTagRows(HRRows(), fields) + ending;
}

HRFields ReadHRFields(const std::string& tag) {
    return ReadTagRows(HRRows(), tag);
}

THR::THR(QWidget* parent, const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Linia"), "hr", std::string(), parent, files) {
    setObjectName(QStringLiteral("THR"));
    QWidget* page = definitionPage();
    horizontal_ = new QRadioButton(QStringLiteral("Linia po&zioma"), page);
    horizontal_->setObjectName(QStringLiteral("Horizontal"));
    vertical_ = new QRadioButton(QStringLiteral("Linia pio&nowa"), page);
    vertical_->setObjectName(QStringLiteral("Vertical"));
    // Checked before the signal is connected, because DirectionClick writes to lengthLabel_, which
    // is created further down.
    horizontal_->setChecked(true);
    // Two radio buttons on the same page exclude each other, so a change of direction always
    // toggles this one, and one connection is enough.
    connect(horizontal_, &QRadioButton::toggled, this, &THR::DirectionClick);

    // A horizontal rule's length may be a share of the page ("50%").
    length_ = MakeIntegerField(page, "Length", true);
    thickness_ = MakeIntegerField(page, "Thickness", false);
    align_ = MakeComboField(page, "Align", kAligns, false);
    shadow_ = new QCheckBox(QStringLiteral("&Linia z cieniem"), page);
    shadow_->setObjectName(QStringLiteral("Shadow"));
    shadow_->setChecked(true);
    sample_ = new QLabel(QStringLiteral("======"), page);
    sample_->setObjectName(QStringLiteral("ColorSample"));
    sample_->setToolTip(QStringLiteral("kliknij tu dwa razy aby zresetować ustawienie koloru"));
    // A QLabel has no signal for a double click, so eventFilter watches for it.
    sample_->installEventFilter(this);
    color_ = new ColorList(page);
    color_->setObjectName(QStringLiteral("Color"));
    connect(color_, &ColorList::valueChanged, this, &THR::ColorChange);

    auto* grid = new QGridLayout(page);
    auto* direction = new QHBoxLayout;
    direction->addWidget(horizontal_);
    direction->addWidget(vertical_);
    direction->addStretch(1);
    grid->addLayout(direction, 0, 0, 1, 3);
    // Created without a text: DirectionClick gives it one, now and after each change of direction.
    lengthLabel_ = new QLabel(page);
    lengthLabel_->setBuddy(length_);
    grid->addWidget(lengthLabel_, 1, 0);
    grid->addWidget(length_, 1, 1);
    auto* thicknessLabel = new QLabel(QStringLiteral("&Grubość"), page);
    thicknessLabel->setBuddy(thickness_);
    grid->addWidget(thicknessLabel, 2, 0);
    grid->addWidget(thickness_, 2, 1);
    auto* alignLabel = new QLabel(QStringLiteral("&Wyrównanie"), page);
    alignLabel->setBuddy(align_);
    grid->addWidget(alignLabel, 3, 0);
    grid->addWidget(align_, 3, 1);
    grid->addWidget(shadow_, 4, 0, 1, 3);
    auto* colorLabel = new QLabel(QStringLiteral("&Kolor"), page);
    colorLabel->setBuddy(color_);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(sample_);
    grid->addLayout(colorRow, 5, 0);
    grid->addWidget(color_, 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);

    // Follows the order on the page; a new field needs a place here as well as in the grid.
    QWidget* order[] = {horizontal_, vertical_, length_, thickness_, align_, shadow_, color_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // Called by hand because the first check mark was set before the connection and so sent no
    // signal.
    DirectionClick();
    SetSample(QColor(Qt::black));  // no colour chosen yet
    finishLayout();
    length_->setFocus();
}

void THR::Fill(const HRFields& fields) {
    FillWidgets(*definitionPage(), HRRows(), fields);
    horizontal_->setChecked(!fields.vertical);  // a checked radio button is not unchecked
    // An unset colour shows a black sample, as in a newly built window. ColorChange(-1) would
    // paint it in the button colour instead and make it disappear.
    if (color_->value() == -1)
        SetSample(QColor(Qt::black));
    else
        ColorChange(color_->value());
}

HRFields THR::Fields() const {
    return WidgetFields(*definitionPage(), HRRows());
}

THtmlTagData THR::Result() const {
    // HR has no end tag, so the closing text stays empty.
    return {writtenForDocument(HRTag(Fields(), attributePages().TagEnding())), std::string()};
}

void THR::DirectionClick() {
    // The two texts have different shortcut letters; the label's buddy stays length_ in both
    // cases.
    lengthLabel_->setText(vertical_->isChecked() ? QStringLiteral("Wys&okość")
                                                 : QStringLiteral("Dł&ugość"));
}

void THR::ColorChange(int color) {
    // "Brak koloru" chosen: the sample fades into the button face.
    SetSample(color == -1 ? palette().color(QPalette::Button) : ColorList::toQColor(color));
}

void THR::SetSample(const QColor& color) {
    // Works on a copy of the label's palette and changes only the text colour, so its other
    // colours stay as they were.
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, color);
    sample_->setPalette(palette);
}

bool THR::eventFilter(QObject* watched, QEvent* event) {
    // Setting -1 on the list, not on the sample, keeps the list the one holder of the colour, from
    // which Fields reads. The event still goes on to the base class.
    if (watched == sample_ && event->type() == QEvent::MouseButtonDblClick) color_->setValue(-1);
    return TagDialogWindow::eventFilter(watched, event);
}

extern "C" void ExecuteHRDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& /*fileName*/, const DialogDocument& document) {
    // The result is assigned only after OK, so a cancelled dialog writes nothing to out. Without
    // an application the window simply has no parent. A new line starts from the defaults of
    // HRFields: horizontal, with shadow and without colour.
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        THR dialog(app ? app->mainWindow : nullptr);
        dialog.setDocument(document);
        dialog.Fill(HRFields{});
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}
