#pragma once
// The floating special-character dialog: a grid of the HTML 4.01 entity characters with the
// Polish letters first. A click (or Enter / space on the current cell) puts the character's
// entity at the caret; with "InsertCharacter" checked, the character itself when Windows-1250
// has it.

#include <QDialog>

#include <vector>

struct SpecialChar;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TSpecialCharDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kColumns = 16;

    explicit TSpecialCharDialog(QWidget* parent = nullptr);

    // The character shown in a cell, or nullptr for an empty one.
    const SpecialChar* characterAt(int row, int column) const;

public slots:
    // Inserts the character of the cell into the current edit window.
    void CharactersCellClicked(int row, int column);

private slots:
    void CharacterSetsChanged();
    void CharactersCurrentCellChanged(int row, int column);
    void CharactersCellEntered(int row, int column);
    void InsertCharacterToggled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();
    void describe(const SpecialChar* character);

    std::vector<const SpecialChar*> shown_;
    QComboBox* sets_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* info_ = nullptr;
    QCheckBox* insertCharacter_ = nullptr;
};
