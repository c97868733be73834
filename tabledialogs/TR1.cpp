#include "tabledialogs/TR1.h"

#include "platform/DialogFields.h"
#include "platform/Encoding.h"
#include "tabledialogs/ColorChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TTRs::TTRs(QWidget* parent) : TagDialogWindow(QStringLiteral("Nowy wiersz <TR>"), parent) {
    setObjectName(QStringLiteral("TRs"));
    QWidget* page = definitionPage();

    align_ = MakeChoice(page, "Align", QStringLiteral("ALIGN"),
                        {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
                        false);
    // The HTML values: "Center" is none of valign's.
    valign_ = MakeChoice(
        page, "Valign", QStringLiteral("VALIGN"),
        {QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")}, false);
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W &poziomie"), align_,
                       QStringLiteral("W p&ionie"), valign_);

    color_ = new ColorChoice(
        QStringLiteral("Kliknij tu dwukrotnie aby zresetować ustawienia koloru."), page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(place, 0, 0, 1, 2);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Kolor tła"), color_), 1, 0);
    grid->addWidget(color_, 1, 1);
    grid->setRowStretch(2, 1);

    SetFields(RowFields{});
}

void TTRs::SetFields(const RowFields& fields) {
    SetChoice(align_, FromWin1250(fields.align));
    SetChoice(valign_, FromWin1250(fields.valign));
    color_->setValue(fields.color);
}

RowFields TTRs::Fields() const {
    RowFields fields;
    fields.align = ToWin1250(align_->currentText());
    fields.valign = ToWin1250(valign_->currentText());
    fields.color = color_->value();
    return fields;
}
