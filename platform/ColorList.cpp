/*
 * Runs a colour combo box and keeps one integer in step with its selected row. User choices arrive
 * in onActivated(), program choices in setValue(), and both end in commit(), which stores the
 * value and emits the signal. The row is selected before commit() runs, so a slot sees a list that
 * already shows the new colour. The picker is shared by all lists in the process, and its answers
 * are range-checked in pick().
 */
#include "platform/ColorList.h"

#include "common/hexwork.h"

#include <QColor>
#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// Polish names of the sixteen colours, in the order of kHtmlColors.
const char* const kPolishNames[kHtmlColorCount] = {
    "Czarny",  "Srebrny",   "Szary",    "Biały", "Kasztanowy", "Czerwony",  "Purpurowy", "Fuksja",
    "Zielony", "Limonkowy", "Oliwkowy", "Żółty", "Granatowy",  "Niebieski", "Morski",    "Cyjan"};

constexpr int kNoneIndex = 0;
constexpr int kFirstNamedIndex = 1;
// With sixteen named colours the rows are 0 for none, 1 to 16 for the names and 17 for the defined
// colour. The constructor has to add its items in this order.
constexpr int kCustomIndex = kFirstNamedIndex + kHtmlColorCount;

ColorList::Picker& CurrentPicker() {
    static ColorList::Picker picker;
    return picker;
}

int DialogPicker(int current, QWidget* parent) {
    const QColor start = current >= 0 ? ColorList::toQColor(current) : QColor(Qt::white);
    const QColor chosen =
        QColorDialog::getColor(start, parent, QStringLiteral("Kolor definiowany"));
    // A cancelled dialog returns an invalid QColor, which becomes -1.
    return chosen.isValid() ? ColorList::fromQColor(chosen) : -1;
}

bool IsColourValue(int colour) {
    return colour >= 0 && colour <= 0xFFFFFF;
}

int NamedIndex(int colour) {
    for (int i = 0; i < kHtmlColorCount; ++i)
        if (kHtmlColors[i].Value == colour) return kFirstNamedIndex + i;
    return -1;
}

}  // namespace

ColorList::ColorList(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(14, 14));
    addItem(swatch(-1), QStringLiteral("Brak koloru"), -1);
    for (int i = 0; i < kHtmlColorCount; ++i) {
        addItem(swatch(kHtmlColors[i].Value), QString::fromUtf8(kPolishNames[i]),
                kHtmlColors[i].Value);
        setItemData(count() - 1, QString::fromLatin1(kHtmlColors[i].WrittenName), Qt::ToolTipRole);
    }
    addItem(QIcon(), QStringLiteral("Kolor definiowany..."), -1);
    setItemData(kCustomIndex, QStringLiteral("Dowolny kolor wybrany w oknie kolorów"),
                Qt::ToolTipRole);
    setCurrentIndex(kNoneIndex);
    // activated comes only from the user, so setCurrentIndex() in selectFor() does not re-enter
    // onActivated(). It also comes when the current row is chosen again, which lets the user
    // reopen the picker from the defined colour.
    connect(this, qOverload<int>(&QComboBox::activated), this, &ColorList::onActivated);
}

void ColorList::setValue(int colour) {
    if (!IsColourValue(colour)) colour = -1;
    selectFor(colour);
    commit(colour);
}

ColorList::Picker ColorList::setPicker(Picker picker) {
    Picker previous = CurrentPicker();
    CurrentPicker() = std::move(picker);
    return previous;
}

int ColorList::pick(int current, QWidget* parent) {
    const Picker& picker = CurrentPicker();
    const int chosen = picker ? picker(current, parent) : DialogPicker(current, parent);
    return IsColourValue(chosen) ? chosen : -1;
}

QColor ColorList::toQColor(int colour) {
    if (!IsColourValue(colour)) return QColor();
    // Red is the lowest byte: 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int ColorList::fromQColor(const QColor& colour) {
    if (!colour.isValid()) return -1;
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QIcon ColorList::swatch(int colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // drawRect() with a one-pixel pen reaches one pixel beyond the given width and height, so the
    // box is one smaller to keep its right and bottom edges inside the pixmap.
    const QRect box(0, 0, size - 1, size - 1);
    if (IsColourValue(colour)) {
        painter.fillRect(box, toQColor(colour));
    } else {
        painter.fillRect(box, Qt::white);
        painter.setPen(QPen(Qt::red, 1.5));
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
    painter.setPen(Qt::black);
    painter.drawRect(box);
    return QIcon(pixmap);
}

void ColorList::onActivated(int index) {
    if (index != kCustomIndex) {
        commit(itemData(index).toInt());
        return;
    }
    // The picker starts at the last defined colour, even if a named one is selected now, and at
    // the current value when none was defined yet.
    const int chosen = pick(custom_ >= 0 ? custom_ : value_, this);
    if (chosen < 0) {
        selectFor(value_);  // cancelled: the list shows the old choice again
        return;
    }
    setValue(chosen);
}

void ColorList::selectFor(int colour) {
    if (colour < 0) {
        setCurrentIndex(kNoneIndex);
        return;
    }
    const int named = NamedIndex(colour);
    if (named >= 0) {
        setCurrentIndex(named);
        return;
    }
    // The entry gets its icon, text and data before it is selected, so it never shows the previous
    // defined colour.
    setCustom(colour);
    setCurrentIndex(kCustomIndex);
}

void ColorList::setCustom(int colour) {
    custom_ = colour;
    setItemIcon(kCustomIndex, swatch(colour));
    setItemText(
        kCustomIndex,
        QStringLiteral("Kolor definiowany (%1)").arg(QString::fromStdString(ColorToHTML(colour))));
    setItemData(kCustomIndex, colour);
}

void ColorList::commit(int colour) {
    // Setting the same colour again is silent. For a real change value_ is stored first, so slots
    // that call value() read the new colour.
    if (colour == value_) return;
    value_ = colour;
    emit valueChanged(colour);
}
