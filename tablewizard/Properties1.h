#pragma once
// "Parametry": the list of the table's form elements and the fields of the element the current
// cell holds. A tool window child of the wizard window, so it goes with it. Its list lines keep
// the element's position and a copy of what they show, never a pointer into the table, so no
// line can outlive the element it names.

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class TTablerGrid;

class TProperties : public QWidget {
    Q_OBJECT
public:
    // A list line: the element's kind and name and the cell it was found in.
    struct THolder {
        int Kind = 0;
        std::string Name;
        int Row = 0;
        int Col = 0;
    };

    TProperties(TTablerGrid* grid, QWidget* parent);

    // Rebuilds the list and shows the group of the current cell's element.
    void Refresh();
    const std::vector<THolder>& Holders() const { return holders_; }

    // The kind labels of the list lines.
    static QString KindLabel(int kind);

private:
    struct Fields {
        QGroupBox* group = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* value = nullptr;
        QSpinBox* length = nullptr;
        QSpinBox* maxSize = nullptr;
        QCheckBox* checked = nullptr;
        QCheckBox* readOnly = nullptr;
        QCheckBox* disabled = nullptr;
        QSpinBox* tabStop = nullptr;
    };
    Fields& FieldsOf(int kind);
    void Build(Fields& fields, const char* group, const QString& caption, const char* name,
               const char* value, const char* length, const char* maxSize, const char* checked,
               const char* readOnly, const char* disabled, const char* tabStop);
    void RESET_ValueChange();
    void ItemListChange(int index);

    TTablerGrid* grid_;
    QComboBox* list_;
    std::vector<THolder> holders_;
    Fields submit_;
    Fields reset_;
    Fields text_;
    Fields check_;
    Fields radio_;
    QGroupBox* nothing_;
    QGroupBox* textArea_;
};
