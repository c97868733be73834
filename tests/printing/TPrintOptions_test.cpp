// "Opcje wydruku" through its widgets.

#include "tests/printing/PrintTesting.h"

#include "platform/Encoding.h"
#include "printing/PrintFonts.h"
#include "printing/PrintSettings.h"
#include "printing/TPrintOptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

// Each test drives a shown dialog the way a user would: it finds widgets by object name, changes
// them, and presses a button. It then checks the settings store, the message boxes or the dialog
// itself. init and cleanup run around every test and every data row, so each starts with an empty
// store.
class TPrintOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // The environment comes first because it installs the store the dialog takes its values from.
    void init() {
        env_ = std::make_unique<PrintTestEnvironment>();
        dialog_ = std::make_unique<TPrintOptions>();
        dialog_->show();
    }
    // The reverse of init: the dialog goes while the store and the scripted message boxes still
    // exist.
    void cleanup() {
        dialog_.reset();
        env_.reset();
    }

    void showsAndStoresThePrintingDefaults() {
        QCOMPARE(Find<QLineEdit>("FooterText")->text(), QStringLiteral("&cStrona -&p-"));
        QCOMPARE(Find<QLineEdit>("HeaderText")->text(), QStringLiteral("&c&f"));
        QCOMPARE(Find<QComboBox>("FontSize")->currentText(), QStringLiteral("12"));
        QCOMPARE(Find<QLineEdit>("Topmargin")->text(), QStringLiteral("25"));
        QCOMPARE(Find<QComboBox>("MeassureUnits")->currentText(), QStringLiteral("Milimetry"));
        // "FixedSys" is shown as the system's fixed-pitch font it prints in.
        const QString fixed = PrintFamily("FixedSys");
        // All three fonts default to the same name, differing only in case for the header and
        // footer, so one family is expected in each box.
        for (const char* box : {"fontbox", "headerfont", "footerfont"})
            QCOMPARE(Find<QFontComboBox>(box)->currentText(), fixed);

        // Nothing was edited, yet OK must write the whole set, so the defaults shown become stored
        // values.
        Ok();
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        SettingsStore& store = env_->Store();
        // The fallback passed to each read differs from the expected value, so a match proves that
        // the value was really stored.
        QCOMPARE(store.ReadString("printer\\Print", "FooterText", ""), std::string("&cStrona -&p-"));
        QCOMPARE(store.ReadString("printer\\Print", "HeaderText", ""), std::string("&c&f"));
        QCOMPARE(store.ReadString("printer\\Print", "LeftMargin", ""), std::string("25"));
        QCOMPARE(store.ReadInteger("printer\\Print", "HeaderFontSize", 0), 12);
        // The family shown in the box is what gets stored, not the name "FixedSys" it was resolved
        // from.
        QCOMPARE(store.ReadString("printer\\Print", "FontName", ""), fixed.toStdString());
        // An unticked box is written too. Presence is checked because its value would look the
        // same as a missing one.
        QVERIFY(store.ValueExists("printer\\Print", "FooterUnderline"));
    }

    void fontBoxesListFixedPitchFontsOnly() {
        QFontComboBox* box = Find<QFontComboBox>("headerfont");
        // An empty list would pass the loop below without checking anything.
        QVERIFY(box->count() > 0);
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(QFontDatabase::isFixedPitch(box->itemText(i)), qPrintable(box->itemText(i)));
    }

    void aFontNotListedIsKeptUnchosen() {
        // Stored after init has already built a dialog, so a second one has to be created to pick
        // the value up.
        env_->Set("HeaderFontName", "Courier New");
        dialog_ = std::make_unique<TPrintOptions>();
        dialog_->show();
        // Index -1 means no choice in the list. The test relies on this font not being among those
        // listed on the machine it runs on.
        QCOMPARE(Find<QFontComboBox>("headerfont")->currentIndex(), -1);
        // With nothing chosen, OK must write the old name back instead of an empty string or the
        // first font in the list.
        Ok();
        QCOMPARE(env_->Store().ReadString("printer\\Print", "HeaderFontName", ""),
                 std::string("Courier New"));
    }

    void editedValuesAreStored() {
        // The blanks around the number are accepted, and the size is stored as 30.
        Find<QComboBox>("FooterFontSize")->setCurrentText(QStringLiteral(" 30 "));
        // The list positions match the enum values read back below: index 2 is
        // LineSpacing::Double, and index 1 of the units is MeasureUnit::Inches.
        Find<QComboBox>("Spacing")->setCurrentIndex(2);
        Find<QComboBox>("MeassureUnits")->setCurrentIndex(1);
        Find<QLineEdit>("LeftMargin")->setText(QStringLiteral("0,75"));
        Find<QCheckBox>("BottomBorder")->setChecked(true);
        QVERIFY(Find<QCheckBox>("WordWrap")->isChecked());  // the default
        Find<QCheckBox>("WordWrap")->setChecked(false);
        Find<QCheckBox>("HeaderBold")->setChecked(true);
        Find<QLineEdit>("HeaderText")->setText(QStringLiteral("&lŁódź &d"));
        Ok();
        QVERIFY(!dialog_->isVisible());

        const PrintSettings s = ReadPrintSettings(&env_->Store());
        QCOMPARE(s.footer.size, 30);
        QCOMPARE(s.spacing, LineSpacing::Double);
        QCOMPARE(s.unit, MeasureUnit::Inches);
        QCOMPARE(s.leftMargin, std::string("0,75"));
        QVERIFY(s.bottomBorder && !s.topBorder && !s.wordWrap);
        // Only the header's bold box was ticked. The other two checks catch a box wired to the
        // wrong style or to the footer.
        QVERIFY(s.header.bold && !s.header.italic && !s.footer.bold);
        // PrintSettings holds the text in Windows-1250, so it is decoded before comparing. The
        // Polish letters would show a missing conversion, which plain ASCII would not.
        QCOMPARE(FromWin1250(s.headerText), QStringLiteral("&lŁódź &d"));
    }

    // Each row names a widget, the bad text to enter, the tab that holds the widget, and how the
    // message must begin. The tabs are 0 for text and margins, 1 for the header and 2 for the
    // footer.
    void aWrongFieldKeepsTheDialogOpenAndStoresNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("text font size not a number") << "FontSize"
                                                     << "duży" << 0 << "Rozmiar czcionki wydruku";
        QTest::newRow("header font size zero") << "HeaderFontSize"
                                               << "0" << 1 << "Rozmiar czcionki nagłówka";
        QTest::newRow("footer font size too big") << "FooterFontSize"
                                                  << "1000" << 2 << "Rozmiar czcionki stopki";
        QTest::newRow("footer font size with a fraction")
            << "FooterFontSize"
            << "10,5" << 2 << "Rozmiar czcionki stopki";
        QTest::newRow("left margin letters") << "LeftMargin"
                                             << "abc" << 0 << "Margines lewy";
        QTest::newRow("top margin two separators") << "Topmargin"
                                                   << "1,2.5" << 0 << "Margines górny";
        QTest::newRow("bottom margin negative") << "BottomMargin"
                                                << "-5" << 0 << "Margines dolny";
    }
    void aWrongFieldKeepsTheDialogOpenAndStoresNothing() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, page);
        QFETCH(QString, message);
        // Starts on a tab other than the expected one: for page 2 it starts on 0, for page 0 on 1.
        // Otherwise the final check of the current tab would prove nothing.
        dialog_->Pages()->setCurrentIndex(page == 0 ? 1 : 0);  // the dialog has to go there
        QWidget* widget = dialog_->findChild<QWidget*>(field);
        QVERIFY(widget);
        // Margins are line edits and font sizes are combo boxes, so the text goes in by different
        // calls.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(value);
        else
            qobject_cast<QComboBox*>(widget)->setCurrentText(value);
        Ok();
        QVERIFY(dialog_->isVisible());
        // Exactly one message: checking stops at the bad field and does not report further ones.
        QCOMPARE(env_->Boxes().Messages().size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(env_->Boxes().LastMessage()).startsWith(message),
                 env_->Boxes().LastMessage().c_str());
        // The other fields are valid, but none of them may be written either. The section would
        // exist if even one value had been stored before the check failed.
        QVERIFY(!env_->Store().SectionExists("printer\\Print"));
        QCOMPARE(dialog_->Pages()->currentIndex(), page);
    }

    void cancelStoresNothing() {
        // Gives Cancel a change to discard.
        Find<QLineEdit>("FooterText")->setText(QStringLiteral("inna"));
        QTest::mouseClick(Find<QPushButton>("Cancel"), Qt::LeftButton);
        QVERIFY(!dialog_->isVisible());
        QVERIFY(!env_->Store().SectionExists("printer\\Print"));
    }

    void everyPageWorksFromTheKeyboard() {
        // Returns the lower-case letter after the first "&", which is the Alt key of that text, or
        // a null QChar when there is none.
        auto letter = [](const QString& text) {
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
        };
        for (int page = 0; page < dialog_->Pages()->count(); ++page) {
            QWidget* shown = dialog_->Pages()->widget(page);
            QStringList texts;
            for (int tab = 0; tab < dialog_->Pages()->count(); ++tab)
                texts << dialog_->Pages()->tabText(tab);
            // Tab titles and buttons outside the tabs compete with each page's own controls.
            // Buttons on the other pages are left out, because they are hidden then and may reuse
            // a letter.
            for (QAbstractButton* button : dialog_->findChildren<QAbstractButton*>())
                if (shown->isAncestorOf(button) || !dialog_->Pages()->isAncestorOf(button))
                    texts << button->text();
            for (QLabel* label : shown->findChildren<QLabel*>()) {
                if (letter(label->text()).isNull()) continue;
                // A label's Alt key only moves the focus when the label has a buddy, so a letter
                // without one would do nothing.
                QVERIFY2(label->buddy(), qPrintable(label->text()));
                texts << label->text();
            }
            QMap<QChar, QString> seen;
            for (const QString& text : texts) {
                const QChar key = letter(text);
                if (key.isNull()) continue;
                // A letter used twice is ambiguous and would not act at once. The failure message
                // names both texts.
                QVERIFY2(!seen.contains(key), qPrintable(seen.value(key) + " / " + text));
                seen.insert(key, text);
            }
        }
        // Shortcuts reach only an active window, so the key presses have to wait for it.
        dialog_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
        QTest::keyClick(dialog_.get(), Qt::Key_D, Qt::AltModifier);
        QVERIFY(Find<QLineEdit>("BottomMargin")->hasFocus());
        // Alt+N has to come before Alt+T: the header field can take the focus only once its tab is
        // shown.
        QTest::keyClick(dialog_.get(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(dialog_->Pages()->currentIndex(), 1);
        QTest::keyClick(dialog_.get(), Qt::Key_T, Qt::AltModifier);
        QVERIFY(Find<QLineEdit>("HeaderText")->hasFocus());
    }

    void helpOpensThePrintingTopic() {
        QString topic;
        // Replaces the dialog's help callback, so the test sees the topic asked for without
        // opening a help window.
        dialog_->showHelp = [&](const QString& asked) { topic = asked; };
        QTest::mouseClick(Find<QPushButton>("Help"), Qt::LeftButton);
        QCOMPARE(topic, QStringLiteral("document_print"));
        QVERIFY(dialog_->isVisible());
    }

private:
    template <typename T>
    T* Find(const char* name) const {
        // Matches subclasses too, so a search for QComboBox would also find a font box. On a wrong
        // name the warning is printed before the caller uses the null pointer.
        T* widget = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (!widget) qWarning("no widget %s", name);
        return widget;
    }
    void Ok() { QTest::mouseClick(Find<QPushButton>("OK"), Qt::LeftButton); }

    // Declared before dialog_ so that it is destroyed after it, even if cleanup has not run.
    std::unique_ptr<PrintTestEnvironment> env_;
    std::unique_ptr<TPrintOptions> dialog_;
};

QTEST_MAIN(TPrintOptionsTest)
#include "TPrintOptions_test.moc"
