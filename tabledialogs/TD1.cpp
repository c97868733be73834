#include "tabledialogs/TD1.h"

#include "common/TextUtils.h"
#include "platform/DialogFields.h"
#include "platform/Encoding.h"
#include "tabledialogs/ColorChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TTDs::TTDs(const std::string& tagName, Browse browse, QWidget* parent)
    : TagDialogWindow(QStringLiteral("Nowa komórka <") +
                          QString::fromLatin1(UpperCase(tagName).c_str()) + QLatin1Char('>'),
                      parent),
      browse_(std::move(browse)) {
    setObjectName(QStringLiteral("TDs"));
    QWidget* page = definitionPage();

    height_ = MakeField(page, "HEIGHT", QStringLiteral("HEIGHT"));
    AllowNumberOrEmpty(height_, true);
    width_ = MakeField(page, "WIDTH", QStringLiteral("WIDTH"));
    AllowNumberOrEmpty(width_, true);
    rowSpan_ = MakeField(page, "ROWSPAN", QStringLiteral("ROWSPAN"));
    AllowNumberOrEmpty(rowSpan_, false);
    colSpan_ = MakeField(page, "COLSPAN", QStringLiteral("COLSPAN"));
    AllowNumberOrEmpty(colSpan_, false);
    background_ = MakeField(page, "BACKGROUND", QStringLiteral("BACKGROUND"));
    browseButton_ = MakeBrowseButton(page, "BrowseBackground", QStringLiteral("Wskaż rysunek"));
    connect(browseButton_, &QToolButton::clicked, this, &TTDs::BrowseClick);
    color_ = new ColorChoice(QStringLiteral("Kliknij tu aby zresetować ustawienia koloru"), page);
    noWrap_ = new QCheckBox(QStringLiteral("Nie załamuj tekst&u"), page);
    noWrap_->setObjectName(QStringLiteral("NOWRAP"));
    noWrap_->setToolTip(QStringLiteral("NOWRAP"));

    align_ = MakeChoice(page, "ALIGN", QStringLiteral("ALIGN"),
                        {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
                        false);
    valign_ = MakeChoice(
        page, "VALIGN", QStringLiteral("VALIGN"),
        {QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")}, false);
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W &poziomie"), align_,
                       QStringLiteral("W p&ionie"), valign_);

    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Wysokość"), height_), 0, 0);
    grid->addWidget(height_, 0, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Szerkość"), width_), 1, 0);
    grid->addWidget(width_, 1, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("Obejmij wie&rszy"), rowSpan_), 2, 0);
    grid->addWidget(rowSpan_, 2, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("Obejmij &kolumn"), colSpan_), 3, 0);
    grid->addWidget(colSpan_, 3, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Tło"), background_), 4, 0);
    grid->addWidget(background_, 4, 1);
    grid->addWidget(browseButton_, 4, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("K&olor tła"), color_), 5, 0);
    grid->addWidget(color_, 5, 1, 1, 2);
    grid->addWidget(noWrap_, 6, 0, 1, 3);
    grid->addWidget(place, 7, 0, 1, 3);
    grid->setRowStretch(8, 1);

    SetFields(CellFields{});
}

void TTDs::SetFields(const CellFields& fields) {
    height_->setText(FromWin1250(fields.height));
    width_->setText(FromWin1250(fields.width));
    rowSpan_->setText(FromWin1250(fields.rowSpan));
    colSpan_->setText(FromWin1250(fields.colSpan));
    background_->setText(FromWin1250(fields.background));
    color_->setValue(fields.color);
    noWrap_->setChecked(fields.noWrap);
    SetChoice(align_, FromWin1250(fields.align));
    SetChoice(valign_, FromWin1250(fields.valign));
}

CellFields TTDs::Fields() const {
    CellFields fields;
    fields.height = ToWin1250(height_->text());
    fields.width = ToWin1250(width_->text());
    fields.rowSpan = ToWin1250(rowSpan_->text());
    fields.colSpan = ToWin1250(colSpan_->text());
    fields.background = ToWin1250(background_->text());
    fields.color = color_->value();
    fields.noWrap = noWrap_->isChecked();
    fields.align = ToWin1250(align_->currentText());
    fields.valign = ToWin1250(valign_->currentText());
    return fields;
}

void TTDs::BrowseClick() {
    if (!browse_) return;
    const std::string chosen = browse_();
    if (!chosen.empty()) background_->setText(FromWin1250(chosen));
}
