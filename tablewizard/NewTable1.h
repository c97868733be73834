#pragma once
// "Nowa tabela": rows, columns, height, width and unit of a new table. Created for one use.

#include <QDialog>

class QComboBox;
class QSpinBox;

class TNewTable : public QDialog {
    Q_OBJECT
public:
    explicit TNewTable(QWidget* parent = nullptr);

    int Rows() const;
    int Cols() const;
    int TableHeight() const;
    int TableWidth() const;
    int Unit() const;  // 0 pixels, 1 percent

    void accept() override;

private:
    void UnitModeChange(int index);

    QSpinBox* rows_;
    QSpinBox* cols_;
    QSpinBox* height_;
    QSpinBox* width_;
    QComboBox* unit_;
};
