// The form dialog through its widgets: the tags from filled fields, the defaults, the frame
// names offered as targets, the action's browse button.

#include "ModalDriver.h"
#include "TFORM.h"

#include "platform/Platform.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Fills the dialog's widgets, found by object name, and compares the start and end tags that
// Result() builds from them. Result() can be asked again after each change, as the browsing test
// does. Expected tags are written as Windows-1250 bytes, while the widgets hold Unicode text. The
// dialog receives the document's path, from which browsed files are made relative, and the
// document's text, from which frame names are taken.
template <typename Widget>
Widget* Find(TFORM& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

TEST(FormDialog, FilledFieldsGiveTheFormElement) {
    TFORM dialog("/strony/index.html", "");
    // The blanks around the address are there to be trimmed: the expected tag has none.
    Find<QLineEdit>(dialog, "Action")->setText(QStringLiteral(" cgi-bin/zapisz.pl "));
    Find<QComboBox>(dialog, "Method")->setCurrentText(QStringLiteral("POST"));
    Find<QComboBox>(dialog, "Enctype")->setCurrentText(QStringLiteral("multipart/form-data"));
    Find<QComboBox>(dialog, "Target")->setCurrentText(QStringLiteral("_blank"));
    // The Polish letters have Windows-1250 codes, so ż, ó and ł become BF, F3 and B3. The snowman
    // has none and is written as the reference &#9731;, its code point U+2603 in decimal.
    Find<QLineEdit>(dialog, "FormName")->setText(QString::fromUtf8("ankieta_żółta ☃"));
    const THtmlTagData tags = dialog.Result();
    EXPECT_EQ(tags.StartTag,
              "<form action=\"cgi-bin/zapisz.pl\" method=\"POST\" enctype=\"multipart/form-data\" "
              "target=\"_blank\" name=\"ankieta_\xBF\xF3\xB3ta &#9731;\">");
    EXPECT_EQ(tags.EndTag, "</form>");
}

TEST(FormDialog, UntouchedFieldsGiveOnlyTheMethod) {
    TFORM dialog("", "");
    EXPECT_EQ(Items(Find<QComboBox>(dialog, "Method")), QStringList({"GET", "POST"}));
    EXPECT_EQ(dialog.Result().StartTag, "<form method=\"GET\">");
    EXPECT_EQ(dialog.Result().EndTag, "</form>");
}

TEST(FormDialog, TargetsAreTheReservedNamesThenTheDocumentsFrames) {
    // Only the names of frame and iframe elements count: the frameset, the frame without a name
    // and the framework element add nothing, and the second "Menu" is not repeated. The literal is
    // split after \x9C because the following c is a hexadecimal digit and would be read as part of
    // the escape.
    const std::string document =
        "<FRAMESET name=\"zestaw\"><FRAME NAME=\"Menu\" SRC=\"m.html\"><frame src=\"x.html\">"
        "<iframe name='wiadomo\x9C"
        "ci'></iframe><frame name=\"Menu\"><framework name=\"nie\">";
    TFORM dialog("", document);
    EXPECT_EQ(Items(Find<QComboBox>(dialog, "Target")),
              QStringList({"", "_blank", "_parent", "_self", "_top", "Menu",
                           QString::fromUtf8("wiadomości")}));
    // Indexes 0 to 4 are the empty entry and the four reserved names, 5 is "Menu" and 6 is
    // "wiadomości".
    Find<QComboBox>(dialog, "Target")->setCurrentIndex(6);
    EXPECT_EQ(dialog.Result().StartTag,
              "<form method=\"GET\" target=\"wiadomo\x9C"
              "ci\">");
}

TEST(FormDialog, BrowsedActionIsRelativeToTheDocument) {
    TempConfigHome config;
    PlatformScope platform;
    ScopedScriptedMessageBoxes boxes;
    TempDir dir;
    QDir().mkpath(QString::fromStdString(dir.File("skrypty")));
    std::ofstream(dir.File("skrypty/odbiór.php")) << "<?php ?>";
    TFORM dialog(dir.File("index.html"), "");

    ModalDriver user;
    // The click below does not return until the file dialog closes, so the choice has to be queued
    // first.
    user.Then(ModalDriver::Choose(dir.File("skrypty/odbiór.php")));
    Find<QToolButton>(dialog, "ActionBrowse")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "Action")->text(), QString::fromUtf8("skrypty/odbiór.php"));
    EXPECT_EQ(dialog.Result().StartTag, "<form action=\"skrypty/odbi\xF3r.php\" method=\"GET\">");

    // Cancelling the second time must leave the address chosen before, not empty the field.
    user.Then(ModalDriver::Cancel());
    Find<QToolButton>(dialog, "ActionBrowse")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "Action")->text(), QString::fromUtf8("skrypty/odbiór.php"));
    EXPECT_TRUE(user.Done());
}

}  // namespace

TEST(FormDialog, EveryFieldHasAnAltLetterOfItsOwn) {
    TFORM dialog("", "");
    // Comparing with an empty text, not testing a flag, makes a failure print what the helper
    // returned.
    EXPECT_EQ(FieldsWithoutAltLetter(dialog).toStdString(), "");
    EXPECT_EQ(AltLetterClashes(dialog).toStdString(), "");
    // Alt+K reaches the action's box beside its browse button.
    dialog.show();
    // Qt reports a focus widget only while the application has an active window, so the dialog is
    // made active before the key is sent.
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(dialog, "Action"));
}
