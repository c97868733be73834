#include "framedialogs/IFRAME1.h"

#include "platform/DialogFields.h"
#include "platform/Encoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TIFRAMEs::TIFRAMEs(Browse browse, QWidget* parent)
    : TagDialogWindow(QStringLiteral("Edytor <IFRAME>"), parent), browse_(std::move(browse)) {
    setObjectName(QStringLiteral("IFRAMEs"));
    QWidget* page = definitionPage();
    src_ = MakeField(page, "SRC", QStringLiteral("SRC"));
    browseButton_ = MakeBrowseButton(page, "BrowseSRC", QStringLiteral("Wskaż dokument HTML"));
    connect(browseButton_, &QToolButton::clicked, this, &TIFRAMEs::BrowseClick);
    name_ = MakeField(page, "NAME", QStringLiteral("NAME"));
    scrolling_ =
        MakeChoice(page, "SCROLLING", QStringLiteral("SCROLLING"),
                   {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Auto")}, true);
    height_ = MakeField(page, "HEIGHT", QStringLiteral("HEIGHT"));
    width_ = MakeField(page, "WIDTH", QStringLiteral("WIDTH"));

    // The horizontal margin is the one left and right of the content: marginwidth.
    marginWidth_ = MakeField(page, "MARGINWIDTH", QStringLiteral("MARGINWIDTH"));
    marginHeight_ = MakeField(page, "MARGINHEIGHT", QStringLiteral("MARGINHEIGHT"));
    QGroupBox* margins =
        MakeFieldGroup(page, QStringLiteral("Margines"), QStringLiteral("W p&oziomie"),
                       marginWidth_, QStringLiteral("W p&ionie"), marginHeight_);

    align_ = MakeChoice(
        page, "ALIGN", QStringLiteral("ALIGN"),
        {QStringLiteral("AbsBottom"), QStringLiteral("AbsMiddle"), QStringLiteral("BaseLine"),
         QStringLiteral("Bottom"), QStringLiteral("Left"), QStringLiteral("Middle"),
         QStringLiteral("Right"), QStringLiteral("TextTop"), QStringLiteral("Top")},
        true);
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W poziomi&e"), align_);

    frameBorder_ = new QCheckBox(QStringLiteral("Otocz ramkę &linią"), page);
    frameBorder_->setObjectName(QStringLiteral("FRAMEBORDER"));
    frameBorder_->setToolTip(QStringLiteral("FRAMEBORDER"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Zawartość"), src_), 0, 0);
    grid->addWidget(src_, 0, 1);
    grid->addWidget(browseButton_, 0, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Nazwa"), name_), 1, 0);
    grid->addWidget(name_, 1, 1, 1, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Przewijanie"), scrolling_), 2, 0);
    grid->addWidget(scrolling_, 2, 1, 1, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Wysokość"), height_), 3, 0);
    grid->addWidget(height_, 3, 1, 1, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Szerokość"), width_), 4, 0);
    grid->addWidget(width_, 4, 1, 1, 2);
    grid->addWidget(margins, 5, 0, 1, 3);
    grid->addWidget(place, 6, 0, 1, 3);
    grid->addWidget(frameBorder_, 7, 0, 1, 3);
    grid->setRowStretch(8, 1);

    SetFields(IFrameFields{});
}

void TIFRAMEs::SetFields(const IFrameFields& fields) {
    src_->setText(FromWin1250(fields.src));
    name_->setText(FromWin1250(fields.name));
    SetChoice(scrolling_, FromWin1250(fields.scrolling));
    height_->setText(FromWin1250(fields.height));
    width_->setText(FromWin1250(fields.width));
    marginWidth_->setText(FromWin1250(fields.marginWidth));
    marginHeight_->setText(FromWin1250(fields.marginHeight));
    SetChoice(align_, FromWin1250(fields.align));
    frameBorder_->setChecked(fields.frameBorder);
}

IFrameFields TIFRAMEs::Fields() const {
    IFrameFields fields;
    fields.src = ToWin1250(src_->text());
    fields.name = ToWin1250(name_->text());
    fields.scrolling = ToWin1250(scrolling_->currentText());
    fields.height = ToWin1250(height_->text());
    fields.width = ToWin1250(width_->text());
    fields.marginWidth = ToWin1250(marginWidth_->text());
    fields.marginHeight = ToWin1250(marginHeight_->text());
    fields.align = ToWin1250(align_->currentText());
    fields.frameBorder = frameBorder_->isChecked();
    return fields;
}

void TIFRAMEs::BrowseClick() {
    if (!browse_) return;
    const std::string chosen = browse_();
    if (!chosen.empty()) src_->setText(FromWin1250(chosen));
}
