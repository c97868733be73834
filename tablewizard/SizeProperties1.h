#pragma once
// The column width and row height dialogs ("Właściwości kolumny", "Właściwości wiersza"): one
// number box between 4 and the largest size the neighbour leaves, and its unit.

#include <QDialog>

class QSpinBox;

class TSizeProperties : public QDialog {
    Q_OBJECT
public:
    enum Kind { kColumn, kRow };

    // percent: the table's unit is percent.
    TSizeProperties(Kind kind, int value, int most, bool percent, QWidget* parent = nullptr);

    int Value() const;

private:
    QSpinBox* size_;
};
