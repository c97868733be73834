#pragma once
// The find and the replace dialog of the editor (one form, the replace fields shown in the
// replace mode). It stays open beside the text; each button works on the current document.

#include "SearchOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent = nullptr);

    void SetReplaceMode(bool replace);
    bool ReplaceMode() const { return replaceMode_; }
    // Fills the fields (the search text only when given).
    void Prepare(const QString& text);
    SearchOptions Options() const;

public slots:
    void FindNextClick();
    void ReplaceClick();
    void ReplaceAllClick();

private:
    void Remember();

    bool replaceMode_ = false;
    QComboBox* findText_ = nullptr;
    QComboBox* replaceText_ = nullptr;
    QLabel* replaceLabel_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* regularExpression_ = nullptr;
    QCheckBox* backwards_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
};

// Runs one search on the current document and tells the user when nothing was found.
bool SearchCurrentDocument(const SearchOptions& options);
// "Zamieniono 3 wystąpienia." with the Polish plural of the count.
QString ReplacedCountText(int count);
