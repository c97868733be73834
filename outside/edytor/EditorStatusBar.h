#pragma once
// The status bar of the editor window: fields at its right that tell about the current
// document (its encoding with the byte order mark, its line breaks, the kind of HTML its
// DOCTYPE declares, the caret's line and column), and short notices at its left.
//
// A field is a label filled by a function of the current document; another module adds its
// own with AddField, and it is refreshed with the others.

#include <QStatusBar>

#include <functional>
#include <vector>

class QLabel;
class TEditDocument;

class TEditorStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TEditorStatusBar(QWidget* parent = nullptr);

    // The text of a field for a document (never nullptr); "" hides the field.
    using FieldText = std::function<QString(TEditDocument* document)>;
    // Adds a field (objectName `name`) after the ones there; `caretField`: refreshed as the
    // caret moves too, not only when the document or its state changes.
    QLabel* AddField(const QString& name, const QString& toolTip, FieldText text,
                     bool caretField = false);

    // Fills every field from the document (nullptr: empties them).
    void ShowDocument(TEditDocument* document);
    void RefreshCaret();
    // A notice that goes after a while (or with the next one).
    void ShowNotice(const QString& text);

    // The texts of the standard fields.
    static QString EncodingText(TEditDocument* document);
    static QString LineBreakText(TEditDocument* document);
    static QString CaretText(TEditDocument* document);
    // "HTML5", "HTML 4.01", "XHTML 1.x"; "" (hidden) without a declaration we know.
    static QString DocumentKindText(TEditDocument* document);

private:
    struct Field {
        QLabel* label;
        FieldText text;
        bool caret;
    };
    void Fill(const Field& field);

    std::vector<Field> fields_;
    TEditDocument* document_ = nullptr;
};
