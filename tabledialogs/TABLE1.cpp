#include "tabledialogs/TABLE1.h"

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

TTABLEs::TTABLEs(Browse browse, QWidget* parent)
    : TagDialogWindow(QStringLiteral("Nowa tabela <TABLE>"), parent), browse_(std::move(browse)) {
    setObjectName(QStringLiteral("TABLEs"));
    QWidget* page = definitionPage();

    width_ = MakeField(page, "Width", QStringLiteral("WIDTH"));
    AllowNumberOrEmpty(width_, true);
    height_ = MakeField(page, "HEIGHT", QStringLiteral("HEIGHT"));
    AllowNumberOrEmpty(height_, true);
    border_ = MakeField(page, "BORDER", QStringLiteral("BORDER"));
    AllowNumberOrEmpty(border_, false);
    background_ = MakeField(page, "BACKGROUND", QStringLiteral("BACKGROUND"));
    browseButton_ = MakeBrowseButton(page, "BrowseBackground", QStringLiteral("Wskaż rysunek"));
    connect(browseButton_, &QToolButton::clicked, this, &TTABLEs::BrowseClick);
    color_ = new ColorChoice(
        QStringLiteral("Kliknij tu dwukrotnie, aby zresetować ustawienia dotyczące koloru"), page);

    align_ = MakeChoice(page, "ALIGN", QStringLiteral("ALIGN"),
                        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")},
                        false);
    valign_ = MakeChoice(
        page, "VALIGN", QStringLiteral("VALIGN"),
        {QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Middle")}, false);
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W p&oziomie"), align_,
                       QStringLiteral("W p&ionie"), valign_);

    hspace_ = MakeField(page, "HSPACE", QStringLiteral("HSPACE"));
    AllowNumberOrEmpty(hspace_, false);
    vspace_ = MakeField(page, "VSPACE", QStringLiteral("VSPACE"));
    AllowNumberOrEmpty(vspace_, false);
    QGroupBox* spacing = MakeFieldGroup(page, QStringLiteral("Odległość między komórkami"),
                                        QStringLiteral("W po&ziomie"), hspace_,
                                        QStringLiteral("W pio&nie"), vspace_);

    noFlow_ = new QCheckBox(QStringLiteral("Nie załamuj tekstu w tabe&li"), page);
    noFlow_->setObjectName(QStringLiteral("NOFLOW"));
    noFlow_->setToolTip(QStringLiteral("NOFLOW"));
    noWarp_ = new QCheckBox(QStringLiteral("Nie oblewaj tabeli tekst&em"), page);
    noWarp_->setObjectName(QStringLiteral("NOWARP"));
    noWarp_->setToolTip(QStringLiteral("NOWARP"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Szerkość tabeli"), width_), 0, 0);
    grid->addWidget(width_, 0, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Wysokość tabeli"), height_), 1, 0);
    grid->addWidget(height_, 1, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Grubość ramki"), border_), 2, 0);
    grid->addWidget(border_, 2, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Tło"), background_), 3, 0);
    grid->addWidget(background_, 3, 1);
    grid->addWidget(browseButton_, 3, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Kolor tła"), color_), 4, 0);
    grid->addWidget(color_, 4, 1, 1, 2);
    grid->addWidget(place, 5, 0, 1, 3);
    grid->addWidget(spacing, 6, 0, 1, 3);
    grid->addWidget(noFlow_, 7, 0, 1, 3);
    grid->addWidget(noWarp_, 8, 0, 1, 3);
    grid->setRowStretch(9, 1);

    SetFields(TableFields{});
}

void TTABLEs::SetFields(const TableFields& fields) {
    width_->setText(FromWin1250(fields.width));
    height_->setText(FromWin1250(fields.height));
    border_->setText(FromWin1250(fields.border));
    background_->setText(FromWin1250(fields.background));
    color_->setValue(fields.color);
    SetChoice(align_, FromWin1250(fields.align));
    SetChoice(valign_, FromWin1250(fields.valign));
    hspace_->setText(FromWin1250(fields.hspace));
    vspace_->setText(FromWin1250(fields.vspace));
    noFlow_->setChecked(fields.noFlow);
    noWarp_->setChecked(fields.noWarp);
}

TableFields TTABLEs::Fields() const {
    TableFields fields;
    fields.width = ToWin1250(width_->text());
    fields.height = ToWin1250(height_->text());
    fields.border = ToWin1250(border_->text());
    fields.background = ToWin1250(background_->text());
    fields.color = color_->value();
    fields.align = ToWin1250(align_->currentText());
    fields.valign = ToWin1250(valign_->currentText());
    fields.hspace = ToWin1250(hspace_->text());
    fields.vspace = ToWin1250(vspace_->text());
    fields.noFlow = noFlow_->isChecked();
    fields.noWarp = noWarp_->isChecked();
    return fields;
}

void TTABLEs::BrowseClick() {
    if (!browse_) return;
    const std::string chosen = browse_();
    if (!chosen.empty()) background_->setText(FromWin1250(chosen));
}
