#pragma once
// The HTML lexer with the element and attribute names of the tag definitions file as its known
// words, so the elements of HTML5 (section, video ...) are coloured as tags, not as unknown ones.
// Without a definitions file the component's own HTML 4 list stays.

#include <Qsci/qscilexerhtml.h>

#include <string>

class TagLexer : public QsciLexerHTML {
    Q_OBJECT

public:
    explicit TagLexer(QObject* parent = nullptr) : QsciLexerHTML(parent) {}

    // Reads the names of the definitions file (once per file for the process).
    void SetDefinitions(const std::string& path);
    const char* keywords(int set) const override;

    // The names of the file, blank-separated, lower case; "" when it holds none.
    static std::string DefinitionWords(const std::string& path);

private:
    std::string words_;
};
