#pragma once
// A colour field with a sample beside the colour list (the background colours of the table, row
// and cell dialogs). The sample shows the chosen colour (the window's button face for none) and
// a double click on it resets the choice to no colour, as its hint says. The value is
// 0x00BBGGRR, -1 for none.

#include <QWidget>

class ColorList;
class QFrame;

class ColorChoice : public QWidget {
    Q_OBJECT

public:
    ColorChoice(const QString& sampleHint, QWidget* parent);

    int value() const;
    void setValue(int colour);
    ColorList* list() const { return list_; }
    QFrame* sample() const { return sample_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSample(int colour);

    QFrame* sample_ = nullptr;
    ColorList* list_ = nullptr;
};
