#pragma once
// What the settings dialog tests share: a settings file and a program folder of their own,
// message boxes that answer for the user, and clicks on the dialog's real widgets.

#include "platform/SettingsStore.h"
#include "settings/SetupPaths.h"
#include "settings/TSetup.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QListWidget;
class QTreeWidget;

class SetupTest : public testing::Test {
protected:
    SetupTest();
    ~SetupTest() override;

    // Creates and shows the dialog with the node chosen ("" for none).
    TSetup& Open(const QString& node = QString());
    void Close() { dialog_.reset(); }
    TSetup& Dialog() { return *dialog_; }

    template <typename T>
    T* Find(const char* name) const {
        T* widget = dialog_->objectName() == QLatin1String(name)
                        ? qobject_cast<T*>(dialog_.get())
                        : dialog_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A mouse click on the named button.
    void Press(const char* name);
    // A mouse click on the row of a list (-1: nothing is clicked).
    void ClickRow(const char* listName, int row);
    // A mouse click on the first node of the option tree with this text.
    void ClickNode(const QString& text);
    // Opens the named drop-down list and clicks its entry.
    void ChooseEntry(const char* comboName, int entry);
    // The texts of a list's rows.
    QStringList Rows(const char* listName) const;
    // The text of the chosen row of a list, "" when none is chosen.
    QString ChosenRow(const char* listName) const;
    // The page shown to the right of the tree: its object name, "" for none.
    QString ShownPage() const;

    SettingsStore& Store() { return *store_; }

    TempConfigHome config_;
    TempDir folder_;
    SetupPaths paths_;
    ScopedScriptedMessageBoxes boxes_;

private:
    std::unique_ptr<SettingsStore> store_;
    SettingsKey* previousSettings_;
    std::unique_ptr<TSetup> dialog_;
};
