#pragma once
// The floating colour dialog: the sixteen HTML colours as swatches and in the colour list, any
// other colour through "Kolor definiowany" or typed as a code, and "Wstaw", which puts the
// colour's HTML form ("Red", "#1A2B3C") at the caret of the current edit window.

#include <QDialog>

class ColorList;
class QFrame;
class QLineEdit;
class QPushButton;

class TColorDialog : public QDialog {
    Q_OBJECT

public:
    explicit TColorDialog(QWidget* parent = nullptr);
    ~TColorDialog() override;

    // The chosen colour (0x00BBGGRR), -1 for none.
    int value() const;
    void setValue(int colour);

public slots:
    void InsertClick();
    void CustomColorClick();

private slots:
    void ColorsValueChanged(int colour);
    void HtmlCodeEdited(const QString& text);
    void HtmlCodeEditingFinished();

private:
    ColorList* colors_ = nullptr;
    QFrame* sample_ = nullptr;
    QLineEdit* htmlCode_ = nullptr;
    QPushButton* insert_ = nullptr;
    bool typing_ = false;  // the code field is being typed in: leave its text alone
};
