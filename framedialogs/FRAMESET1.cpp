#include "framedialogs/FRAMESET1.h"

#include "platform/DialogFields.h"
#include "platform/Encoding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFRAMESETs::TFRAMESETs(QWidget* parent)
    : TagDialogWindow(QStringLiteral("Edytor <FRAMESET>"), parent) {
    setObjectName(QStringLiteral("FRAMESETs"));
    QWidget* page = definitionPage();
    rows_ = MakeField(page, "ROWS", QStringLiteral("ROWS"));
    cols_ = MakeField(page, "COLS", QStringLiteral("COLS"));
    frameSpacing_ = MakeField(page, "FRAMESPACING", QStringLiteral("FRAMESPACING"));
    border_ = MakeField(page, "BORDER", QStringLiteral("BORDER"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Wiersze"), rows_), 0, 0);
    grid->addWidget(rows_, 0, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Kolumny"), cols_), 1, 0);
    grid->addWidget(cols_, 1, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Odległość międy ramkami"), frameSpacing_), 2,
                    0);
    grid->addWidget(frameSpacing_, 2, 1);
    grid->addWidget(MakeLabel(page, QStringLiteral("&Grubość ramki"), border_), 3, 0);
    grid->addWidget(border_, 3, 1);
    grid->setRowStretch(4, 1);

    SetFields(FramesetFields{});
}

void TFRAMESETs::SetFields(const FramesetFields& fields) {
    rows_->setText(FromWin1250(fields.rows));
    cols_->setText(FromWin1250(fields.cols));
    frameSpacing_->setText(FromWin1250(fields.frameSpacing));
    border_->setText(FromWin1250(fields.border));
}

FramesetFields TFRAMESETs::Fields() const {
    FramesetFields fields;
    fields.rows = ToWin1250(rows_->text());
    fields.cols = ToWin1250(cols_->text());
    fields.frameSpacing = ToWin1250(frameSpacing_->text());
    fields.border = ToWin1250(border_->text());
    return fields;
}
