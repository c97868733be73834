#pragma once
// Page "Klawiszologia" of the settings dialog: every tool of the catalogue with its key
// combination, and binding a new combination to the chosen tool. Bindings are written to the
// shortcut file at once.

#include "toolbars/KeyboardIO.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QComboBox;
class QTreeWidget;

class KeyboardPage : public QWidget {
    Q_OBJECT

public:
    KeyboardPage(const std::string& toolbarFolder, const KeyboardFiles& files,
                 QWidget* parent = nullptr);

    // One row per catalogue tool with its combination; done only while the list is empty.
    void FillList();

public slots:
    void Klawiszologia_ListaClick();
    void Klawiszologia_ListaKeyUp();
    void Klawiszologia_addClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChosenShortCut();

    std::string catalogue_;
    KeyboardFiles files_;
    QTreeWidget* list_;
    QCheckBox* ctrl_;
    QCheckBox* shift_;
    QCheckBox* alt_;
    QComboBox* keys_;
};
