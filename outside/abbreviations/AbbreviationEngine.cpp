/*
 * Expands the abbreviation before the caret into HTML by running a JavaScript module inside a
 * QJSEngine. ExpanderFor loads the module and keeps it in a static Expander shared by later calls;
 * ExpandAbbreviationWith has the script find the abbreviation, expands it and reports where it
 * started and where the caret belongs. Callers count in UTF-8 bytes and the script in UTF-16
 * units, so positions are converted on the way in and out. Failures come back as a text in error,
 * with ok not set.
 */
#include "AbbreviationEngine.h"

#include "common/TextUtils.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QString>

#include <memory>

namespace {

// The caret's place in the result: the first empty field.
const QChar kCaretMark(0x0001);

// A non-null engine means that both functions were found and can be called; otherwise error says
// why. The two values belong to this engine and are of no use without it.
struct Expander {
    std::string script;
    std::unique_ptr<QJSEngine> engine;
    QJSValue expand;
    QJSValue extract;
    std::string error;
};

// The engine with the script's exports, once per script file.
Expander& ExpanderFor(const std::string& script) {
    static Expander expander;
    // Only a successful load is reused. After a failure the engine is null, so the next call reads
    // the file again; another script path also replaces what was loaded.
    if (expander.engine && expander.script == script) return expander;
    expander = Expander();
    expander.script = script;
    QFile file(QString::fromStdString(script));
    if (!file.open(QIODevice::ReadOnly)) {
        expander.error = "Brak pliku rozwijania skrótów: " + script;
        return expander;
    }
    const QString code = QString::fromUtf8(file.readAll());
    // The engine's compiler comments on the script's style; that is not the user's concern.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.compiler=false"));
    expander.engine = std::make_unique<QJSEngine>();
    // The file is a CommonJS module: its exports are what the wrapper gives back.
    const QJSValue module = expander.engine->evaluate(
        QStringLiteral("(function () { var module = { exports: {} }; var exports = module.exports;\n") +
            code + QStringLiteral("\n; return module.exports; })()"),
        QString::fromStdString(script));
    if (module.isError()) {
        // The message is taken from the value before the engine that owns it is destroyed.
        expander.error = "Błąd w pliku rozwijania skrótów: " + module.toString().toStdString();
        expander.engine.reset();
        return expander;
    }
    expander.expand = module.property(QStringLiteral("default"));
    expander.extract = module.property(QStringLiteral("extract"));
    if (!expander.expand.isCallable() || !expander.extract.isCallable()) {
        expander.error = "Plik rozwijania skrótów nie ma oczekiwanych funkcji: " + script;
        expander.engine.reset();
    }
    return expander;
}

// Bytes of UTF-8 text up to a UTF-16 index of the same text.
std::size_t Utf8Bytes(const QString& text, int index) {
    return static_cast<std::size_t>(text.left(index).toUtf8().size());
}

// Ignores letter case and looks only at the start or right after ">" or "+": "ul>Lorem10" matches,
// "p.lorem" does not.
bool IsLorem(const QString& abbreviation) {
    const QString lower = abbreviation.toLower();
    return lower.startsWith(QLatin1String("lorem")) || lower.startsWith(QLatin1String("lipsum")) ||
           lower.contains(QLatin1String(">lorem")) || lower.contains(QLatin1String("+lorem"));
}

}  // namespace

std::string AbbreviationScriptPath() {
    return ProgramFolder() + "/Resources/emmet/emmet.cjs";
}

AbbreviationExpansion ExpandAbbreviationWith(const std::string& script, const std::string& line,
                                             std::size_t caret, const std::string& indent) {
    AbbreviationExpansion result;
    Expander& expander = ExpanderFor(script);
    if (!expander.engine) {
        result.error = expander.error;
        return result;
    }
    // Keeps the shortened conversion below from reading past the end of the line.
    if (caret > line.size()) caret = line.size();
    const QString text = QString::fromUtf8(line.data(), static_cast<int>(line.size()));
    // Converting just the bytes before the caret gives its UTF-16 index: in "ż ul" byte 5 becomes
    // index 4, because "ż" takes two bytes but one unit.
    const int caretIndex = QString::fromUtf8(line.data(), static_cast<int>(caret)).size();
    const QJSValue found = expander.extract.call({QJSValue(text), QJSValue(caretIndex)});
    if (!found.isObject()) {
        result.error = "Przed kursorem nie ma skrótu do rozwinięcia.";
        return result;
    }
    const QString abbreviation = found.property(QStringLiteral("abbreviation")).toString();
    const int start = found.property(QStringLiteral("start")).toInt();
    if (abbreviation.isEmpty() || IsLorem(abbreviation)) {
        result.error = "Skrótu \"" + abbreviation.toStdString() + "\" nie można rozwinąć.";
        return result;
    }
    // The first empty field takes the caret; the others stay empty, placeholders as written.
    QJSEngine& engine = *expander.engine;
    // The mark is written only for field 1 and only if it has no placeholder; otherwise the
    // placeholder or nothing is written.
    const QJSValue field = engine.evaluate(QStringLiteral(
        "(function (index, placeholder) { return index === 1 && !placeholder ? '\\u0001' "
        ": (placeholder || ''); })"));
    QJSValue options = engine.newObject();
    options.setProperty(QStringLiteral("output.field"), field);
    options.setProperty(QStringLiteral("output.indent"), QStringLiteral("\t"));
    options.setProperty(QStringLiteral("output.baseIndent"), QString::fromStdString(indent));
    QJSValue config = engine.newObject();
    config.setProperty(QStringLiteral("options"), options);
    const QJSValue expanded = expander.expand.call({QJSValue(abbreviation), config});
    if (expanded.isError() || !expanded.isString()) {
        result.error = "Skrótu \"" + abbreviation.toStdString() + "\" nie można rozwinąć.";
        return result;
    }
    QString html = expanded.toString();
    // The mark must leave the text before the caret is measured. "<p>", mark, "</p>" gives index 3
    // and the text "<p></p>"; without a mark the caret goes to the end.
    int mark = html.indexOf(kCaretMark);
    if (mark >= 0) html.remove(mark, 1);
    if (mark < 0) mark = html.size();
    result.ok = true;
    // Measured in the original line, whereas the caret below is measured in the new HTML. In "ż
    // ul" the start index 2 becomes byte 3.
    result.start = Utf8Bytes(text, start);
    result.html = html.toStdString();
    result.caret = Utf8Bytes(html, mark);
    return result;
}
