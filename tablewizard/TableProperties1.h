#pragma once
// "Właściwości tabeli": the table's and every row's and column's size, and the spacing and
// border values, which the caller writes back whichever way the dialog closes.

#include <QDialog>

class QSpinBox;
class QTableWidget;
class TTabler2000;

class TTableProperties : public QDialog {
    Q_OBJECT
public:
    TTableProperties(const TTabler2000& model, QWidget* parent = nullptr);

    int CellSpacing() const;
    int Border() const;

private:
    QTableWidget* data_;
    QSpinBox* spacing_;
    QSpinBox* border_;
};
