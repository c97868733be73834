#include "framedialogs/FRAME1.h"

#include "platform/DialogFields.h"
#include "platform/Encoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TFRAMEs::TFRAMEs(Browse browse, QWidget* parent)
    : TagDialogWindow(QStringLiteral("Nowa ramka <FRAME>"), parent), browse_(std::move(browse)) {
    setObjectName(QStringLiteral("FRAMEs"));
    QWidget* page = definitionPage();
    src_ = MakeField(page, "SRC", QStringLiteral("SRC"));
    browseButton_ = MakeBrowseButton(page, "BrowseSRC", QStringLiteral("Wskaż dokument HTML"));
    connect(browseButton_, &QToolButton::clicked, this, &TFRAMEs::BrowseClick);
    target_ = MakeField(page, "TARGET", QStringLiteral("NAME"));
    scrolling_ =
        MakeChoice(page, "SCROLLING", QStringLiteral("SCROLLING"),
                   {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Auto")}, true);

    // The horizontal margin is the one left and right of the content: marginwidth.
    marginWidth_ = MakeField(page, "MARGINWIDTH", QStringLiteral("MARGINWIDTH"));
    marginHeight_ = MakeField(page, "MARGINHEIGHT", QStringLiteral("MARGINHEIGHT"));
    QGroupBox* margins =
        MakeFieldGroup(page, QStringLiteral("Margines"), QStringLiteral("W p&oziomie"),
                       marginWidth_, QStringLiteral("W p&ionie"), marginHeight_);

    frameSpacing_ = MakeField(page, "FRAMESPACING", QStringLiteral("FRAMESPACING"));
    noResize_ = new QCheckBox(QStringLiteral("&Rozmiar ramki nie może być zmieniany"), page);
    noResize_->setObjectName(QStringLiteral("NORESIZE"));
    noResize_->setToolTip(QStringLiteral("NORESIZE"));
    frameBorder_ = new QCheckBox(QStringLiteral("Rozdziel ramki &linią"), page);
    frameBorder_->setObjectName(QStringLiteral("FRAMEBORDER"));
    frameBorder_->setToolTip(QStringLiteral("FRAMEBORDER"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Zawartość ramki"), src_), 0, 0);
    grid->addWidget(src_, 0, 1);
    grid->addWidget(browseButton_, 0, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Nazwa ramki"), target_), 1, 0);
    grid->addWidget(target_, 1, 1, 1, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Przewijanie"), scrolling_), 2, 0);
    grid->addWidget(scrolling_, 2, 1, 1, 2);
    grid->addWidget(margins, 3, 0, 1, 3);
    grid->addWidget(MakeLabel(page, QStringLiteral("O&dstęp"), frameSpacing_), 4, 0);
    grid->addWidget(frameSpacing_, 4, 1, 1, 2);
    grid->addWidget(noResize_, 5, 0, 1, 3);
    grid->addWidget(frameBorder_, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);

    SetFields(FrameFields{});
}

void TFRAMEs::SetFields(const FrameFields& fields) {
    src_->setText(FromWin1250(fields.src));
    target_->setText(FromWin1250(fields.name));
    SetChoice(scrolling_, FromWin1250(fields.scrolling));
    marginWidth_->setText(FromWin1250(fields.marginWidth));
    marginHeight_->setText(FromWin1250(fields.marginHeight));
    frameSpacing_->setText(FromWin1250(fields.frameSpacing));
    noResize_->setChecked(fields.noResize);
    frameBorder_->setChecked(fields.frameBorder);
}

FrameFields TFRAMEs::Fields() const {
    FrameFields fields;
    fields.src = ToWin1250(src_->text());
    fields.name = ToWin1250(target_->text());
    fields.scrolling = ToWin1250(scrolling_->currentText());
    fields.marginWidth = ToWin1250(marginWidth_->text());
    fields.marginHeight = ToWin1250(marginHeight_->text());
    fields.frameSpacing = ToWin1250(frameSpacing_->text());
    fields.noResize = noResize_->isChecked();
    fields.frameBorder = frameBorder_->isChecked();
    return fields;
}

void TFRAMEs::BrowseClick() {
    if (!browse_) return;
    const std::string chosen = browse_();
    if (!chosen.empty()) src_->setText(FromWin1250(chosen));
}
