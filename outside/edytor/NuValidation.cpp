/*
 * Hands a page's text to a Java program and turns its JSON report into problems sorted by place.
 * ValidateWithNu finds java and the jar, feeds the text to a child process, waits for it and
 * passes the output to ParseNuReport. Nothing is kept between calls. A step that fails ends in the
 * result's failure text, and ok is set only once a report has been read through.
 */
#include "NuValidation.h"

#include "EditorOptions.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Milliseconds, spent separately on starting and on finishing, so one call can block for about
// four minutes.
constexpr int kTimeoutMs = 120000;

}  // namespace

std::string NuCheckerJar() {
    const std::string configured = ReadSetting(setting::kNuCheckerJar);
    // A configured path decides alone: when it names no file the answer is empty and the places
    // below are not tried.
    if (!configured.empty()) return QFileInfo(QString::fromStdString(configured)).isFile() ? configured : "";
    const QString home = QDir::homePath();
    const QStringList places = {
        QStringLiteral("/usr/share/java/vnu.jar"),
        QStringLiteral("/usr/local/lib/node_modules/vnu-jar/build/dist/vnu.jar"),
        QStringLiteral("/usr/lib/node_modules/vnu-jar/build/dist/vnu.jar"),
        home + QStringLiteral("/node_modules/vnu-jar/build/dist/vnu.jar"),
        home + QStringLiteral("/.local/lib/node_modules/vnu-jar/build/dist/vnu.jar")};
    for (const QString& place : places)
        if (QFileInfo(place).isFile()) return place.toStdString();
    return std::string();
}

bool NuCheckerAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty() &&
           !NuCheckerJar().empty();
}

bool UseNuChecker() {
    return EditorOptions::Load().validator == "nu" && NuCheckerAvailable();
}

ValidationResult ValidateWithNu(const std::string& utf8) {
    ValidationResult result;
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    const std::string jar = NuCheckerJar();
    if (java.isEmpty() || jar.empty()) {
        result.failure = "Walidator Nu nie jest zainstalowany (potrzebna Java i plik vnu.jar).";
        return result;
    }
    QProcess process;
    // The final "-" makes the checker read the page from standard input; --stdout moves the report
    // there from standard error, its default.
    process.start(java, {QStringLiteral("-jar"), QString::fromStdString(jar),
                         QStringLiteral("--format"), QStringLiteral("json"),
                         QStringLiteral("--stdout"), QStringLiteral("-")});
    if (!process.waitForStarted(kTimeoutMs)) {
        result.failure = "Nie można uruchomić walidatora Nu.";
        return result;
    }
    process.write(utf8.data(), static_cast<qint64>(utf8.size()));
    // Ends the input: the checker would otherwise wait for more text until the time ran out.
    process.closeWriteChannel();
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.failure = "Walidator Nu nie skończył pracy w wyznaczonym czasie.";
        return result;
    }
    // The exit code is not consulted, since the checker also exits nonzero when the page has
    // errors; empty output fails the JSON parse instead.
    return ParseNuReport(process.readAllStandardOutput().toStdString());
}

ValidationResult ParseNuReport(const std::string& json) {
    ValidationResult result;
    QJsonParseError error{};
    const QJsonDocument report =
        QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError || !report.isObject()) {
        result.failure = "Walidator Nu zwrócił nieczytelny raport.";
        return result;
    }
    for (const QJsonValue& value : report.object().value(QStringLiteral("messages")).toArray()) {
        const QJsonObject message = value.toObject();
        const QString type = message.value(QStringLiteral("type")).toString();
        const QString subType = message.value(QStringLiteral("subType")).toString();
        PageProblem problem;
        if (type == QLatin1String("error") || subType == QLatin1String("fatal"))
            problem.kind = ProblemKind::Error;
        else if (type == QLatin1String("info") && subType == QLatin1String("warning"))
            problem.kind = ProblemKind::Warning;
        else
            continue;  // plain information
        const int last = message.value(QStringLiteral("lastLine")).toInt();
        problem.line = std::max(0, message.value(QStringLiteral("firstLine")).toInt(last));
        problem.column = problem.line > 0
                             ? std::max(1, message.value(QStringLiteral("firstColumn")).toInt(1))
                             : 0;
        problem.message = message.value(QStringLiteral("message")).toString().toStdString();
        result.problems.push_back(std::move(problem));
    }
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const PageProblem& a, const PageProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    result.ok = true;
    return result;
}
