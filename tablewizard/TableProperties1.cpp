#include "TableProperties1.h"

#include "Tabler2000.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <climits>

TTableProperties::TTableProperties(const TTabler2000& model, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TableProperties"));
    setWindowTitle(QStringLiteral("Właściwości tabeli"));
    const TTableData& table = model.Table();
    const QString unit = table.HeightUnit == 1 ? QStringLiteral(" %") : QStringLiteral(" pikseli");

    data_ = new QTableWidget(0, 2, this);
    data_->setObjectName(QStringLiteral("DataTable"));
    data_->setHorizontalHeaderLabels({QStringLiteral("Parametr"), QStringLiteral("Wartość")});
    data_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    data_->verticalHeader()->hide();
    data_->horizontalHeader()->setStretchLastSection(true);
    data_->setColumnWidth(0, 170);
    auto line = [this](const QString& name, const QString& value) {
        const int row = data_->rowCount();
        data_->insertRow(row);
        data_->setItem(row, 0, new QTableWidgetItem(name));
        data_->setItem(row, 1, new QTableWidgetItem(value));
    };
    line(QStringLiteral("wysokość tabeli"), QString::number(table.Height) + unit);
    line(QStringLiteral("szerokość tabeli"), QString::number(table.Width) + unit);
    line({}, {});
    for (int r = 0; r < model.RowCount(); ++r)
        line(QStringLiteral("wysokość wiersza %1").arg(r + 1),
             QString::number(model.RowAt(r)->Height) + unit);
    line({}, {});
    for (int c = 0; c < model.ColCount(); ++c)
        line(QStringLiteral("szerokość kolumny %1").arg(c + 1),
             QString::number(model.CellAt(0, c)->Width) + unit);

    spacing_ = new QSpinBox(this);
    spacing_->setObjectName(QStringLiteral("CellSpacing"));
    spacing_->setRange(0, 20);
    spacing_->setValue(table.CellSpacing);
    border_ = new QSpinBox(this);
    border_->setObjectName(QStringLiteral("Border"));
    border_->setRange(0, INT_MAX);
    border_->setValue(table.Border);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Odległość między komórkami"), spacing_);
    form->addRow(QStringLiteral("&Grubość obramowania"), border_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    auto* dataLabel = new QLabel(QStringLiteral("&Parametry tabeli"), this);
    dataLabel->setBuddy(data_);
    layout->addWidget(dataLabel);
    layout->addWidget(data_);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(360, 420);
}

int TTableProperties::CellSpacing() const { return spacing_->value(); }
int TTableProperties::Border() const { return border_->value(); }
