// Which arguments name the document and which are left to Qt.

#include "shell/CommandLine.h"

#include <QTest>

#include <string>
#include <vector>

// Lets QTest carry std::string as a column of its data table.
Q_DECLARE_METATYPE(std::string)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Qt takes nothing here: the arguments stand as Qt would leave them.
    void documentNameFromTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("qtCount");
        QTest::addColumn<std::string>("document");
        // The count includes the program name, so no arguments at all give 1.
        QTest::newRow("none") << QStringList{} << 1 << std::string();
        QTest::newRow("a path split at its spaces")
            << QStringList{"/home/ania/Moje", "strony/a.html"} << 3
            << std::string("/home/ania/Moje strony/a.html");
        // The count stops before the "--": only the program name is left for Qt.
        QTest::newRow("a name like a Qt option after --")
            << QStringList{"--", "-reverse"} << 1 << std::string("-reverse");
        QTest::newRow("names before and after --")
            << QStringList{"Moje", "--", "-strony.html"} << 2 << std::string("Moje -strony.html");
        // Without a "--" the count takes in the program name and both arguments.
        QTest::newRow("an unknown option before -- is no name")
            << QStringList{"-nieznana", "a.html"} << 3 << std::string("a.html");
        QTest::newRow("a second -- is part of the name")
            << QStringList{"--", "--", "x"} << 1 << std::string("-- x");
    }
    void documentNameFromTheArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, qtCount);
        QFETCH(std::string, document);
        std::vector<std::string> texts{"Ketra2000"};
        for (const QString& argument : arguments) texts.push_back(argument.toStdString());
        std::vector<const char*> argv;
        // Pointers are taken only once the list of texts is complete, since a growing vector may
        // move its strings.
        for (const std::string& text : texts) argv.push_back(text.c_str());
        const int argc = static_cast<int>(argv.size());
        const int dashes = QtArgumentCount(argc, argv.data());
        QCOMPARE(dashes, qtCount);
        // With nothing taken by Qt, the same array stands for both the remaining and the original
        // arguments; the first count ends where the "--" stands.
        QCOMPARE(DocumentParameters(dashes, argv.data(), argc, argv.data(), dashes), document);
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLine_test.moc"
