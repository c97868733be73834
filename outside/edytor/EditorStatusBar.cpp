/*
 * Turns the current document into the short texts of the status bar. Each field pairs a label with
 * a function of the document: ShowDocument remembers the document and runs every function,
 * RefreshCaret runs again only those that follow the caret. The document is held by plain pointer
 * and not owned, so ShowDocument must be given another one, or nullptr, before the shown one is
 * deleted.
 */
#include "EditorStatusBar.h"

#include "EditDocument.h"
#include "SourceEditor.h"

#include "common/DocumentEncoding.h"
#include "common/DocumentKind.h"
#include "common/EncodingNames.h"

#include <QLabel>

#include <algorithm>
#include <string>

namespace {

constexpr int kNoticeMs = 10000;

}  // namespace

TEditorStatusBar::TEditorStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("EditorStatusBar"));
    AddField(QStringLiteral("EncodingField"), QStringLiteral("Kodowanie dokumentu"), EncodingText);
    AddField(QStringLiteral("LineBreakField"), QStringLiteral("Znaki końca wiersza"),
             LineBreakText);
    // Refreshed with the caret: typing the declaration changes it.
    AddField(QStringLiteral("DocumentKindField"),
             QStringLiteral("Rodzaj HTML według deklaracji DOCTYPE (od niego zależy, co piszą okna "
                            "dialogowe)"),
             DocumentKindText, true);
    AddField(QStringLiteral("CaretField"), QStringLiteral("Wiersz i kolumna kursora"), CaretText,
             true);
}

QLabel* TEditorStatusBar::AddField(const QString& name, const QString& toolTip, FieldText text,
                                   bool caretField) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setToolTip(toolTip);
    label->setAccessibleName(toolTip);
    label->setContentsMargins(6, 0, 6, 0);
    addPermanentWidget(label);
    fields_.push_back({label, std::move(text), caretField});
    // Filled at once, so a field added while a document is already shown does not wait for the
    // next refresh; without a document it starts hidden.
    Fill(fields_.back());
    return label;
}

// The text function runs only when there is a document, so it need not check for nullptr. An empty
// text hides the label, so it takes no room among the others.
void TEditorStatusBar::Fill(const Field& field) {
    const QString text = document_ ? field.text(document_) : QString();
    field.label->setText(text);
    field.label->setVisible(!text.isEmpty());
}

void TEditorStatusBar::ShowDocument(TEditDocument* document) {
    document_ = document;
    for (const Field& field : fields_) Fill(field);
}

void TEditorStatusBar::RefreshCaret() {
    for (const Field& field : fields_)
        if (field.caret) Fill(field);
}

void TEditorStatusBar::ShowNotice(const QString& text) {
    showMessage(text, kNoticeMs);
}

QString TEditorStatusBar::EncodingText(TEditDocument* document) {
    const EditFileState& state = document->FileState();
    std::string charset = state.charset;
    bool bom = state.bom;
    // An empty charset means the state has no encoding to show yet; the byte order mark is then
    // replaced along with it, so both come from the same source.
    if (charset.empty()) {
        // A new document: what its first save would write.
        const FileEncoding encoding =
            NewDocumentEncoding(document->Editor()->UnicodeBytes(), document->FileName());
        charset = encoding.charset;
        bom = encoding.bom;
    }
    QString text = QString::fromStdString(DisplayNameOf(charset));
    if (bom) text += QStringLiteral(" z BOM");
    return text;
}

QString TEditorStatusBar::LineBreakText(TEditDocument* document) {
    return document->Editor()->DocumentLineBreak() == LineBreak::LF
               ? QStringLiteral("LF (Unix)")
               : QStringLiteral("CRLF (Windows)");
}

QString TEditorStatusBar::DocumentKindText(TEditDocument* document) {
    return QString::fromLatin1(DocumentKindName(document->Editor()->Kind()));
}

QString TEditorStatusBar::CaretText(TEditDocument* document) {
    TSourceEditor* editor = document->Editor();
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const long column = editor->ColumnOf(static_cast<std::size_t>(position));
    // Scintilla counts lines from 0 and the user from 1: a caret at the very start reads "Wiersz
    // 1, kolumna 1".
    return QStringLiteral("Wiersz %1, kolumna %2").arg(line + 1).arg(column + 1);
}
