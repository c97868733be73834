/*
 * Lets the user see and change the stored print settings in a dialog of three tabs: body text and
 * page, header, footer. The constructor builds the tabs, then Show fills them from the stored
 * settings and keeps a copy in shown_. OK runs the other way: Collect starts from that copy,
 * checks the typed sizes and margins and reads the rest, and only a complete result is written.
 * The dialog accepts only once the settings are stored. The header and footer tabs share one
 * builder, and a FontFields group holds the controls of each font.
 */
#include "printing/TPrintOptions.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "platform/DialogButtons.h"
#include "platform/Encoding.h"
#include "printing/PrintFonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const int kListedSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The size can be typed as well as picked, so Collect has to parse it; NoInsert keeps a typed size
// from being added to the list.
QComboBox* SizeBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int size : kListedSizes) box->addItem(QString::number(size));
    return box;
}

// Restricted to fixed-width families and closed to typing, so a choice is a listed family. No
// selection at all is a state of its own: SelectFamily and ChosenFamily use it for a stored family
// that is not on offer.
QFontComboBox* FontBox(QWidget* parent, const char* name) {
    auto* box = new QFontComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFontFilters(QFontComboBox::MonospacedFonts);
    box->setEditable(false);
    return box;
}

QCheckBox* Check(QWidget* parent, const QString& caption, const char* name) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Selects the family for a stored name, or nothing when it is not installed or not in the list;
// ChosenFamily then hands the stored name back, so opening the dialog and pressing OK does not
// lose it. An uninstalled "fixedsys", in upper or lower case and with outer blanks ignored, is
// looked up as the family PrintFamily gives for it.
void SelectFamily(QFontComboBox* box, const std::string& name) {
    QString family = InstalledFamily(name);
    if (family.isEmpty() && QString::fromStdString(name).trimmed().compare(
                                QStringLiteral("fixedsys"), Qt::CaseInsensitive) == 0)
        family = PrintFamily(name);
    box->setCurrentIndex(family.isEmpty() ? -1 : box->findText(family, Qt::MatchFixedString));
}

std::string ChosenFamily(const QFontComboBox* box, const std::string& unchanged) {
    return box->currentIndex() < 0 ? unchanged : box->currentText().toStdString();
}

}  // namespace

TPrintOptions::TPrintOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintOptions"));
    setWindowTitle(QStringLiteral("Opcje wydruku"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addTab(MakeGeneralPage(), QStringLiteral("&Ogólne"));
    pages_->addTab(MakeLinePage(header_, "Header", QStringLiteral("&Czcionka wydruku nagłówka"),
                                QStringLiteral("&Tekst nagłówka"), "headerfont"),
                   QStringLiteral("&Nagłówek"));
    pages_->addTab(MakeLinePage(footer_, "Footer", QStringLiteral("&Czcionka wydruku stopki"),
                                QStringLiteral("&Tekst stopki"), "footerfont"),
                   QStringLiteral("&Stopka"));

    DialogButtons buttons = MakeOkCancelButtons(this);
    buttons.cancel->setText(QStringLiteral("&Anuluj"));
    QPushButton* help =
        buttons.box->addButton(QStringLiteral("&Pomoc"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Help"));
    connect(buttons.ok, &QPushButton::clicked, this, &TPrintOptions::OKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TPrintOptions::HelpClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons.box);

    // Comes last, because Show writes into the controls the Make methods create. With no settings
    // key the dialog still opens, but OK then reports that the settings cannot be saved.
    Show(ReadPrintSettings(Settings()));
}

QWidget* TPrintOptions::MakeGeneralPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Ogolne"));
    // text_ gets a font and a size but no style boxes. Show and Collect therefore test italic
    // before they touch the three, and the body's own style values pass through unchanged.
    text_.font = FontBox(page, "fontbox");
    text_.size = SizeBox(page, "FontSize");
    spacing_ = new QComboBox(page);
    spacing_->setObjectName(QStringLiteral("Spacing"));
    // The order must match LineSpacing, and that of the units MeasureUnit, since Show and Collect
    // cast between index and enum: index 1 is OneAndHalf here and Inches there.
    spacing_->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    units_ = new QComboBox(page);
    units_->setObjectName(QStringLiteral("MeassureUnits"));
    units_->addItems({QStringLiteral("Milimetry"), QStringLiteral("Cale")});
    leftMargin_ = Edit(page, "LeftMargin");
    rightMargin_ = Edit(page, "RightMargin");
    topMargin_ = Edit(page, "Topmargin");
    bottomMargin_ = Edit(page, "BottomMargin");
    leftBorder_ = Check(page, QStringLiteral("Ramka z l&ewej"), "LeftBorder");
    rightBorder_ = Check(page, QStringLiteral("Ramka &z prawej"), "RightBorder");
    topBorder_ = Check(page, QStringLiteral("Ram&ka z góry"), "TopBorder");
    bottomBorder_ = Check(page, QStringLiteral("Ramka z doł&u"), "BottomBorder");
    wordWrap_ = Check(page, QStringLiteral("Zaw&ijaj wiersze"), "WordWrap");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Czcionka wydruku"), text_.font);
    form->addRow(QStringLiteral("&Rozmiar czcionki"), text_.size);
    form->addRow(QStringLiteral("Odległość między &wierszami"), spacing_);
    form->addRow(QStringLiteral("&Jednostki"), units_);
    form->addRow(QStringLiteral("Margines &lewy"), leftMargin_);
    form->addRow(QStringLiteral("Margines praw&y"), rightMargin_);
    form->addRow(QStringLiteral("Margines &górny"), topMargin_);
    form->addRow(QStringLiteral("Margines &dolny"), bottomMargin_);
    auto* checks = new QGridLayout;
    checks->addWidget(leftBorder_, 0, 0);
    checks->addWidget(rightBorder_, 0, 1);
    checks->addWidget(topBorder_, 1, 0);
    checks->addWidget(bottomBorder_, 1, 1);
    checks->addWidget(wordWrap_, 2, 0);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addStretch();
    return page;
}

// Builds the header or the footer tab and fills fields with its controls. Object names come from
// prefix, so "Header" gives "HeaderPage" and "HeaderFontSize"; the font box's name does not follow
// that pattern and is passed in. The controls must have page as their parent, because Collect
// finds the tab to show through it.
QWidget* TPrintOptions::MakeLinePage(FontFields& fields, const char* prefix,
                                     const QString& fontCaption, const QString& textCaption,
                                     const char* fontBoxName) {
    const std::string name(prefix);
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromStdString(name + "Page"));
    fields.font = FontBox(page, fontBoxName);
    fields.size = SizeBox(page, (name + "FontSize").c_str());
    fields.italic = Check(page, QStringLiteral("&Kursywa"), (name + "Italic").c_str());
    fields.bold = Check(page, QStringLiteral("Pogru&bienie"), (name + "Bold").c_str());
    fields.underline = Check(page, QStringLiteral("Podkreśl&enie"), (name + "Underline").c_str());
    fields.text = Edit(page, (name + "Text").c_str());

    auto* form = new QFormLayout;
    form->addRow(fontCaption, fields.font);
    form->addRow(QStringLiteral("&Rozmiar czcionki"), fields.size);
    auto* styles = new QHBoxLayout;
    styles->addWidget(fields.italic);
    styles->addWidget(fields.bold);
    styles->addWidget(fields.underline);
    styles->addStretch();
    form->addRow(QString(), styles);
    form->addRow(textCaption, fields.text);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

void TPrintOptions::Show(const PrintSettings& s) {
    // Kept for Collect, which starts from it: values with no control, such as tabWidth, and names
    // of fonts that could not be selected are taken from here.
    shown_ = s;
    auto showFont = [](const FontFields& fields, const PrintFontSettings& font) {
        SelectFamily(fields.font, font.name);
        // Sets the edit text, so a size that is not in the list, such as 13, still shows.
        fields.size->setCurrentText(QString::number(font.size));
        if (fields.italic) {
            fields.italic->setChecked(font.italic);
            fields.bold->setChecked(font.bold);
            fields.underline->setChecked(font.underline);
        }
    };
    showFont(text_, s.text);
    spacing_->setCurrentIndex(static_cast<int>(s.spacing));
    units_->setCurrentIndex(static_cast<int>(s.unit));
    leftMargin_->setText(FromWin1250(s.leftMargin));
    rightMargin_->setText(FromWin1250(s.rightMargin));
    topMargin_->setText(FromWin1250(s.topMargin));
    bottomMargin_->setText(FromWin1250(s.bottomMargin));
    leftBorder_->setChecked(s.leftBorder);
    rightBorder_->setChecked(s.rightBorder);
    topBorder_->setChecked(s.topBorder);
    bottomBorder_->setChecked(s.bottomBorder);
    wordWrap_->setChecked(s.wordWrap);
    showFont(header_, s.header);
    header_.text->setText(FromWin1250(s.headerText));
    showFont(footer_, s.footer);
    footer_.text->setText(FromWin1250(s.footerText));
}

// Reads the controls into s; false after the first wrong entry, which is reported and selected. s
// may then be half filled, since sizes and margin texts are written straight into it, so the
// caller must discard it.
bool TPrintOptions::Collect(PrintSettings& s) {
    s = shown_;
    auto wrong = [this](QWidget* field, const QString& message) {
        // Brings the field's tab forward first, as the field may be on a hidden one; this works
        // because the fields have their tab page as direct parent.
        pages_->setCurrentWidget(field->parentWidget());
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
            box->lineEdit()->selectAll();
        Messages().ShowMessage(message.toStdString(), MessageKind::Error);
        return false;
    };
    const struct {
        FontFields& fields;
        PrintFontSettings& font;
        const char* caption;
    } fonts[] = {{text_, s.text, "Rozmiar czcionki wydruku"},
                 {header_, s.header, "Rozmiar czcionki nagłówka"},
                 {footer_, s.footer, "Rozmiar czcionki stopki"}};
    for (const auto& f : fonts)
        if (!ParseFontSize(f.fields.size->currentText().toStdString(), f.font.size))
            return wrong(f.fields.size, QStringLiteral("%1 musi być liczbą całkowitą od %2 do %3.")
                                            .arg(QString::fromUtf8(f.caption))
                                            .arg(kMinPrintFontSize)
                                            .arg(kMaxPrintFontSize));
    const struct {
        QLineEdit* edit;
        std::string& value;
        const char* caption;
    } margins[] = {{leftMargin_, s.leftMargin, "Margines lewy"},
                   {rightMargin_, s.rightMargin, "Margines prawy"},
                   {topMargin_, s.topMargin, "Margines górny"},
                   {bottomMargin_, s.bottomMargin, "Margines dolny"}};
    for (const auto& m : margins) {
        double value = 0;
        // The text is what gets stored, trimmed but otherwise as typed, so "12,5" keeps its comma.
        // The parsed number serves only as a check here; TPagePrinter::Layout parses the text
        // again.
        m.value = ToWin1250WithQuestionMarks(m.edit->text().trimmed());
        if (!ParseMargin(m.value, value))
            return wrong(m.edit, QStringLiteral("%1 musi być liczbą nieujemną, np. 25 lub 12,5.")
                                     .arg(QString::fromUtf8(m.caption)));
    }

    for (const auto& f : fonts) {
        f.font.name = ChosenFamily(f.fields.font, f.font.name);
        if (f.fields.italic) {
            f.font.italic = f.fields.italic->isChecked();
            f.font.bold = f.fields.bold->isChecked();
            f.font.underline = f.fields.underline->isChecked();
        }
    }
    // An index of -1, with nothing selected, becomes 0, so Single or Millimetres, rather than a
    // value outside the enum.
    s.spacing = static_cast<LineSpacing>(std::max(spacing_->currentIndex(), 0));
    s.unit = static_cast<MeasureUnit>(std::max(units_->currentIndex(), 0));
    s.leftBorder = leftBorder_->isChecked();
    s.rightBorder = rightBorder_->isChecked();
    s.topBorder = topBorder_->isChecked();
    s.bottomBorder = bottomBorder_->isChecked();
    s.wordWrap = wordWrap_->isChecked();
    // "?" for characters the system's text lacks: "&#N;" would read as header codes.
    s.headerText = ToWin1250WithQuestionMarks(header_.text->text());
    s.footerText = ToWin1250WithQuestionMarks(footer_.text->text());
    return true;
}

void TPrintOptions::OKClick() {
    PrintSettings settings;
    if (!Collect(settings)) return;
    SettingsKey* key = Settings();
    // accept is reached only after a successful write, so on failure the dialog stays open with
    // the entries in place and the user can try again.
    if (!key || !WritePrintSettings(*key, settings)) {
        Messages().ShowMessage("Nie można zapisać ustawień wydruku.", MessageKind::Error);
        return;
    }
    accept();
}

void TPrintOptions::HelpClick() {
    // Without a callback the Help button does nothing.
    if (showHelp) showHelp(QStringLiteral("document_print"));
}
