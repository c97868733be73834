/*
 * Gives the printing tests a private settings store, jobs that print to PDF without a real dialog,
 * and readers for the resulting file. A test creates the environment first, stores settings
 * through it, and then runs a job whose confirm callback sets up the printer from a PdfAnswer. The
 * PDF is afterwards turned into text by running pdftotext, either page by page or as words with
 * their boxes. The readers give an empty list when the tool fails, so tests should compare against
 * expected content or counts.
 */
#include "tests/printing/PrintTesting.h"

#include "printing/PrintSettings.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Members are built in the order the header declares them: config_ before the default path is
// asked for, and store_ before its pointer is installed as the settings key.
PrintTestEnvironment::PrintTestEnvironment()
    : store_(std::make_unique<SettingsStore>(SettingsStore::DefaultSettingsPath())),
      previous_(InstallSettingsKey(store_.get())) {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

PrintTestEnvironment::~PrintTestEnvironment() {
    // Runs before the members are destroyed, so the installed key does not point at a store that
    // is already gone.
    InstallSettingsKey(previous_);
}

void PrintTestEnvironment::Set(const std::string& name, const std::string& value) {
    if (!store_->WriteString("printer\\Print", name, value)) ADD_FAILURE() << "cannot store " << name;
}

PrintJob PdfJob(const std::string& fileName, const std::string& text, const PdfAnswer& answer,
                int* asked, int* pageCount) {
    PrintJob job;
    job.fileName = fileName;
    job.text = [text] { return text; };
    // The answer is copied into the callback, but asked and pageCount stay plain pointers, so the
    // variables behind them must outlive the job.
    job.confirm = [answer, asked, pageCount](QPrinter& printer, int pages, QWidget*) {
        // Counted before the cancel check, so a cancelled dialog counts as shown and still reports
        // its page count.
        if (asked) ++*asked;
        if (pageCount) *pageCount = pages;
        if (answer.cancel) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(answer.file));
        printer.setPrintRange(answer.range ? QPrinter::PageRange : QPrinter::AllPages);
        if (answer.range) printer.setFromTo(answer.from, answer.to);
        printer.setCopyCount(answer.copies);
        printer.setCollateCopies(answer.collate);
        if (answer.a5) printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrder(answer.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        return true;
    };
    return job;
}

QStringList PdfPages(const std::string& file) {
    QProcess process;
    process.start(QStringLiteral(KETRA_PDFTOTEXT),
                  {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so splitting "a\fb\f" gives "a", "b" and an empty
    // piece. Only that one piece is dropped; a blank last page before it still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QList<PdfWord> PdfFirstPageWords(const std::string& file) {
    QProcess process;
    process.start(QStringLiteral(KETRA_PDFTOTEXT),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), QString::fromStdString(file),
                   QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    const QString page = QString::fromUtf8(process.readAllStandardOutput());
    // Groups 1 to 4 are the box and group 5 is the word. The word can be matched up to the next
    // "<" because that character is escaped inside the text.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(page); it.hasNext();) {
        const auto match = it.next();
        QString text = match.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.append({text, match.captured(1).toDouble(), match.captured(2).toDouble(),
                      match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return words;
}

QStringList Lines(const QString& page) {
    QStringList lines;
    for (QString line : page.split(QLatin1Char('\n'))) {
        // Only the right side is trimmed, so the indentation that shows where text stands on the
        // page is kept. A line of blanks becomes empty here and is dropped next.
        line.remove(QRegularExpression(QStringLiteral("\\s+$")));
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}
