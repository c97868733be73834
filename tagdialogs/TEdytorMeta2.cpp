/*
 * Shows a document's title and META values on tabbed pages and returns a record built from the
 * values and what they were at the start. Fill and Fields both walk MetaTextRows, which pairs the
 * object name of a widget with a text member of MetaFields, so the names given in the constructor
 * tie the widgets to the data. The code page and the no-cache box are not texts and are handled
 * apart. Fill ends by storing the fields as shown in filled_, and Result passes the current fields
 * and that baseline to BuildMetaResult.
 */
#include "TEdytorMeta2.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "platform/DialogButtons.h"
#include "tagdialogs/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The argument's type picks the direction of this pair, so the same name converts to the widgets
// and back.
QString Text(const std::u32string& text) { return QString::fromStdU32String(text); }
std::u32string Text(const QString& text) { return text.toStdU32String(); }

// A multi-line field's text with the document's CR LF line breaks.
std::u32string MultiLineText(const QPlainTextEdit* field) {
    // toPlainText gives LF between lines, so "a", LF, "b" comes back as "a", CR, LF, "b". The
    // replacement works on the returned copy and leaves the field alone.
    return Text(field->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}
void SetMultiLineText(QPlainTextEdit* field, const std::u32string& text) {
    QString shown = Text(text);
    // Pairs are turned into single LFs. An LF that stood alone in the text stays as it is here,
    // and MultiLineText later gives it back as CR LF.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    field->setPlainText(shown);
}

QPlainTextEdit* MultiMakeTextField(QWidget* parent, const char* name) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The Tab key moves on to the next field instead of putting a tab character into the text.
    field->setTabChangesFocus(true);
    // The height follows the font: three lines of text and 12 pixels more.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 12);
    return field;
}

// Returns the form alone; callers get the page itself from the form's parentWidget() and make it
// the parent of their fields.
QFormLayout* Page(QTabWidget* pages, const QString& caption, const char* name) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(page);
    pages->addTab(page, caption);
    return form;
}

}  // namespace

// Reads the document's META values together with the code page forced by the settings, if there is
// one. The result is meant for TEdytorMeta2::Fill.
MetaFields MetaFieldsOfDocument(const std::string& document) {
    std::optional<int> forced;
    const SettingsKey* settings = Settings();
    // Asks first whether the value is stored, so that a missing setting reaches ReadMetaFields as
    // an empty optional and not as some number.
    if (SettingStored(settings, setting::kForcedCodePage))
        forced = ReadSetting(settings, setting::kForcedCodePage);
    return ReadMetaFields(document, forced);
}

// Builds the pages and leaves the fields without a document's values; Fill must follow. The object
// names are more than labels, since Fill and Fields find the text widgets by them: a name changed
// here has to change in MetaTextRows too.
TEdytorMeta2::TEdytorMeta2(QWidget* parent)
    : QDialog(parent), pages_(new QTabWidget(this)), ok_(nullptr), cancel_(nullptr) {
    setObjectName(QStringLiteral("EdytorMeta2"));
    setWindowTitle(QStringLiteral("Edytor META"));
    pages_->setObjectName(QStringLiteral("Pages"));

    QFormLayout* document = Page(pages_, QStringLiteral("&Dokument"), "DocumentPage");
    QWidget* page = document->parentWidget();
    title_ = MakeTextField(page, "Title");
    description_ = MultiMakeTextField(page, "Description");
    keywords_ = MultiMakeTextField(page, "Keywords");
    codePage_ = new QComboBox(page);
    codePage_->setObjectName(QStringLiteral("CodePage"));
    for (const char* item : kMetaCodePages) codePage_->addItem(QString::fromLatin1(item));
    // Adding the first item to an empty combo box selects it, so the selection is cleared to show
    // that no code page has been set.
    codePage_->setCurrentIndex(-1);
    author_ = MakeTextField(page, "Author");
    copyright_ = MakeTextField(page, "Copyright");
    replyTo_ = MakeTextField(page, "EMail");
    AddFieldRow(document, QStringLiteral("&Tytuł:"), title_);
    AddFieldRow(document, QStringLiteral("&Opis:"), description_);
    AddFieldRow(document, QStringLiteral("&Słowa kluczowe:"), keywords_);
    AddFieldRow(document, QStringLiteral("Strona &kodowa:"), codePage_);
    AddFieldRow(document, QStringLiteral("&Autor:"), author_);
    AddFieldRow(document, QStringLiteral("&Prawa autorskie:"), copyright_);
    AddFieldRow(document, QStringLiteral("&E-Mail:"), replyTo_);

    QFormLayout* classes = Page(pages_, QStringLiteral("K&lasyfikacja"), "ClassificationPage");
    // page is used again for each tab, so it must be moved to the new one before the fields are
    // made; otherwise they would get the previous tab as parent.
    page = classes->parentWidget();
    rating_ = MakeComboField(page, "Rating",
                           {QStringLiteral("14 Years"), QStringLiteral("General"),
                            QStringLiteral("Mature"), QStringLiteral("Restricted"),
                            QStringLiteral("Safe For Kids")});
    QStringList subjects;
    for (const char* item : kMetaSubjectClasses) subjects << QString::fromLatin1(item);
    classification_ = MakeComboField(page, "Classification", subjects);
    classification_->setMaxVisibleItems(20);
    AddFieldRow(classes, QStringLiteral("&Wiek:"), rating_);
    AddFieldRow(classes, QStringLiteral("&Klasyfikacja:"), classification_);

    QFormLayout* indexing = Page(pages_, QStringLiteral("&Indeksowanie"), "IndexingPage");
    page = indexing->parentWidget();
    robots_ = MakeComboField(page, "Robots",
                           {QStringLiteral("ALL"), QStringLiteral("FOLLOW"), QStringLiteral("INDEX"),
                            QStringLiteral("NOINDEX"), QStringLiteral("NOINDEX, FOLLOW")});
    distribution_ =
        MakeComboField(page, "Distribution", {QStringLiteral("Global"), QStringLiteral("Local")});
    revisitAfter_ = MakeTextField(page, "RevisitAfter");
    revisitAfter_->setToolTip(
        QStringLiteral("Określa, co jaki czas strona powinna być indeksowana"));
    noCache_ = new QCheckBox(QStringLiteral("Strona nie może być pobierana z CAC&HE'u przeglądarki"),
                             page);
    noCache_->setObjectName(QStringLiteral("NoCache"));
    AddFieldRow(indexing, QStringLiteral("S-&BOTS:"), robots_);
    AddFieldRow(indexing, QStringLiteral("D&ystrybucja:"), distribution_);
    AddFieldRow(indexing, QStringLiteral("Indeksuj &co:"), revisitAfter_);
    indexing->addRow(noCache_);

    QFormLayout* other = Page(pages_, QStringLiteral("I&nne"), "OtherPage");
    page = other->parentWidget();
    refresh_ = MakeTextField(page, "Refresh");
    refresh_->setToolTip(QStringLiteral(
        "Np. 5;url=http://www.strona.pl/ – po pięciu sekundach przejście pod podany adres"));
    AddFieldRow(other, QStringLiteral("&REFRESH:"), refresh_);

    const DialogButtons buttons = MakeOkCancelButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons.box);
    resize(480, sizeHint().height());

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Spreads the values over the widgets and then takes the new baseline, so a second call also
// restarts the counting of changes.
void TEdytorMeta2::Fill(const MetaFields& fields) {
    for (const MetaTextRow& row : MetaTextRows()) {
        // Each row must name an existing child that is a plain text edit, a combo box or a line
        // edit. The last branch uses its cast unchecked, so a row with a wrong name or another
        // kind of widget would dereference null.
        QWidget* field = findChild<QWidget*>(QString::fromLatin1(row.widget));
        const QString shown = Text(fields.*row.field);
        if (auto* lines = qobject_cast<QPlainTextEdit*>(field))
            SetMultiLineText(lines, fields.*row.field);
        else if (auto* list = qobject_cast<QComboBox*>(field))
            list->setCurrentText(shown);
        else
            qobject_cast<QLineEdit*>(field)->setText(shown);
    }
    // Indexes 0 to 3 select an entry; 4 or -1, for example, leave the list without a selection.
    codePage_->setCurrentIndex(fields.codePage >= 0 && fields.codePage < 4 ? fields.codePage : -1);
    noCache_->setChecked(fields.noCache);
    // As shown: a multi-line field gives its line breaks back as CR LF whatever the document
    // held, which is no change of the user's.
    filled_ = Fields();
    // No widget shows this value, so Fields cannot give it back and it is carried over from the
    // input by hand.
    filled_.declaredCodePage = fields.declaredCodePage;
}

// Collects the widgets' current values and is the counterpart of Fill. declaredCodePage keeps its
// default here, so filled_ is the place to find it.
MetaFields TEdytorMeta2::Fields() const {
    MetaFields fields;
    for (const MetaTextRow& row : MetaTextRows()) {
        const QWidget* field = findChild<QWidget*>(QString::fromLatin1(row.widget));
        // The kinds are told apart in the same way as in Fill; a new kind of widget needs a branch
        // in both.
        if (auto* lines = qobject_cast<const QPlainTextEdit*>(field))
            fields.*row.field = MultiLineText(lines);
        else if (auto* list = qobject_cast<const QComboBox*>(field))
            fields.*row.field = Text(list->currentText());
        else
            fields.*row.field = Text(qobject_cast<const QLineEdit*>(field)->text());
    }
    // Gives -1 when no code page is selected, the same value that Fill uses for none.
    fields.codePage = codePage_->currentIndex();
    fields.noCache = noCache_->isChecked();
    return fields;
}

// Fill has to run first: until then filled_ is a default MetaFields, and the entries would be
// measured against that and not against the document.
THTMLMetaData TEdytorMeta2::Result() const {
    return BuildMetaResult(Fields(), filled_);
}
