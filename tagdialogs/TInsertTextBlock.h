#pragma once
// "Wklej tekst": the clipboard's plain text pasted unchanged, as a numbered or bulleted list,
// as a table split on a separator, or as literal text with its line breaks kept. Step 1 picks
// the way, step 2 its settings; "Zakończ" converts the working text and closes with OK.

#include "tagdialogs/TextPasteConversions.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TInsertTextBlock : public QDialog {
    Q_OBJECT

public:
    // The ways of "Wklej jako", in list order.
    enum Conversion { Unformatted, Numbered, Bulleted, Table, HtmlText };
    // The separators of "Znak podziału kolumn", in order.
    enum Separator { Semicolon, Tab, Space, Exclamation, Other };

    explicit TInsertTextBlock(QWidget* parent = nullptr);

    // Puts a text into the working field (every line break becomes CR LF).
    void Fill(const QString& text);
    // The working text as it goes into the document: Windows-1250, with "&#N;" for a character
    // Windows-1250 has no byte for.
    std::string Result() const;

public slots:
    void NextClick();

private:
    void ShowSettings();
    void Finish();
    void UpdateTableSize();
    // The separator the "Tabela" page describes now; an empty "Inny" field becomes ";".
    char32_t UsedSeparator();
    void SetWorkingText(const std::u32string& text);

    std::u32string text_;  // the working text, lines broken with CR LF
    bool onSettings_ = false;

    QStackedWidget* steps_;
    QListWidget* pasteAs_;
    QPlainTextEdit* working_;
    QStackedWidget* settings_;
    QButtonGroup* numbering_;
    QButtonGroup* separator_;
    QLineEdit* otherSeparator_;
    QLineEdit* columnCount_;
    QLineEdit* rowCount_;
    QPushButton* next_;
    QPushButton* cancel_;
};
