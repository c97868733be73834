#pragma once
// "Czcionka": the FONT element around the selection, or the BASEFONT tag. A relative or
// absolute size, a typeface and a colour, previewed at the size the document would show.

#include "common/DocumentKind.h"
#include "tagdialogs/FontTagText.h"
#include "tagdialogs/TagDialogRecords.h"

#include <QDialog>

#include <optional>
#include <string>

class ColorList;
class IntegerField;
class QComboBox;
class QLabel;
class QPushButton;

class TBASEFONT : public QDialog {
    Q_OBJECT

public:
    // document: the page, read for its kind and its base font size (its "<basefont" tags).
    TBASEFONT(FontTagKind kind, const DialogDocument& document, QWidget* parent = nullptr);
    // The same for a document given as its whole text (Windows-1250).
    TBASEFONT(FontTagKind kind, const std::string& document, QWidget* parent = nullptr);

    // Puts the values into the fields (Windows-1250 texts), as a user would.
    void Fill(const FontFields& fields);
    FontFields Fields() const;
    // The tag as the fields describe it now.
    THtmlTagData Result() const;
    // On an HTML5 page the font is a SPAN with a style (and BASEFONT one around the selection).
    DocumentKind documentKind() const { return documentKind_; }
    std::string readForDocument(const std::string& tag) const;

private:
    void UpdatePreview();
    void ColorChange(int colour);

    FontTagKind kind_;
    DocumentKind documentKind_;
    std::optional<int> baseSize_;

    QComboBox* sign_;
    IntegerField* number_;
    QComboBox* face_;
    QLabel* colorSample_;
    ColorList* color_;
    QLabel* preview_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
