/*
 * Edits the body start tag of a document in a dialog with a live preview. The constructor takes
 * the tag out of the text into original_, which stays as it is, and reads it into initial_, the
 * baseline that Result compares the fields with. setDocumentKind reads that baseline again when
 * the page kind changes, so the fields and initial_ go on describing the same tag. A colour picked
 * in a list goes through ColorChange to its sample, the preview and backgroundChosen_, a flag kept
 * beside the widgets and joined to their values in Fields.
 */
#include "TEdytorBody.h"

#include "files.h"

#include "common/CssForm.h"
#include "common/LinkText.h"
#include "common/TagMerge.h"
#include "platform/ColorList.h"
#include "platform/DialogButtons.h"
#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/DescriptorWidgets.h"
#include "tagdialogs/DialogFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ColorRow {
    const char* label;
    const char* name;
    const char* previewText;
};

// The position of a row is the colour's index in samples_, colors_ and previewLabels_, and is
// compared with kBackgroundColor and kTextColor, so the order must match those constants. A null
// previewText means that no label is made for the colour.
const ColorRow kColorRows[kBodyColorCount] = {
    {"Kolor &tła:", "BgColor", nullptr},
    {"Kolor te&kstu:", "TextColor", "Zwykły tekst"},
    {"Kolor &odnośników:", "LinkColor", "Odnośnik"},
    {"Odnośniki od&wiedzone:", "VLinkColor", "Odnośnik odwiedzony"},
    {"Odnośniki &aktywne:", "ALinkColor", "Odnośnik aktywny"},
};

// Changes a copy of the widget's own palette and sets it back, so its other roles keep their
// colours. Without a colour group, setColor covers the active, inactive and disabled states alike.
void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

// initial_ is read from original_ in the initialiser list. This works because the class declares
// original_ first: members are initialised in the order of declaration, not of this list.
TEdytorBody::TEdytorBody(const std::string& documentFileName, const std::string& document,
                         QWidget* parent)
    : QDialog(parent),
      documentFileName_(documentFileName),
      original_(FindBodyTag(document)),
      initial_(ReadBodyFields(original_)),
      background_(new QLineEdit(this)),
      backgroundBrowse_(MakeBrowseButton(this, "BackgroundBrowse", QStringLiteral("Wskaż rysunek"))),
      fixed_(new QCheckBox(QStringLiteral("&Rysunek nieruchomy względem przewijanej strony"), this)),
      preview_(new QFrame(this)),
      ok_(nullptr),
      cancel_(nullptr) {
    setObjectName(QStringLiteral("EdytorBody"));
    setWindowTitle(QStringLiteral("Edytor <BODY>"));
    background_->setObjectName(QStringLiteral("Background"));
    fixed_->setObjectName(QStringLiteral("Fixed"));

    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAutoFillBackground(true);
    auto* previewLayout = new QVBoxLayout(preview_);
    // The loop below skips the background, whose row has no preview text, so its entry needs a
    // defined value here.
    previewLabels_[kBackgroundColor] = nullptr;

    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(background_);
    backgroundRow->addWidget(backgroundBrowse_);
    auto* fields = new QFormLayout;
    auto* backgroundLabel = new QLabel(QStringLiteral("Tło &dokumentu:"), this);
    backgroundLabel->setBuddy(background_);
    fields->addRow(backgroundLabel, backgroundRow);
    fields->addRow(fixed_);
    for (int i = 0; i < kBodyColorCount; ++i) {
        samples_[i] = new QLabel(this);
        samples_[i]->setObjectName(QString::fromLatin1(kColorRows[i].name) +
                                   QStringLiteral("Sample"));
        samples_[i]->setFrameShape(QFrame::StyledPanel);
        samples_[i]->setAutoFillBackground(true);
        samples_[i]->setFixedSize(32, 20);
        colors_[i] = new ColorList(this);
        colors_[i]->setObjectName(QString::fromLatin1(kColorRows[i].name));
        colors_[i]->setMinimumContentsLength(22);
        auto* row = new QHBoxLayout;
        row->addWidget(samples_[i]);
        row->addWidget(colors_[i], 1);
        auto* label = new QLabel(QString::fromUtf8(kColorRows[i].label), this);
        label->setBuddy(colors_[i]);
        fields->addRow(label, row);
        if (kColorRows[i].previewText) {
            previewLabels_[i] = new QLabel(QString::fromUtf8(kColorRows[i].previewText), preview_);
            previewLabels_[i]->setObjectName(QString::fromLatin1(kColorRows[i].name) +
                                             QStringLiteral("Preview"));
            // The link labels are underlined, as browsers show links by default; the plain text
            // label is not.
            if (i != kTextColor) {
                QFont font = previewLabels_[i]->font();
                font.setUnderline(true);
                previewLabels_[i]->setFont(font);
            }
            previewLayout->addWidget(previewLabels_[i]);
        }
        // i is captured by value, since the signal arrives long after the loop has ended.
        connect(colors_[i], &ColorList::valueChanged, this,
                [this, i](int colour) { ColorChange(i, colour); });
    }

    const DialogButtons buttons = MakeOkCancelButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 3);
    columns->addWidget(preview_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons.box);
    resize(sizeHint());

    // Choosing the colour already shown counts it as chosen as well.
    connect(colors_[kBackgroundColor], qOverload<int>(&QComboBox::activated), this,
            [this] { backgroundChosen_ = colors_[kBackgroundColor]->value() != -1; });
    connect(backgroundBrowse_, &QToolButton::clicked, this, &TEdytorBody::BackgroundBrowseClick);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Needed even though setDocumentKind fills the fields too: for a page of kind Unknown that
    // call returns at once, because kind_ already has this value.
    Fill(initial_);
    setDocumentKind(DocumentKindOf(document));
}

// Reads the tag anew for the given kind and fills the fields from it, which drops whatever the
// user has entered. It therefore belongs before editing starts; a call with the kind already set
// leaves the entries alone.
void TEdytorBody::setDocumentKind(DocumentKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    const bool html5 = kind == DocumentKind::Html5;
    // Result builds its HTML5 tag against the same attribute form, so the baseline must come from
    // it as well.
    initial_ = ReadBodyFields(html5 ? AttributeForm(original_) : original_);
    Fill(initial_);
    ShowRowsForDocument(*this, BodyRows(), "body", html5);
}

// Repaints what depends on one colour; -1 means none is set. The sample then takes a standard
// palette colour, for instance Button for the background, while the preview panel takes Base.
void TEdytorBody::ColorChange(int which, int colour) {
    const bool none = colour == -1;
    // The dialog's palette is not touched by Paint, so it still gives the standard colours after
    // samples and labels have been recoloured.
    const QPalette standard = QDialog::palette();
    if (which == kBackgroundColor) {
        backgroundChosen_ = !none;
        const QColor shown =
            none ? standard.color(QPalette::Button) : ColorList::toQColor(colour);
        Paint(samples_[which], QPalette::Window, shown);
        Paint(preview_, QPalette::Window, none ? standard.color(QPalette::Base) : shown);
        // Must leave here: the background has no label, and previewLabels_[which] would be null
        // below.
        return;
    }
    const QColor shown = none ? standard.color(QPalette::ButtonText) : ColorList::toQColor(colour);
    Paint(samples_[which], QPalette::Window, shown);
    Paint(previewLabels_[which], QPalette::WindowText, shown);
}

void TEdytorBody::Fill(const BodyFields& fields) {
    FillWidgets(*this, BodyRows(), fields);
    // setValue reports no change when the list already shows the colour.
    for (int i = 0; i < kBodyColorCount; ++i) ColorChange(i, colors_[i]->value());
    // Stands last because the ColorChange calls above set the flag from the colour alone. With
    // bgcolor -1 the flag ends up false even if the caller passed true.
    backgroundChosen_ = fields.backgroundChosen && fields.bgcolor != -1;
}

BodyFields TEdytorBody::Fields() const {
    BodyFields fields = WidgetFields(*this, BodyRows());
    // The picture's path is taken from its line edit without surrounding blanks, replacing what
    // the table gave for it.
    fields.background = ToWin1250(background_->text().trimmed());
    fields.backgroundChosen = backgroundChosen_;
    return fields;
}

std::string TEdytorBody::Result() const {
    if (kind_ != DocumentKind::Html5) return BuildBodyTag(original_, initial_, Fields());
    BodyFields fields = Fields();
    // The link colours are put back to the values read from the tag, so they never count as
    // changed on an HTML5 page.
    fields.link = initial_.link;
    fields.vlink = initial_.vlink;
    fields.alink = initial_.alink;
    // Without a body tag in the document there is nothing to merge into, so the built tag is
    // returned whole.
    if (original_.empty()) return Html5Markup(BuildBodyTag(original_, initial_, fields));
    // Written into the page's own tag as any edited tag is: only what changed.
    const std::string read = AttributeForm(original_);
    // Both the tag as read and the tag as edited pass through Html5Markup before they are
    // compared. The conversion itself thus appears on both sides and is not taken for a change by
    // the user.
    return WithoutRestyledAttributes(
        original_, MergeEditedTag(original_, Html5Markup(read),
                                  Html5Markup(BuildBodyTag(read, initial_, fields))));
}

void TEdytorBody::BackgroundBrowseClick() {
    std::string chosen;
    OpenGraphicsDialog(&chosen, CurrentHost());
    // An empty choice leaves the field as it was.
    if (chosen.empty()) return;
    // A picture outside the site is offered a place below the document's folder first.
    const std::string placed = PlaceChosenFile(chosen, documentFileName_);
    // The link is made from the placed path, not from the chosen one, so it leads to where the
    // picture ended up.
    background_->setText(FromWin1250(DocumentLink(placed, documentFileName_)));
}
