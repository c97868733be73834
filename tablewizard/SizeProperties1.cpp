#include "SizeProperties1.h"

#include "Tabler2000.h"
#include "platform/DialogButtons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TSizeProperties::TSizeProperties(Kind kind, int value, int most, bool percent, QWidget* parent)
    : QDialog(parent) {
    const bool column = kind == kColumn;
    setObjectName(column ? QStringLiteral("ColProperties") : QStringLiteral("RowProperties"));
    setWindowTitle(column ? QStringLiteral("Właściwości kolumny") : QStringLiteral("Właściwości wiersza"));
    size_ = new QSpinBox(this);
    size_->setObjectName(column ? QStringLiteral("ColWidth") : QStringLiteral("RowHeight"));
    size_->setRange(TTabler2000::kMinCellSize, std::max(TTabler2000::kMinCellSize, most));
    size_->setValue(value);
    auto* label = new QLabel(column ? QStringLiteral("&Szerokość") : QStringLiteral("&Wysokość"), this);
    label->setBuddy(size_);
    auto* unit = new QLabel(percent ? QStringLiteral("%") : QStringLiteral("pikseli"), this);
    unit->setObjectName(column ? QStringLiteral("ColWidthUnit") : QStringLiteral("RowHeightUnit"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(size_, 1);
    row->addWidget(unit);
    const DialogButtons buttons = MakeOkCancelButtons(this);
    connect(buttons.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons.box);
}

int TSizeProperties::Value() const {
    // Reads the box whichever way the dialog ended, so the caller has to look at the dialog's
    // result first.
    return size_->value();
}
