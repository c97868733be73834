/*
 * Pairs a ColorList, which holds the value, with a small frame painted in the same colour. Changes
 * made in the list arrive through valueChanged, and setValue paints the frame itself.
 */
#include "tagdialogs/ColorChoice.h"

#include "platform/ColorList.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>

ColorChoice::ColorChoice(const QString& sampleHint, QWidget* parent) : QWidget(parent) {
    sample_ = new QFrame(this);
    sample_->setObjectName(QStringLiteral("ColorSample"));
    sample_->setFrameShape(QFrame::Panel);
    sample_->setFrameShadow(QFrame::Sunken);
    sample_->setFixedSize(40, 22);
    sample_->setAutoFillBackground(true);
    sample_->setToolTip(sampleHint);
    sample_->installEventFilter(this);

    list_ = new ColorList(this);
    connect(list_, &ColorList::valueChanged, this, &ColorChoice::showSample);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sample_);
    layout->addWidget(list_, 1);
    // Start with the face for no colour.
    showSample(-1);
    setFocusProxy(list_);
}

int ColorChoice::value() const {
    return list_->value();
}

void ColorChoice::setValue(int colour) {
    list_->setValue(colour);
    // The value is read back, so the sample shows what the list really holds.
    showSample(list_->value());
}

bool ColorChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sample_ && event->type() == QEvent::MouseButtonDblClick) {
        setValue(-1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ColorChoice::showSample(int colour) {
    QPalette palette = sample_->palette();
    // Only the Window role is overwritten below, so the Button colour read here survives earlier
    // calls.
    const QColor shown = colour < 0 ? palette.color(QPalette::Button) : ColorList::toQColor(colour);
    palette.setColor(QPalette::Window, shown);
    sample_->setPalette(palette);
}
