/*
 * Moves values between a dialog and its widgets, finding each widget by object name at the moment
 * of the call. The row templates in the header pick the text, flag or colour function by the
 * member's type, and the text functions then choose by the widget's real class.
 */
#include "tagdialogs/DescriptorWidgets.h"

#include "common/CssForm.h"
#include "platform/ColorList.h"
#include "platform/IntegerField.h"
#include "tagdialogs/DialogFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>

namespace {

// Searches the whole child tree for both name and type, so a widget of the wrong class throws just
// as a missing one does.
template <typename Widget>
Widget* Named(const QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::logic_error(std::string("no field ") + name + " in the dialog");
    return widget;
}

}  // namespace

void SetWidgetText(QWidget& dialog, const char* widget, const std::string& text) {
    QWidget* field = Named<QWidget>(dialog, widget);
    if (auto* number = qobject_cast<IntegerField*>(field))
        number->setWritten(text);
    else if (auto* list = qobject_cast<QComboBox*>(field))
        SetFieldText(list, text);
    else
        SetFieldText(Named<QLineEdit>(dialog, widget), text);
}

void SetWidgetFlag(QWidget& dialog, const char* widget, bool set) {
    Named<QAbstractButton>(dialog, widget)->setChecked(set);
}

void SetWidgetColour(QWidget& dialog, const char* widget, int colour) {
    Named<ColorList>(dialog, widget)->setValue(colour);
}

std::string WidgetText(const QWidget& dialog, const char* widget) {
    const QWidget* field = Named<QWidget>(dialog, widget);
    if (auto* number = qobject_cast<const IntegerField*>(field)) return number->written();
    if (auto* list = qobject_cast<const QComboBox*>(field)) return FieldText(list);
    return FieldText(Named<QLineEdit>(dialog, widget));
}

bool WidgetFlag(const QWidget& dialog, const char* widget) {
    return Named<QAbstractButton>(dialog, widget)->isChecked();
}

int WidgetColour(const QWidget& dialog, const char* widget) {
    return Named<ColorList>(dialog, widget)->value();
}

void ShowFieldForDocument(QWidget& dialog, const char* widget, const TagField& field,
                          const char* tagName, bool html5) {
    // An attribute with an HTML5 form returns before the widget is looked up, so its enabled state
    // and tooltip stay untouched.
    if (HasHtml5Form(tagName, field.attribute)) return;
    ShowHtml5Form(Named<QWidget>(dialog, widget), html5, QString::fromUtf8(field.html5Hint));
}
