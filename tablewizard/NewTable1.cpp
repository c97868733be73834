#include "NewTable1.h"

#include "Tabler2000.h"
#include "common/MessageBoxes.h"
#include "platform/DialogButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range must come before the value: a new spin box stops at 99, so a starting value of 100
    // would be cut to 99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

}  // namespace

TNewTable::TNewTable(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewTable"));
    setWindowTitle(QStringLiteral("Nowa tabela"));
    // A table needs at least one row and one column.
    rows_ = NumberBox(this, "Rows", 1, 20, 2);
    cols_ = NumberBox(this, "Cols", 1, 20, 2);
    height_ = NumberBox(this, "TableHeight", 10, 100, 100);
    width_ = NumberBox(this, "TableWidth", 10, 100, 100);
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("UnitMode"));
    unit_->addItems({QStringLiteral("Piksele []"), QStringLiteral("Procenty [%]")});
    unit_->setCurrentIndex(1);
    connect(unit_, qOverload<int>(&QComboBox::currentIndexChanged), this, &TNewTable::UnitModeChange);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ilość &wierszy"), rows_);
    form->addRow(QStringLiteral("Ilość &kolumn"), cols_);
    form->addRow(QStringLiteral("W&ysokość tabeli"), height_);
    form->addRow(QStringLiteral("&Szerokość tabeli"), width_);
    form->addRow(QStringLiteral("&Jednostka"), unit_);
    const DialogButtons buttons = MakeOkCancelButtons(this);
    connect(buttons.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.box);
}

void TNewTable::UnitModeChange(int index) {
    // Lowering a maximum also clamps the current value: 800 pixels becomes 100 on switching to
    // percent, and switching back does not restore it.
    width_->setMaximum(index == 0 ? 1600 : 100);
    height_->setMaximum(index == 0 ? 1200 : 100);
}

int TNewTable::Rows() const { return rows_->value(); }
int TNewTable::Cols() const { return cols_->value(); }
int TNewTable::TableHeight() const { return height_->value(); }
int TNewTable::TableWidth() const { return width_->value(); }
int TNewTable::Unit() const { return unit_->currentIndex(); }

void TNewTable::accept() {
    // Cells narrower or lower than the model's smallest size cannot be drawn or edited.
    if (TableHeight() / Rows() < TTabler2000::kMinCellSize ||
        TableWidth() / Cols() < TTabler2000::kMinCellSize) {
        Messages().ShowMessage(
            "Komórki takiej tabeli miałyby mniej niż 4 jednostki. Zmniejsz liczbę wierszy lub "
            "kolumn albo powiększ tabelę.",
            MessageKind::Warning);
        return;
    }
    QDialog::accept();
}
