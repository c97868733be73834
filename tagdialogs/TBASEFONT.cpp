/*
 * Runs the dialog for a FONT or BASEFONT tag, with a preview that follows the size, typeface and
 * colour being chosen. The constructor takes the document kind and base font size from the page,
 * and signals from the widgets then drive UpdatePreview and ColorChange. Fill and Fields move
 * values between the widgets and FontFields through the FontRows table. Result builds the tag from
 * Fields and, for an HTML5 page, rewrites it as a SPAN.
 */
#include "TBASEFONT.h"

#include "common/CssForm.h"
#include "platform/ColorList.h"
#include "platform/DialogButtons.h"
#include "platform/Encoding.h"
#include "platform/IntegerField.h"
#include "tagdialogs/DescriptorWidgets.h"
#include "tagdialogs/DocumentText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const char* const kPreviewText = "AaBc..Żż";
const char* const kPreviewFace = "Times New Roman CE";

}  // namespace

// The temporary made from the text lasts until the delegated constructor returns, which takes the
// kind and the base size from it.
TBASEFONT::TBASEFONT(FontTagKind kind, const std::string& document, QWidget* parent)
    : TBASEFONT(kind, DocumentText(document), parent) {}

TBASEFONT::TBASEFONT(FontTagKind kind, const DialogDocument& document, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      documentKind_(document.Kind()),
      baseSize_(DocumentBaseFontSize(document)),
      sign_(new QComboBox(this)),
      number_(new IntegerField(this)),
      face_(new QComboBox(this)),
      colorSample_(new QLabel(this)),
      color_(new ColorList(this)),
      preview_(new QLabel(QString::fromUtf8(kPreviewText), this)),
      ok_(nullptr),
      cancel_(nullptr) {
    // One class serves both tags, and the object name tells the two dialogs apart.
    setObjectName(kind == FontTagKind::Font ? QStringLiteral("FONT") : QStringLiteral("BASEFONT"));
    setWindowTitle(QStringLiteral("Czcionka"));

    sign_->setObjectName(QStringLiteral("SizeSign"));
    sign_->setEditable(true);
    // The empty first item is a choice of its own: a size without a sign is absolute.
    sign_->addItems({QString(), QStringLiteral("+"), QStringLiteral("-")});
    // Anything but a sign would make the size unreadable.
    sign_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?")), sign_));
    sign_->setMinimumContentsLength(2);
    sign_->setToolTip(QStringLiteral("Bez znaku: rozmiar bezwzględny; + lub -: względem "
                                     "rozmiaru podstawowego dokumentu"));
    number_->setObjectName(QStringLiteral("SizeNumber"));
    // One digit 0 ... 7, or nothing: an empty field writes no size.
    number_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-7]?")), number_));
    number_->setPlaceholderText(QStringLiteral("0…7"));
    number_->setMaximumWidth(60);
    number_->setToolTip(QStringLiteral("Puste pole: rozmiar nie jest zapisywany"));

    face_->setObjectName(QStringLiteral("Face"));
    face_->setEditable(true);
    // The blank entry comes first and is selected below, so a new dialog starts with no typeface
    // chosen.
    face_->addItem(QString());
    face_->addItems(QFontDatabase::families());
    face_->setCurrentIndex(0);

    colorSample_->setObjectName(QStringLiteral("ColorSample"));
    colorSample_->setText(QStringLiteral("Abc"));
    colorSample_->setFrameShape(QFrame::StyledPanel);
    colorSample_->setAlignment(Qt::AlignCenter);
    colorSample_->setMinimumWidth(40);
    color_->setObjectName(QStringLiteral("Color"));

    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setMinimumSize(260, 70);
    QFont previewFont(QString::fromLatin1(kPreviewFace));
    // Only a starting value; UpdatePreview at the end of the constructor replaces it with the size
    // for the current fields.
    previewFont.setPointSize(12);
    preview_->setFont(previewFont);

    const DialogButtons buttons = MakeOkCancelButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sign_);
    sizeRow->addWidget(number_);
    sizeRow->addStretch();
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorSample_);
    colorRow->addWidget(color_, 1);
    auto* fields = new QFormLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("&Rozmiar:"), this);
    // The buddy is set by hand because the row holds a layout, not a single widget, and
    // QFormLayout would have nothing to give the label's Alt key to.
    sizeLabel->setBuddy(sign_);
    fields->addRow(sizeLabel, sizeRow);
    auto* faceLabel = new QLabel(QStringLiteral("&Wygląd:"), this);
    faceLabel->setBuddy(face_);
    fields->addRow(faceLabel, face_);
    auto* colorLabel = new QLabel(QStringLiteral("&Kolor:"), this);
    colorLabel->setBuddy(color_);
    fields->addRow(colorLabel, colorRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons.box);
    setTabOrder(sign_, number_);
    setTabOrder(number_, face_);
    setTabOrder(face_, color_);
    resize(360, sizeHint().height());

    // Connected after the widgets have their first contents, so filling the lists above does not
    // reach the preview; the direct UpdatePreview call below sets its first size.
    connect(sign_, &QComboBox::currentTextChanged, this, &TBASEFONT::UpdatePreview);
    connect(number_, &IntegerField::textChanged, this, &TBASEFONT::UpdatePreview);
    connect(face_, &QComboBox::currentTextChanged, this, [this](const QString& face) {
        // Working on a copy of the current font keeps the point size that UpdatePreview has set.
        // An emptied field returns to the default preview face.
        QFont font = preview_->font();
        font.setFamily(face.isEmpty() ? QString::fromLatin1(kPreviewFace) : face);
        preview_->setFont(font);
    });
    connect(color_, &ColorList::valueChanged, this, &TBASEFONT::ColorChange);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    UpdatePreview();
}

void TBASEFONT::UpdatePreview() {
    // The sign and number are passed together with the document's base size, because a signed size
    // has a meaning only relative to that base.
    const int size = EffectiveFontSize(ToWin1250(sign_->currentText()),
                                       ToWin1250(number_->text()), baseSize_);
    // Only the point size changes here, so the typeface picked in the list survives.
    QFont font = preview_->font();
    font.setPointSize(PreviewPointSize(size));
    preview_->setFont(font);
}

void TBASEFONT::ColorChange(int colour) {
    // Starts from the dialog's own palette each time, so nothing of the previously chosen colour
    // remains. The value -1 stands for no colour and shows the normal button text colour.
    QPalette palette = QDialog::palette();
    palette.setColor(QPalette::WindowText, colour == -1 ? palette.color(QPalette::ButtonText)
                                                        : ColorList::toQColor(colour));
    colorSample_->setPalette(palette);
    preview_->setPalette(palette);
}

void TBASEFONT::Fill(const FontFields& fields) {
    FillWidgets(*this, FontRows(), fields);
}

FontFields TBASEFONT::Fields() const {
    // The table fills the whole record first; the typeface is then overwritten with its trimmed
    // text, so the order of these two steps matters.
    FontFields fields = WidgetFields(*this, FontRows());
    // A typeface is written without the blanks around it.
    fields.face = ToWin1250(face_->currentText().trimmed());
    return fields;
}

THtmlTagData TBASEFONT::Result() const {
    THtmlTagData tag = BuildFontTag(Fields(), kind_);
    // Other documents get the tag as BuildFontTag made it. For HTML5 the start tag is converted
    // and the end tag is replaced outright, so that the pair still matches.
    if (documentKind_ != DocumentKind::Html5) return tag;
    return {Html5Markup(tag.StartTag), "</span>"};
}

std::string TBASEFONT::readForDocument(const std::string& tag) const {
    // Works in the opposite direction to Result: on an HTML5 page the tag goes through
    // AttributeForm, on others it comes back unchanged.
    return documentKind_ == DocumentKind::Html5 ? AttributeForm(tag) : tag;
}
