/*
 * Keeps one chosen colour and puts its HTML form into the document being edited. The ColorList
 * holds the only copy of the choice: the swatches, the custom colour picker and the typed code all
 * change it through setValue, and its valueChanged signal leads to ColorsValueChanged, which
 * brings the sample, the code field and the insert button into line. While a code is being typed,
 * typing_ keeps that update from rewriting the field under the caret; the text is put into its
 * regular form once editing finishes.
 */
#include "TColorDialog.h"

#include "EditorLink.h"

#include "common/hexwork.h"
#include "platform/ColorList.h"
#include "platform/Encoding.h"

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

TColorDialog::TColorDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("ColorDialog"));
    setWindowTitle(QStringLiteral("Kolor"));
    setModal(false);

    colors_ = new ColorList(this);
    colors_->setObjectName(QStringLiteral("Colors"));
    connect(colors_, &ColorList::valueChanged, this, &TColorDialog::ColorsValueChanged);

    // The swatches in the order of the list, two rows of eight.
    auto* swatches = new QGridLayout;
    swatches->setSpacing(2);
    for (int i = 0; i < kHtmlColorCount; ++i) {
        const int colour = kHtmlColors[i].Value;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Swatch_") +
                              QString::fromLatin1(kHtmlColors[i].WrittenName));
        button->setIcon(ColorList::swatch(colour, 18));
        button->setIconSize(QSize(18, 18));
        button->setAutoRaise(true);
        // The list has one entry ahead of the colours, so colour i is item i + 1.
        button->setToolTip(colors_->itemText(i + 1) + QStringLiteral(" (") +
                           QString::fromLatin1(kHtmlColors[i].WrittenName) + QLatin1Char(')'));
        button->setAccessibleName(colors_->itemText(i + 1));
        // The colour is captured by value, since the loop's variables are gone when a click comes.
        connect(button, &QToolButton::clicked, this, [this, colour] { setValue(colour); });
        // Eight to a row: i = 9 lands in row 1, column 1.
        swatches->addWidget(button, i / 8, i % 8);
    }

    auto* custom = new QPushButton(QStringLiteral("&Inny kolor..."), this);
    custom->setObjectName(QStringLiteral("CustomColor"));
    custom->setAutoDefault(false);
    connect(custom, &QPushButton::clicked, this, &TColorDialog::CustomColorClick);

    sample_ = new QFrame(this);
    sample_->setObjectName(QStringLiteral("Sample"));
    sample_->setFrameShape(QFrame::Box);
    sample_->setMinimumSize(48, 40);
    sample_->setAutoFillBackground(true);

    htmlCode_ = new QLineEdit(this);
    htmlCode_->setObjectName(QStringLiteral("HtmlCode"));
    htmlCode_->setToolTip(QStringLiteral("Nazwa koloru lub kod #RRGGBB"));
    connect(htmlCode_, &QLineEdit::textEdited, this, &TColorDialog::HtmlCodeEdited);
    connect(htmlCode_, &QLineEdit::editingFinished, this, &TColorDialog::HtmlCodeEditingFinished);

    auto* form = new QFormLayout;
    auto* listLabel = new QLabel(QStringLiteral("&Kolor:"), this);
    listLabel->setBuddy(colors_);
    form->addRow(listLabel, colors_);
    auto* codeLabel = new QLabel(QStringLiteral("Kod &HTML:"), this);
    codeLabel->setBuddy(htmlCode_);
    form->addRow(codeLabel, htmlCode_);

    auto* middle = new QHBoxLayout;
    middle->addWidget(sample_);
    middle->addLayout(form, 1);

    auto* buttons = new QDialogButtonBox(this);
    insert_ = buttons->addButton(QStringLiteral("&Wstaw"), QDialogButtonBox::AcceptRole);
    insert_->setObjectName(QStringLiteral("Insert"));
    insert_->setDefault(true);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    // "Wstaw" leaves the dialog open beside the editor.
    connect(insert_, &QPushButton::clicked, this, &TColorDialog::InsertClick);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(swatches);
    auto* customRow = new QHBoxLayout;
    customRow->addStretch(1);
    customRow->addWidget(custom);
    layout->addLayout(customRow);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The connected signal has not set the first state, so it is set by hand. The slot uses
    // sample_, htmlCode_ and insert_, which must all exist by now.
    ColorsValueChanged(colors_->value());
}

int TColorDialog::value() const {
    return colors_->value();
}

void TColorDialog::setValue(int colour) {
    colors_->setValue(colour);
}

void TColorDialog::InsertClick() {
    const int colour = value();
    // The slot is public and can be called while the button is disabled, so it checks for a colour
    // itself.
    if (colour < 0) return;
    Editor().InsertTag(ColorToHTML(colour), std::string());
    Editor().Focus();
}

void TColorDialog::CustomColorClick() {
    const int chosen = ColorList::pick(value(), this);
    // A negative result leaves the present choice alone.
    if (chosen >= 0) setValue(chosen);
}

void TColorDialog::ColorsValueChanged(int colour) {
    QPalette palette = sample_->palette();
    // Without a colour the sample takes the palette's button shade. Only the Window role is
    // overwritten here, so that shade survives earlier colours.
    palette.setColor(QPalette::Window,
                     colour >= 0 ? ColorList::toQColor(colour) : palette.color(QPalette::Button));
    sample_->setPalette(palette);
    // setText does not emit textEdited, so this cannot loop back into HtmlCodeEdited.
    if (!typing_) htmlCode_->setText(FromWin1250(ColorToHTML(colour)));
    insert_->setEnabled(colour >= 0);
}

void TColorDialog::HtmlCodeEdited(const QString& text) {
    const QString typed = text.trimmed();
    // An emptied field is a choice of its own, no colour (-1), unlike text that is not a colour
    // yet.
    const int colour = typed.isEmpty() ? -1 : ColorFromHTML(ToWin1250(typed));
    // Half-typed codes leave the choice as it was.
    if (colour < 0 && !typed.isEmpty()) return;
    // The flag must surround setValue, because ColorsValueChanged runs in answer to that call and
    // would otherwise replace the text just typed.
    typing_ = true;
    setValue(colour);
    typing_ = false;
}

TColorDialog::~TColorDialog() {
    // The code field loses its focus while the children are destroyed, after this class is
    // gone: its signals must not reach it any more.
    htmlCode_->disconnect(this);
    colors_->disconnect(this);
}

void TColorDialog::HtmlCodeEditingFinished() {
    // Text that never became a colour gives way to the choice in force: with Red chosen, an
    // abandoned "#12" turns back into "Red".
    htmlCode_->setText(FromWin1250(ColorToHTML(value())));
}
