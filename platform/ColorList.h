#pragma once
// The colour drop-down of every dialog that edits a colour: "Brak koloru", the sixteen HTML
// colours with their swatches, and "Kolor definiowany", which asks for any colour in the colour
// dialog. The value is a colour value 0x00BBGGRR, -1 for none.

#include <QComboBox>

#include <functional>

class QColor;
class QIcon;

class ColorList : public QComboBox {
    Q_OBJECT

public:
    // Asks the user for a colour, starting at current (-1: none chosen yet); -1 when cancelled.
    using Picker = std::function<int(int current, QWidget* parent)>;

    explicit ColorList(QWidget* parent = nullptr);

    // The chosen colour, -1 for "Brak koloru".
    int value() const { return value_; }
    // One of the sixteen selects its entry, any other colour the defined one; -1 and values
    // outside 0 ... 0xFFFFFF select "Brak koloru".
    void setValue(int colour);

    // The picker every list uses for "Kolor definiowany" (the colour dialog unless replaced;
    // tests put their own). Returns the one used before; an empty function restores the dialog.
    static Picker setPicker(Picker picker);
    // Asks through the picker in use; -1 when cancelled.
    static int pick(int current, QWidget* parent);

    // The colour of a value, invalid for -1; and the value of a colour.
    static QColor toQColor(int colour);
    static int fromQColor(const QColor& colour);
    // A framed square of the colour (crossed out for -1).
    static QIcon swatch(int colour, int size = 14);

signals:
    // Whenever the value changes, by the user or by setValue.
    void valueChanged(int colour);

private:
    void onActivated(int index);
    void selectFor(int colour);
    void setCustom(int colour);
    void commit(int colour);

    int value_ = -1;
    int custom_ = -1;  // last defined colour, shown on its entry
};
