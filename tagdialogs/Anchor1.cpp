/*
 * Builds the start and end tags of an HTML link from a dialog, and splits an existing tag back
 * into the same fields. One table of rows drives both directions: writing and reading the tag
 * text, and moving values between the dialog's widgets and AnchorFields. The usual path fills the
 * widgets from the caller's values, runs the dialog, and on acceptance collects the fields and
 * joins them with the ending from the attribute pages. Link and label are separate fields but
 * share the one href attribute, so they go through a rule of their own.
 */
#include "tagdialogs/Anchor1.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "files.h"
#include "platform/HostApplication.h"
#include "tagdialogs/DescriptorWidgets.h"
#include "tagdialogs/DialogFields.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

const QStringList kTargets = {QStringLiteral("_top"), QStringLiteral("_blank"),
                              QStringLiteral("_parent"), QStringLiteral("_self")};

}  // namespace

namespace {

// The tests look at the raw label, not at its encoded fragment. Link "page.html" with label "part"
// gives "page.html#part", the label alone gives "#part", the link alone is written without a mark,
// and with both empty the result is empty, so no href is produced.
std::string WrittenHref(const AnchorFields& fields) {
    const std::string fragment = FragmentLinkText(fields.label);
    if (!fields.link.empty() && fields.label.empty()) return WrittenAttribute("href", fields.link);
    if (!fields.link.empty()) return WrittenAttribute("href", fields.link + "#" + fragment);
    if (!fields.label.empty()) return WrittenAttribute("href", "#" + fragment);
    return {};
}

// Splits at the first '#': "page.html#part" gives link "page.html" and label "part", and "#part"
// leaves the link empty. Without a mark, find returns npos, so substr takes the whole value as the
// link and the label keeps what it had.
void ReadHref(const std::string& tag, AnchorFields& fields) {
    const std::string href = AttributeValueOf(tag, "href");
    const std::size_t mark = href.find('#');
    fields.link = href.substr(0, mark);
    if (mark != std::string::npos) fields.label = FragmentFromLinkText(href.substr(mark + 1));
}

const TagRule<AnchorFields> kHref = {WrittenHref, ReadHref};

}  // namespace

const TagRows<AnchorFields>& AnchorRows() {
    using F = AnchorFields;
    using K = TagFieldKind;
    // Link and Label have rows of their own beside the href rule because the dialog shows them as
    // two widgets. The names must match those the constructor gives its widgets; the download row
    // has no separate name, and its check box is called "download" like the attribute.
    static const TagRows<F> kRows = {
        RuleRow(kHref),
        MemberRow(&F::link, "Link"),
        MemberRow(&F::label, "Label"),
        AttributeRow(TagAttribute("target", K::Text).Named("Target"), &F::target),
        AttributeRow(TagAttribute("rel", K::Text).Named("Rel"), &F::rel),
        AttributeRow(TagAttribute("download", K::Flag), &F::download),
        AttributeRow(TagAttribute("hreflang", K::Text).Named("Hreflang"), &F::hreflang),
    };
    return kRows;
}

// Nothing here adds a space after "<a" or a closing bracket: the written rows must bring their own
// leading space, and the ending must close the start tag.
THtmlTagData AnchorTag(const AnchorFields& fields, const std::string& ending) {
    return {"<a" + WrittenTagRows(AnchorRows(), fields) + ending, "</a>"};
}

AnchorFields ReadAnchorFields(const std::string& tag) {
    return ReadTagRows(AnchorRows(), tag);
}

// The converted document lasts only until the delegated constructor returns, which is enough
// because it is read there for the label list and not kept.
TAnchor::TAnchor(const std::string& fileName, const std::string& document, QWidget* parent,
                 const AttributePages::Files& files)
    : TAnchor(fileName, DocumentText(document), parent, files) {}

TAnchor::TAnchor(const std::string& fileName, const DialogDocument& document, QWidget* parent,
                 const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Odnośnik"), "a", fileName, parent, files),
      fileName_(fileName) {
    setObjectName(QStringLiteral("TAnchor"));
    link_ = MakeComboField(definitionPage(), "Link", {});
    link_->setMinimumContentsLength(30);
    browse_ =
        MakeBrowseButton(definitionPage(), "LinkBrowse", QStringLiteral("Wskaż dokument HTML"));
    connect(browse_, &QToolButton::clicked, this, &TAnchor::SpeedButton1Click);

    label_ = MakeComboField(definitionPage(), "Label", {});
    SetFieldItems(label_, DocumentNameValues(document, "<a", false));
    target_ = MakeComboField(definitionPage(), "Target", kTargets);
    // The empty first entry lets the user go back to no rel value; the language list below starts
    // the same way.
    rel_ = MakeComboField(
        definitionPage(), "Rel",
        {QString(), QStringLiteral("noopener"), QStringLiteral("noreferrer"),
         QStringLiteral("nofollow"), QStringLiteral("external"), QStringLiteral("author"),
         QStringLiteral("license"), QStringLiteral("next"), QStringLiteral("prev")});
    rel_->setToolTip(QStringLiteral("Związek dokumentu z celem odnośnika (rel)"));
    download_ = MakeFlagBox(definitionPage(), "download",
                            QStringLiteral("&Pobierz plik zamiast go pokazać"));
    hreflang_ = MakeComboField(definitionPage(), "Hreflang",
                               {QString(), QStringLiteral("pl"), QStringLiteral("en"),
                                QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("uk")});
    hreflang_->setToolTip(
        QStringLiteral("Język dokumentu, do którego prowadzi odnośnik (hreflang)"));

    auto* form = new QFormLayout(definitionPage());
    AddFieldRow(form, QStringLiteral("&Odnośnik"), WithButton(definitionPage(), link_, browse_),
                link_);
    AddFieldRow(form, QStringLiteral("&Etykieta"), label_);
    AddFieldRow(form, QStringLiteral("&Target"), target_);
    AddFieldRow(form, QStringLiteral("&Związek (rel)"), rel_);
    AddFieldRow(form, QStringLiteral("Języ&k celu"), hreflang_);
    form->addRow(download_);
    // Each call continues from the widget the previous one ended with, so the chain must stay
    // unbroken when a field is added. It follows the rows of the form, where the language comes
    // before the download box although it is created after it.
    setTabOrder(link_, browse_);
    setTabOrder(browse_, label_);
    setTabOrder(label_, target_);
    setTabOrder(target_, rel_);
    setTabOrder(rel_, hreflang_);
    setTabOrder(hreflang_, download_);
    finishLayout();
    link_->setFocus();
}

void TAnchor::Fill(const AnchorFields& fields) {
    FillWidgets(*definitionPage(), AnchorRows(), fields);
}

AnchorFields TAnchor::Fields() const {
    return WidgetFields(*definitionPage(), AnchorRows());
}

THtmlTagData TAnchor::Result() const {
    return AnchorTag(Fields(), attributePages().TagEnding());
}

// A cancelled choice leaves the string empty, and the link field then keeps its text.
void TAnchor::SpeedButton1Click() {
    std::string chosen;
    ViewOpenDocument(&chosen, CurrentHost());
    if (!chosen.empty()) SetFieldText(link_, DocumentLink(chosen, fileName_));
}

extern "C" void ExecuteAnchorDialog(THtmlTagData* result, HostApplication* app,
                                    const std::string& fileName, const std::string& link,
                                    const std::string& target, const std::string& label,
                                    const DialogDocument& document) {
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        TAnchor dialog(fileName, document, app ? app->mainWindow : nullptr);
        // Values go in by position, in the member order of AnchorFields: link, target, label. The
        // remaining members keep their defaults, so rel and language start empty and download
        // unticked.
        dialog.Fill({RelativeLink(link, FolderOfFile(fileName)), target, label});
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}
