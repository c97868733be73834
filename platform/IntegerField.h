#pragma once
// The number field of the tag dialogs: a line edit that takes digits only and may stay empty,
// since an empty field means "attribute not written" (a spin box always holds a number and would
// write WIDTH="0"). With percent allowed it also takes one "%" after the digits ("100%").

#include <QLineEdit>

#include <string>

class IntegerField : public QLineEdit {
    Q_OBJECT

public:
    explicit IntegerField(QWidget* parent = nullptr, bool allowPercent = false);

    bool isEmpty() const { return text().isEmpty(); }
    // The text as it goes into a tag (digits, and "%" when allowed).
    std::string written() const;
    // The number the digits make, 0 when empty.
    int number() const;
    // Sets the text (a preset value); what the field would not take is left out, so "88px" gives
    // "88".
    void setWritten(const std::string& value);
};
