#pragma once
// "Konfiguracja programu": the option tree on the left and, beside it, the page of the chosen
// leaf. Every change is written at once, to the settings key or to the definition files;
// OK and Cancel only close the dialog and undo nothing.

#include "settings/SetupPaths.h"

#include <QDialog>
#include <QString>

class BrowserPage;
class KeyboardPage;
class PluginsPage;
class QCheckBox;
class QComboBox;
class QStackedWidget;
class QTreeWidget;
class TagDefinitionsPage;
class ToolBarsPage;

class TSetup : public QDialog {
    Q_OBJECT

public:
    explicit TSetup(QWidget* parent = nullptr, const SetupPaths& paths = DefaultSetupPaths());
    ~TSetup() override;

    // The text of the node chosen when the dialog is shown; "" chooses none.
    void SetStartNode(const QString& node) { startNode_ = node; }

    BrowserPage* Browsers() const { return browser_; }

public slots:
    void FormShow();
    void FormDestroy();
    void OptionsBarClick();
    void OptionsBarKeyUp();
    void TagParamListClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOptionsBar();
    // Shows the page of the selected node; the nodes without a page leave the place empty.
    void ChooseNode();

    QString startNode_;
    QTreeWidget* optionsBar_;
    QStackedWidget* pages_;
    QWidget* noPage_;
    QWidget* general_;
    QWidget* assistance_;
    QCheckBox* tagParamList_;
    QComboBox* undeclaredEncoding_;
    TagDefinitionsPage* tagDefinitions_;
    KeyboardPage* keyboard_;
    ToolBarsPage* toolBars_;
    BrowserPage* browser_;
    PluginsPage* plugins_;
};

// Shows the dialog modally over parent with the named node chosen ("" for none) and destroys
// it afterwards. True when it was closed with OK; either way every change is already stored.
bool ExecuteSetupDialog(QWidget* parent, const QString& page,
                        const SetupPaths& paths = DefaultSetupPaths());
