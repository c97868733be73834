#pragma once
// Page "Podpowiedzi" of the settings dialog: edits the tag definitions file. Every action is
// written to the file at once and the affected lists are read back from it; the page keeps no
// other copy. Names in the file are Windows-1250.

#include <QWidget>

#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

class TagDefinitionsPage : public QWidget {
    Q_OBJECT

public:
    explicit TagDefinitionsPage(const std::string& definitionsFile, QWidget* parent = nullptr);

    // The live tags, sorted; chooses the tag chosen before (or the first) and fills the
    // parameters. A file that cannot be read leaves the lists as they are.
    void FillTagList();

public slots:
    void VadeVeVaruz_Tags_listClick();
    void VadeVeVaruz_Tags_AddClick();
    void VadeVeVaruz_Tags_DelClick();
    void VadeVeVaruz_Parameters_listClick();
    void VadeVeVaruz_Parameters_addClick();
    void VadeVeVaruz_Parameters_delClick();
    void VadeVeVaruz_Parameters_typeClick(int kind);
    void VadeVeVaruz_Parameters_infoChange();
    void VadeVeVaruz_Parameters_values_addClick();
    void VadeVeVaruz_Parameters_values_delClick();

private:
    void FillParameterList();
    void FillValueList();
    // Shows the chosen parameter's kind and description.
    void ShowParameter();
    void EnableValues(bool enabled);
    // The chosen row's name in the file's bytes, "" when none is chosen.
    static std::string Chosen(const QListWidget* list);
    static void Choose(QListWidget* list, const std::string& name);

    std::string file_;
    QListWidget* tags_;
    QListWidget* parameters_;
    QListWidget* values_;
    QPushButton* tagsDel_;
    QPushButton* parametersAdd_;
    QPushButton* parametersDel_;
    QToolButton* valuesAdd_;
    QToolButton* valuesDel_;
    QComboBox* kind_;
    QLineEdit* info_;
};
