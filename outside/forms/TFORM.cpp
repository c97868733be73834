/*
 * Edits the attributes of a form tag: Fill loads them from an existing tag, and Result builds a
 * new start and end tag from the fields. The constructor reads the document once, to offer the
 * names of its frames as targets. Text is Windows-1250 in the tags and QString in the widgets, so
 * it is converted on each way in and out. Result uses the five fields alone; other attributes of
 * the tag given to Fill do not appear in it.
 */
#include "TFORM.h"

#include "FileDialogs.h"
#include "common/LinkText.h"

#include "common/HTMLEdit.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "platform/DialogButtons.h"
#include "platform/Encoding.h"
#include "tagdialogs/DocumentText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The blank first entry is the one selected, so an attribute the user never touches stays empty
// and AddAttribute leaves it out.
QComboBox* EditableList(QWidget* parent, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItem(QString());
    box->addItems(items);
    box->setCurrentIndex(0);
    return box;
}

// Adds the attribute with a leading space, so calls can simply follow one another: " send.php "
// for action appends action="send.php". A value that is blank after trimming adds nothing.
void AddAttribute(std::string& tag, const char* name, const QString& value) {
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty()) tag += std::string(" ") + name + "=\"" + ToWin1250(trimmed) + "\"";
}

}  // namespace

// Collects the frame names a link or form can aim at, each once and spelled as in the document;
// frames without a name are passed over.
std::vector<std::string> FrameNames(const DialogDocument& document) {
    std::vector<std::string> names;
    for (const std::string& tag : document.Tags({"<frame", "<iframe"})) {
        // Not closed: no ">" follows, so no later tag is closed either.
        if (tag.empty()) break;
        const std::string lower = LowerCase(tag);
        // Takes the letters after the opening bracket as the tag name. In a frame tag followed by
        // a space, nameEnd stops at 6 and substr(1, 5) is "frame"; a frameset gives "frameset" and
        // is skipped. The lower-case copy serves this test only.
        std::size_t nameEnd = 1;
        while (nameEnd < lower.size() && lower[nameEnd] >= 'a' && lower[nameEnd] <= 'z') ++nameEnd;
        const std::string tagName = lower.substr(1, nameEnd - 1);
        if (tagName != "frame" && tagName != "iframe") continue;  // <frameset>
        const std::string name = GetAttribute(tag, "name");
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

// The wrapped text has to last only for the constructor call, since the other constructor reads
// the document there and stores no reference to it.
TFORM::TFORM(const std::string& documentFileName, const std::string& document, QWidget* parent)
    : TFORM(documentFileName, DocumentText(document), parent) {}

TFORM::TFORM(const std::string& documentFileName, const DialogDocument& document, QWidget* parent)
    : QDialog(parent),
      documentFileName_(documentFileName),
      action_(new QLineEdit(this)),
      actionBrowse_(new QToolButton(this)),
      method_(new QComboBox(this)),
      enctype_(EditableList(this,
                            {QStringLiteral("application/x-www-form-urlencoded"),
                             QStringLiteral("multipart/form-data"), QStringLiteral("text/plain")})),
      target_(nullptr),
      name_(new QLineEdit(this)),
      ok_(nullptr),
      cancel_(nullptr) {
    setObjectName(QStringLiteral("FORM"));
    setWindowTitle(QStringLiteral("Formularz"));
    QStringList targets = {QStringLiteral("_blank"), QStringLiteral("_parent"),
                           QStringLiteral("_self"), QStringLiteral("_top")};
    for (const std::string& frame : FrameNames(document)) targets << FromWin1250(frame);
    // Built here and not in the initializer list because its entries include the frame names
    // gathered just above.
    target_ = EditableList(this, targets);

    action_->setObjectName(QStringLiteral("Action"));
    actionBrowse_->setObjectName(QStringLiteral("ActionBrowse"));
    method_->setObjectName(QStringLiteral("Method"));
    enctype_->setObjectName(QStringLiteral("Enctype"));
    target_->setObjectName(QStringLiteral("Target"));
    name_->setObjectName(QStringLiteral("FormName"));

    actionBrowse_->setText(QStringLiteral("..."));
    actionBrowse_->setToolTip(QStringLiteral("Wskaż plik, który przyjmie dane formularza"));
    method_->addItems({QStringLiteral("GET"), QStringLiteral("POST")});
    enctype_->setToolTip(QStringLiteral("Sposób kodowania danych wysyłanych metodą POST"));
    target_->setToolTip(QStringLiteral("Okno lub ramka, w której pojawi się odpowiedź"));

    const DialogButtons buttons = MakeOkCancelButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(action_);
    actionRow->addWidget(actionBrowse_);
    auto* fields = new QFormLayout;
    // Alt letters apart from "&Anuluj"; the action's label names its field, not the row.
    auto* actionLabel = new QLabel(QStringLiteral("A&kcja (ACTION):"), this);
    actionLabel->setBuddy(action_);
    fields->addRow(actionLabel, actionRow);
    fields->addRow(QStringLiteral("&Metoda (METHOD):"), method_);
    fields->addRow(QStringLiteral("Ko&dowanie (ENCTYPE):"), enctype_);
    fields->addRow(QStringLiteral("&Cel (TARGET):"), target_);
    fields->addRow(QStringLiteral("&Nazwa (NAME):"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons.box);
    resize(440, sizeHint().height());

    connect(actionBrowse_, &QToolButton::clicked, this, &TFORM::ActionBrowseClick);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFORM::ActionBrowseClick() {
    const std::string chosen = ChooseFile(FileDialogKind::OpenDocument, this);
    // Cancelling gives "" and leaves the typed action as it was. Otherwise the path is turned into
    // a link with the help of the document's own file name.
    if (!chosen.empty()) action_->setText(FromWin1250(DocumentLink(chosen, documentFileName_)));
}

// Meant for a freshly built dialog, as it may rename or add entries in the method list. A tag
// without a method leaves GET selected, and Result then writes it.
void TFORM::Fill(const std::string& tag) {
    action_->setText(FromWin1250(AttributeValueOf(tag, "action")));
    const QString method = FromWin1250(AttributeValueOf(tag, "method"));
    // MatchFixedString ignores case, so "post" finds the entry "POST" at index 1, which is then
    // renamed to "post" for Result to write.
    const int known = method_->findText(method, Qt::MatchFixedString);
    if (known >= 0) {
        method_->setCurrentIndex(known);
        // "post" is not "POST": a value written otherwise is kept as written.
        if (method_->itemText(known) != method) method_->setItemText(known, method);
    } else if (!method.isEmpty()) {
        // This list is not editable, so an unknown method needs an entry of its own to be shown
        // and kept.
        method_->addItem(method);
        method_->setCurrentIndex(method_->count() - 1);
    }
    // setEditText takes values missing from the list too, and currentText in Result returns
    // whatever stands in the edit field.
    enctype_->setEditText(FromWin1250(AttributeValueOf(tag, "enctype")));
    target_->setEditText(FromWin1250(AttributeValueOf(tag, "target")));
    name_->setText(FromWin1250(AttributeValueOf(tag, "name")));
}

// The method list has no blank entry, so an untouched dialog still yields method="GET" as its one
// attribute.
THtmlTagData TFORM::Result() const {
    THtmlTagData result;
    std::string tag = "<form";
    AddAttribute(tag, "action", action_->text());
    AddAttribute(tag, "method", method_->currentText());
    AddAttribute(tag, "enctype", enctype_->currentText());
    AddAttribute(tag, "target", target_->currentText());
    AddAttribute(tag, "name", name_->text());
    result.StartTag = tag + ">";
    result.EndTag = "</form>";
    return result;
}
