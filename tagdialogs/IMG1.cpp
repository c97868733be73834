/*
 * Runs the picture dialog and writes an IMG tag, wrapped in a link when an address is given.
 * IMGRows describes the attributes once for writing, reading and the widgets, while IMGTag adds
 * the enclosing A. Fill loads a record into the window, accept settles the map reference and the
 * missing alternative text, and Result builds the tag from what the widgets then hold. The answer
 * about a decorative picture has no widget: it lives in emptyAlt_ and travels through Fill and
 * Fields. The browse buttons fill the source, its measured size and the link address.
 */
#include "tagdialogs/IMG1.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/MessageBoxes.h"
#include "common/TagAttributes.h"
#include "files.h"
#include "platform/HostApplication.h"
#include "platform/IntegerField.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/DescriptorWidgets.h"
#include "tagdialogs/DialogFields.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QStringList kAligns = {QStringLiteral("Top"),       QStringLiteral("Middle"),
                             QStringLiteral("Bottom"),    QStringLiteral("Left"),
                             QStringLiteral("Center"),    QStringLiteral("Right"),
                             QStringLiteral("TextTop"),   QStringLiteral("BaseLine"),
                             QStringLiteral("AbsMiddle"), QStringLiteral("AbsBottom")};
const QStringList kTargets = {QStringLiteral("_top"), QStringLiteral("_blank"),
                              QStringLiteral("_parent"), QStringLiteral("_self")};

// "menu" becomes "#menu", while "#menu" and an empty text stay as they are. Applying it twice is
// harmless, which matters because accept applies it to the field and the row's rule applies it
// again on writing.
std::string WithMapMark(const std::string& usemap) {
    return usemap.empty() || usemap[0] == '#' ? usemap : "#" + usemap;
}

// The map reference gets its "#".
const TagValueRule kMapReference = {
    [](const std::string& attribute, const std::string& value) {
        return OptionalAttribute(attribute, WithMapMark(value));
    },
    AttributeValueOf};

// ALT="" only for a picture that is decoration: an empty text otherwise writes no ALT.
const TagRule<IMGFields> kEmptyAlt = {
    [](const IMGFields& fields) {
        // Both conditions are needed. The flag can still be set from earlier when the user has
        // since typed a text; the ALT row then writes that text, and a second ALT must not follow
        // it.
        return fields.emptyAlt && fields.alt.empty() ? std::string(" ALT=\"\"") : std::string();
    },
    [](const std::string& tag, IMGFields& fields) {
        // A tag without ALT must not count as decoration, so the attribute has to be present and
        // its value empty.
        fields.emptyAlt = HasTagAttribute(tag, "alt") && AttributeValueOf(tag, "alt").empty();
    }};

// Puts the label in one column and the cell in the next, over span columns. Pass a buddy when the
// cell is only a container, such as a field with its browse button: the label's shortcut should
// lead to the field itself.
void AddCell(QGridLayout* grid, int row, int column, const QString& label, QWidget* cell,
             QWidget* buddy = nullptr, int span = 1) {
    auto* text = new QLabel(label);
    text->setBuddy(buddy ? buddy : cell);
    grid->addWidget(text, row, column);
    grid->addWidget(cell, row, column + 1, 1, span);
}

}  // namespace

const TagRows<IMGFields>& IMGRows() {
    using F = IMGFields;
    using K = TagFieldKind;
    // The link and target are plain member rows because they belong to the A tag, which IMGTag
    // writes itself. The empty-ALT rule stands apart from the ALT row because it depends on two
    // fields, the text and the flag.
    static const TagRows<F> kRows = {
        AttributeRow(TagAttribute("SRC", K::File), &F::src),
        AttributeRow(TagAttribute("ALT", K::Text), &F::alt),
        AttributeRow(TagAttribute("WIDTH", K::Number), &F::width),
        AttributeRow(TagAttribute("HEIGHT", K::Number), &F::height),
        AttributeRow(TagAttribute("VSPACE", K::Number), &F::vspace),
        AttributeRow(TagAttribute("HSPACE", K::Number), &F::hspace),
        AttributeRow(TagAttribute("ALIGN", K::Choice).Named("Align"), &F::align),
        AttributeRow(TagAttribute("BORDER", K::Number), &F::border, &tag_value_rule::kAsNumber),
        AttributeRow(TagAttribute("USEMAP", K::Text), &F::usemap, &kMapReference),
        AttributeRow(TagAttribute("ISMAP", K::Flag), &F::ismap),
        RuleRow(kEmptyAlt),
        MemberRow(&F::emptyAlt, ""),  // asked on OK, no field of its own
        AttributeRow(TagAttribute("SRCSET", K::Text), &F::srcset),
        AttributeRow(TagAttribute("SIZES", K::Text), &F::sizes),
        AttributeRow(TagAttribute("LOADING", K::Choice), &F::loading),
        AttributeRow(TagAttribute("DECODING", K::Choice), &F::decoding),
        MemberRow(&F::link, "Link"),
        MemberRow(&F::target, "Target"),
    };
    return kRows;
}

IMGFields ReadIMGFields(const std::string& tag) {
    return ReadTagRows(IMGRows(), tag);
}

std::string IMGTag(const IMGFields& fields, const std::string& ending) {
    std::string tag;
    // A target without a link is dropped, since there is no A tag to carry it.
    if (!fields.link.empty())
        tag = "<A" + WrittenAttribute("HREF", fields.link) +
              OptionalAttribute("TARGET", fields.target) + ">";
    // Appends to what is there, so the opening A is kept. The ending must bring the closing ">" of
    // the IMG tag.
    tag += "<IMG" + WrittenTagRows(IMGRows(), fields) + ending;
    // The same test as for the opening tag, so the A is closed exactly when it was opened.
    if (!fields.link.empty()) tag += "</A>";
    return tag;
}

TIMG::TIMG(const std::string& fileName, const std::string& document, QWidget* parent,
           const AttributePages::Files& files)
    : TIMG(fileName, DocumentText(document), parent, files) {}

// The document is needed already here, to offer its map names. It is not stored by this
// constructor; callers hand it to the window with setDocument as well.
TIMG::TIMG(const std::string& fileName, const DialogDocument& document, QWidget* parent,
           const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Rysunek"), "img", fileName, parent, files),
      fileName_(fileName) {
    setObjectName(QStringLiteral("TIMG"));
    QWidget* page = definitionPage();
    // The names passed here are those of the rows in IMGRows, through which Fill and Fields match
    // widgets and values. Renaming one side alone would cut the field off from its attribute.
    src_ = MakeTextField(page, "SRC");
    src_->setMinimumWidth(260);
    srcBrowse_ = MakeBrowseButton(page, "SrcBrowse", QStringLiteral("Wskaż rysunek"));
    alt_ = MakeTextField(page, "ALT");
    width_ = MakeIntegerField(page, "WIDTH");
    height_ = MakeIntegerField(page, "HEIGHT");
    hspace_ = MakeIntegerField(page, "HSPACE", false, "Odległość od tekstu w poziomie");
    vspace_ = MakeIntegerField(page, "VSPACE", false, "Odległość od tekstu w pionie");
    align_ = MakeComboField(page, "Align", kAligns, false);
    border_ = MakeIntegerField(page, "BORDER", false, "Grubość ramki");
    usemap_ = MakeComboField(page, "USEMAP", {});
    SetFieldItems(usemap_, DocumentNameValues(document, "<map", true));
    ismap_ = new QCheckBox(QStringLiteral("&ISMAP"), page);
    ismap_->setObjectName(QStringLiteral("ISMAP"));
    srcset_ = MakeTextField(page, "SRCSET");
    srcset_->setToolTip(QStringLiteral("Inne wielkości rysunku, np. logo-2x.png 2x"));
    sizes_ = MakeTextField(page, "SIZES");
    sizes_->setToolTip(
        QStringLiteral("Szerokość rysunku na stronie, np. (max-width: 600px) 100vw, 50vw"));
    // The empty first entry lets the user leave the choice open; the decoding list starts the same
    // way.
    loading_ = MakeComboField(page, "LOADING",
                              {QString(), QStringLiteral("lazy"), QStringLiteral("eager")}, false);
    loading_->setToolTip(QStringLiteral("lazy: wczytaj dopiero, gdy rysunek zbliży się do okna"));
    decoding_ = MakeComboField(
        page, "DECODING",
        {QString(), QStringLiteral("async"), QStringLiteral("sync"), QStringLiteral("auto")},
        false);
    link_ = MakeComboField(page, "Link", {});
    linkBrowse_ = MakeBrowseButton(page, "LinkBrowse", QStringLiteral("Wskaż dokument HTML"));
    target_ = MakeComboField(page, "Target", kTargets, false);
    connect(srcBrowse_, &QToolButton::clicked, this, &TIMG::SpeedButton1Click);
    connect(linkBrowse_, &QToolButton::clicked, this, &TIMG::SpeedButton2Click);

    auto* grid = new QGridLayout(page);
    // The grid has two pairs of label and field, in columns 0-1 and 2-3. A span of 3 lets a wide
    // field take columns 1 to 3.
    AddCell(grid, 0, 0, QStringLiteral("&Rysunek"), WithButton(page, src_, srcBrowse_), src_, 3);
    AddCell(grid, 1, 0, QStringLiteral("T&ekst zastępczy"), alt_, nullptr, 3);
    AddCell(grid, 2, 0, QStringLiteral("S&zerokość"), width_);
    AddCell(grid, 2, 2, QStringLiteral("&Wysokość"), height_);
    AddCell(grid, 3, 0, QStringLiteral("&HSPACE"), hspace_);
    AddCell(grid, 3, 2, QStringLiteral("&VSPACE"), vspace_);
    AddCell(grid, 4, 0, QStringLiteral("&Położenie"), align_);
    AddCell(grid, 4, 2, QStringLiteral("&BORDER"), border_);
    AddCell(grid, 5, 0, QStringLiteral("&Użyj mapy"), usemap_);
    grid->addWidget(ismap_, 5, 2, 1, 2);
    AddCell(grid, 6, 0, QStringLiteral("Inne wielkoś&ci"), srcset_, nullptr, 3);
    AddCell(grid, 7, 0, QStringLiteral("&Miejsce na stronie"), sizes_, nullptr, 3);
    AddCell(grid, 8, 0, QStringLiteral("Wczytywa&nie"), loading_);
    AddCell(grid, 8, 2, QStringLiteral("De&kodowanie"), decoding_);
    AddCell(grid, 9, 0, QStringLiteral("Jako &odnośnik"), WithButton(page, link_, linkBrowse_),
            link_, 3);
    AddCell(grid, 10, 0, QStringLiteral("&Target"), target_);
    grid->setHorizontalSpacing(10);
    // Only the two field columns share the extra width; the labels keep theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The browse buttons stand right after their fields here, so the keyboard follows the page. A
    // new field needs its place in this list too.
    QWidget* order[] = {src_,    srcBrowse_, alt_,      width_,  height_,     hspace_,
                        vspace_, align_,     border_,   usemap_, ismap_,      srcset_,
                        sizes_,  loading_,   decoding_, link_,   linkBrowse_, target_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    finishLayout();
    src_->setFocus();
}

void TIMG::Fill(const IMGFields& fields) {
    FillWidgets(*definitionPage(), IMGRows(), fields);
    // The flag's row has an empty name and no widget, so the value is kept in the window until
    // Fields puts it back.
    emptyAlt_ = fields.emptyAlt;
}

IMGFields TIMG::Fields() const {
    IMGFields fields = WidgetFields(*definitionPage(), IMGRows());
    // Must come after WidgetFields, whose returned record would otherwise replace the flag.
    fields.emptyAlt = emptyAlt_;
    return fields;
}

THtmlTagData TIMG::Result() const {
    // A link's closing tag is already part of the first text, so the second one stays empty.
    return {writtenForDocument(IMGTag(Fields(), attributePages().TagEnding())), std::string()};
}

void TIMG::accept() {
    // The map reference gets its "#" in the field too, so the user sees what is written.
    SetFieldText(usemap_, WithMapMark(FieldText(usemap_)));
    // HTML5 requires the text; an empty one is right only for a picture that is decoration.
    if (documentKind() == DocumentKind::Html5 && FieldText(alt_).empty() && !emptyAlt_) {
        // Asked only for HTML5 with an empty text and no earlier yes. Any answer other than yes
        // keeps the window open and puts the cursor in the text field.
        if (AskYesNo("Rysunek nie ma tekstu zastępczego (ALT), a HTML5 go wymaga: opisuje "
                     "rysunek tym, którzy go nie widzą. Czy rysunek jest tylko ozdobą i ma mieć "
                     "pusty tekst zastępczy?") != kAnswerYes) {
            alt_->setFocus();
            return;
        }
        // Remembered so that the tag gets its empty ALT and a further OK does not ask again.
        emptyAlt_ = true;
    }
    // Comes last because it closes the window with success; the early return above leaves the
    // window open by not reaching it.
    TagDialogWindow::accept();
}

void TIMG::SpeedButton1Click() {
    std::string chosen;
    OpenGraphicsDialog(&chosen, CurrentHost());
    // Nothing chosen leaves the source and the size as they were.
    if (chosen.empty()) return;
    // The file may end up in another place than the one chosen, so the link and the measuring
    // below both use the returned path.
    const std::string placed = PlaceChosenFile(chosen, fileName_);
    SetFieldText(src_, DocumentLink(placed, fileName_));
    // Measured where the file now is: after a move the chosen one is gone.
    int width = 0, height = 0;
    GetGraphDimensions(&width, &height, placed);
    // Both sides must be known. If the picture cannot be measured, the zeros stay and the fields
    // keep what they held, so one new side is never paired with an old one.
    if (width > 0 && height > 0) {
        width_->setWritten(std::to_string(width));
        height_->setWritten(std::to_string(height));
    }
}

void TIMG::SpeedButton2Click() {
    std::string chosen;
    ViewOpenDocument(&chosen, CurrentHost());
    // Unlike a picture, the chosen page is not passed through PlaceChosenFile: the link points to
    // where it already is.
    if (!chosen.empty()) SetFieldText(link_, DocumentLink(chosen, fileName_));
}

extern "C" void ExecuteIMGDialog(THtmlTagData* result, HostApplication* app,
                                 const std::string& fileName, const std::string& imageFile,
                                 const std::string& linkAddress, const std::string& linkTarget,
                                 const DialogDocument& document) {
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        TIMG dialog(fileName, document, app ? app->mainWindow : nullptr);
        // Set before the kind of document is asked for below, since the default spacing depends on
        // it.
        dialog.setDocument(document);
        IMGFields fields;
        // The address is made relative to the folder of the edited page.
        fields.src = RelativeLink(imageFile, FolderOfFile(fileName));
        // HTML 4.01 pages get the spacing written out; on HTML5 no margin is the default.
        if (dialog.documentKind() != DocumentKind::Html5) {
            fields.hspace = "0";
            fields.vspace = "0";
        }
        fields.link = linkAddress;
        fields.target = linkTarget;
        // Comes after the whole record is ready, because Fill passes all the fields to the window
        // at once.
        dialog.Fill(fields);
        // Only OK hands over a tag; after a cancel, out is left untouched.
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}
