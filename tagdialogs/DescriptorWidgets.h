#pragma once
// A dialog's Fill and Fields made from its tag table (tagdialogs/TagDescriptor.h): each row's
// member goes into, and comes out of, the dialog's child widget of the row's name - a line or a
// list for a text, a number field, a check or radio button for a flag, a colour list for a
// colour. Texts are Windows-1250.

#include "tagdialogs/TagDescriptor.h"

#include <string>

class QWidget;

// The named child of the dialog holds the value; a missing child is a fault of the table.
void SetWidgetText(QWidget& dialog, const char* widget, const std::string& text);
void SetWidgetFlag(QWidget& dialog, const char* widget, bool set);
void SetWidgetColour(QWidget& dialog, const char* widget, int colour);
[[nodiscard]] std::string WidgetText(const QWidget& dialog, const char* widget);
[[nodiscard]] bool WidgetFlag(const QWidget& dialog, const char* widget);
[[nodiscard]] int WidgetColour(const QWidget& dialog, const char* widget);
// The widget of the field disabled on an HTML5 page when the tag has no HTML5 form of its
// attribute (common/CssForm.h), the field's html5Hint saying why; enabled on other pages.
void ShowFieldForDocument(QWidget& dialog, const char* widget, const TagField& field,
                          const char* tagName, bool html5);

template <typename Fields>
void FillWidgets(QWidget& dialog, const TagRows<Fields>& rows, const Fields& fields) {
    for (const TagRow<Fields>& row : rows) {
        const char* widget = RowWidget(row);
        if (row.rule || !*widget) continue;
        if (auto text = std::get_if<std::string Fields::*>(&row.member))
            SetWidgetText(dialog, widget, fields.**text);
        else if (auto flag = std::get_if<bool Fields::*>(&row.member))
            SetWidgetFlag(dialog, widget, fields.**flag);
        else
            SetWidgetColour(dialog, widget, fields.*std::get<int Fields::*>(row.member));
    }
}

// The members the widgets hold, into a struct that starts as fields.
template <typename Fields>
Fields WidgetFields(const QWidget& dialog, const TagRows<Fields>& rows, Fields fields = {}) {
    for (const TagRow<Fields>& row : rows) {
        const char* widget = RowWidget(row);
        if (row.rule || !*widget) continue;
        if (auto text = std::get_if<std::string Fields::*>(&row.member))
            fields.**text = WidgetText(dialog, widget);
        else if (auto flag = std::get_if<bool Fields::*>(&row.member))
            fields.**flag = WidgetFlag(dialog, widget);
        else
            fields.*std::get<int Fields::*>(row.member) = WidgetColour(dialog, widget);
    }
    return fields;
}

template <typename Fields>
void ShowRowsForDocument(QWidget& dialog, const TagRows<Fields>& rows, const char* tagName,
                         bool html5) {
    for (const TagRow<Fields>& row : rows)
        if (!row.rule && *row.field.attribute)
            ShowFieldForDocument(dialog, RowWidget(row), row.field, tagName, html5);
}
