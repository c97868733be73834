/*
 * Edits a file of tag definitions through three dependent lists: tags, the parameters of the
 * chosen tag, and the proposed values of the chosen parameter. Choosing an entry refills the lists
 * below it, so a change of tag runs through FillParameterList to FillValueList. The file is read
 * as a chain: the first record gives the position of the next, and a negative position ends the
 * walk. Edits go straight to the file, and after an addition or a deletion the list concerned is
 * read back, so it shows what the file holds and not what was asked for.
 */
#include "settings/TagDefinitionsPage.h"

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "platform/Encoding.h"
#include "settings/TagListDelegate.h"

#include "settings/RestoreDefaults.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int kNameRole = Qt::UserRole;  // the name as the file holds it

// The position in this array is the kind number stored in the file: ShowParameter uses the stored
// number as the row, and a chosen row is stored as the number. "Rysunek", for example, is kind 1.
// Reordering the names would change the meaning of existing definitions.
const char* const kKindNames[] = {"Odnośnik", "Rysunek",     "Multimedia", "JavaScript", "Styl",
                                  "Kolor",    "Przełącznik", "Inny",       "Czcionka"};

// Each row holds the name twice: converted for display, and as raw bytes that serve as the key for
// reading and writing the file.
void AddRow(QListWidget* list, const std::string& name) {
    auto* item = new QListWidgetItem(FromWin1250(name), list);
    item->setData(kNameRole, QByteArray::fromStdString(name));
}

QListWidget* NewList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without this a focused button in a dialog would take Enter; now Enter goes to the dialog's
    // default button.
    button->setAutoDefault(false);
    return button;
}

QToolButton* NewGlyphButton(const char* name, const QString& glyph, const QString& hint,
                            QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(glyph);
    button->setToolTip(hint);
    // A lone sign says little to a screen reader, so the hint is also its spoken name.
    button->setAccessibleName(hint);
    button->setFixedSize(24, 24);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Names the user typed, as file text.
std::string Typed(const std::string& utf8) {
    return ToWin1250WithQuestionMarks(QString::fromStdString(utf8));
}

}  // namespace

// Only builds and connects the widgets. The lists stay empty until FillTagList is called, which
// TSetup does when the dialog is shown.
TagDefinitionsPage::TagDefinitionsPage(const std::string& definitionsFile, QWidget* parent)
    : QWidget(parent), file_(definitionsFile) {
    setObjectName(QStringLiteral("VadeVeVaruz"));

    tags_ = NewList("VadeVeVaruz_Tags_list", this);
    tags_->setItemDelegate(new TagListDelegate(tags_));
    tags_->setUniformItemSizes(true);
    auto* tagsAdd = NewButton("VadeVeVaruz_Tags_Add", QStringLiteral("Dodaj zna&cznik..."), this);
    tagsDel_ = NewButton("VadeVeVaruz_Tags_Del", QStringLiteral("Usuń znacz&nik"), this);

    parameters_ = NewList("VadeVeVaruz_Parameters_list", this);
    parametersAdd_ =
        NewButton("VadeVeVaruz_Parameters_add", QStringLiteral("Dodaj para&metr..."), this);
    parametersDel_ =
        NewButton("VadeVeVaruz_Parameters_del", QStringLiteral("Usuń pa&rametr"), this);

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("VadeVeVaruz_Parameters_type"));
    for (const char* kind : kKindNames) kind_->addItem(QString::fromUtf8(kind));
    kind_->setCurrentIndex(-1);  // no parameter chosen yet: no kind to show
    info_ = new QLineEdit(this);
    info_->setObjectName(QStringLiteral("VadeVeVaruz_Parameters_info"));
    info_->setMaxLength(255);

    values_ = NewList("VadeVeVaruz_Parameters_values", this);
    valuesAdd_ = NewGlyphButton("VadeVeVaruz_Parameters_values_add", QStringLiteral("+"),
                                QStringLiteral("Dodaj wartość"), this);
    valuesDel_ = NewGlyphButton("VadeVeVaruz_Parameters_values_del", QStringLiteral("−"),
                                QStringLiteral("Usuń wartość"), this);

    auto* tagColumn = new QVBoxLayout;
    tagColumn->addWidget(BuddyLabel(QStringLiteral("Zdefiniowane &znaczniki"), tags_, this));
    tagColumn->addWidget(tags_, 1);
    tagColumn->addWidget(tagsAdd);
    tagColumn->addWidget(tagsDel_);
    // No clearing is needed before the reload, since FillTagList replaces the rows itself.
    auto* restore = NewRestoreDefaultsButton(
        file_, QStringLiteral("domyślne definicje znaczników"), [this] { FillTagList(); }, this);
    tagColumn->addWidget(restore);

    auto* parameterColumn = new QVBoxLayout;
    parameterColumn->addWidget(
        BuddyLabel(QStringLiteral("Zdefiniowane &parametry"), parameters_, this));
    parameterColumn->addWidget(parameters_, 1);
    parameterColumn->addWidget(parametersAdd_);
    parameterColumn->addWidget(parametersDel_);

    auto* valueButtons = new QVBoxLayout;
    valueButtons->addWidget(valuesAdd_);
    valueButtons->addWidget(valuesDel_);
    valueButtons->addStretch();
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(values_, 1);
    valueRow->addLayout(valueButtons);

    auto* detailColumn = new QVBoxLayout;
    detailColumn->addWidget(BuddyLabel(QStringLiteral("&Typ parametru"), kind_, this));
    detailColumn->addWidget(kind_);
    detailColumn->addWidget(BuddyLabel(QStringLiteral("Op&is "), info_, this));
    detailColumn->addWidget(info_);
    detailColumn->addWidget(BuddyLabel(QStringLiteral("Proponowane &wartości"), values_, this));
    detailColumn->addLayout(valueRow, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tagColumn, 4);
    layout->addLayout(parameterColumn, 4);
    layout->addLayout(detailColumn, 5);

    QWidget* order[] = {tags_, tagsAdd, tagsDel_, restore, parameters_, parametersAdd_,
                        parametersDel_, kind_, info_, values_, valuesAdd_, valuesDel_};
    // Links each widget to the one before it, so the array alone sets the tab order: 12 entries
    // give 11 links.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(tags_, &QListWidget::itemClicked, this,
            &TagDefinitionsPage::VadeVeVaruz_Tags_listClick);
    connect(tagsAdd, &QPushButton::clicked, this, &TagDefinitionsPage::VadeVeVaruz_Tags_AddClick);
    connect(tagsDel_, &QPushButton::clicked, this, &TagDefinitionsPage::VadeVeVaruz_Tags_DelClick);
    connect(parameters_, &QListWidget::itemClicked, this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_listClick);
    connect(parametersAdd_, &QPushButton::clicked, this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_addClick);
    connect(parametersDel_, &QPushButton::clicked, this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_delClick);
    // Only the user's choice counts as a change of kind; showing a stored kind is none.
    connect(kind_, QOverload<int>::of(&QComboBox::activated), this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_typeClick);
    connect(info_, &QLineEdit::textChanged, this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_infoChange);
    connect(valuesAdd_, &QToolButton::clicked, this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_values_addClick);
    connect(valuesDel_, &QToolButton::clicked, this,
            &TagDefinitionsPage::VadeVeVaruz_Parameters_values_delClick);
    // The keyboard moves the choice as a click does.
    connect(tags_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* now) {
        // The focus test limits this to moves made by the user in the list itself. Qt selects the
        // new row before it reports it as current, so Chosen already gives the new name here.
        if (now != nullptr && tags_->hasFocus()) VadeVeVaruz_Tags_listClick();
    });
    connect(parameters_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* now) {
        if (now != nullptr && parameters_->hasFocus()) VadeVeVaruz_Parameters_listClick();
    });
}

// Goes by the selection, not by the current row. An empty result means that nothing is chosen; it
// cannot be mistaken for a row, because the fill methods add no empty names.
std::string TagDefinitionsPage::Chosen(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? std::string()
                              : selected.first()->data(kNameRole).toByteArray().toStdString();
}

// Compares the stored bytes, so case matters, and takes the first match. If the name is gone,
// nothing is left chosen.
void TagDefinitionsPage::Choose(QListWidget* list, const std::string& name) {
    const QByteArray wanted = QByteArray::fromStdString(name);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kNameRole).toByteArray() == wanted) {
            list->setCurrentRow(i);
            return;
        }
    list->setCurrentRow(-1);
}

void TagDefinitionsPage::FillTagList() {
    // Has to be read before the list is cleared, or the choice would be lost at each refill.
    const std::string remembered = Chosen(tags_);
    const TagRecord first = FirstTag(file_);
    // On a read error the lists stay as they are, so a passing failure does not empty the page.
    if (first.next == kReadError) return;
    // The file could be read but holds no tag to show, so the lists that depend on one are emptied
    // too.
    if (first.next == kNoLiveTag) {
        tags_->clear();
        parameters_->clear();
        values_->clear();
        info_->clear();
        return;
    }
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        // A record without a name gets no row, but its link is still followed, so the tags after
        // it are not lost.
        if (!name.empty()) names.push_back(name);
    };
    add(first.name);
    // If the first record gives 40, the one at 40 gives 95 and the one at 95 gives a negative
    // number, the loop reads two records and three tags are collected.
    for (int position = first.next; position >= 0;) {
        const TagRecord tag = NextTag(file_, position);
        add(tag.name);
        position = tag.next;
    }
    // Names are compared in lower case by the rules of the user's language. Names that differ only
    // in case compare as equal, and the stable sort keeps them in file order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return FromWin1250(a).toLower().localeAwareCompare(FromWin1250(b).toLower()) < 0;
    });

    {
        // Clearing and choosing would otherwise report changes of row while the list is half
        // built, and with the focus here each would refill the parameters. The block ends before
        // the single FillParameterList below.
        const QSignalBlocker quiet(tags_);
        tags_->clear();
        for (const std::string& name : names) AddRow(tags_, name);
        // The first tag is chosen only when none was before. After a deletion the remembered name
        // is no longer found, so no tag is chosen and the parameters are emptied.
        if (remembered.empty())
            tags_->setCurrentRow(tags_->count() > 0 ? 0 : -1);
        else
            Choose(tags_, remembered);
    }
    FillParameterList();
}

void TagDefinitionsPage::FillParameterList() {
    values_->clear();
    const std::string tag = Chosen(tags_);
    if (tag.empty()) {
        // Parameters of a tag no longer chosen would be edited under no tag.
        parameters_->clear();
        // Clearing the text raises textChanged, but VadeVeVaruz_Parameters_infoChange finds no
        // chosen tag and stores nothing.
        info_->clear();
        kind_->setCurrentIndex(-1);
        return;
    }
    // The name is carried over even when the tag has changed: if "class" was chosen and the new
    // tag also has a "class", it stays chosen.
    const std::string remembered = Chosen(parameters_);
    const ParameterRecord first = FirstParameter(file_, tag);
    {
        const QSignalBlocker quiet(parameters_);
        parameters_->clear();
        // An empty first name means that there are no parameters to list, so the walk is skipped.
        if (!first.name.empty()) {
            AddRow(parameters_, first.name);
            for (int position = first.next; position >= 0;) {
                const ParameterRecord parameter = NextParameter(file_, tag, position);
                // As with the tags, a record without a name is passed over and the walk goes on
                // from its link.
                if (!parameter.name.empty()) AddRow(parameters_, parameter.name);
                position = parameter.next;
            }
            // Unlike the tag list, no first row is chosen by default, so without a match the
            // details stay blank.
            if (!remembered.empty()) Choose(parameters_, remembered);
        }
    }
    // Kind, description and values belong to one parameter, so they are emptied when none is
    // chosen. ShowParameter needs a chosen one to read.
    if (Chosen(parameters_).empty()) {
        info_->clear();
        kind_->setCurrentIndex(-1);
    } else
        ShowParameter();
    FillValueList();
}

void TagDefinitionsPage::FillValueList() {
    values_->clear();
    const std::string tag = Chosen(tags_);
    const std::string parameter = Chosen(parameters_);
    // A value is found by tag and parameter together; without both there is nothing to read.
    if (tag.empty() || parameter.empty()) return;
    const ValueRecord first = FirstValue(file_, tag, parameter);
    if (first.value.empty()) return;
    AddRow(values_, first.value);
    for (int position = first.next; position >= 0;) {
        const ValueRecord value = NextValue(file_, tag, parameter, position);
        // Here an empty value ends the list, whereas an empty tag or parameter name is just
        // skipped.
        if (value.value.empty()) break;
        AddRow(values_, value.value);
        position = value.next;
    }
}

void TagDefinitionsPage::ShowParameter() {
    const ParameterRecord record = ReadParameter(file_, Chosen(tags_), Chosen(parameters_));
    // The kind must be set before the text. Setting the text raises textChanged, and
    // VadeVeVaruz_Parameters_infoChange then stores the parameter with the kind shown; in the
    // other order it would store the kind of the parameter shown before. A number outside the
    // known kinds, such as 9 with nine names, gives -1, and then that handler stores nothing.
    kind_->setCurrentIndex(record.kind >= 0 && record.kind < kind_->count() ? record.kind : -1);
    // A changed text stores the parameter again with what is shown: the record's own values.
    info_->setText(FromWin1250(record.description));
}

// The list and its two buttons are switched together, so values cannot be added or removed while
// the list is greyed out.
void TagDefinitionsPage::EnableValues(bool enabled) {
    values_->setEnabled(enabled);
    valuesAdd_->setEnabled(enabled);
    valuesDel_->setEnabled(enabled);
}

void TagDefinitionsPage::VadeVeVaruz_Tags_listClick() {
    // One call is enough, since FillParameterList goes on to the details and the values.
    FillParameterList();
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_listClick() {
    // A click need not leave a row selected, and without both names there is no record to show.
    if (Chosen(tags_).empty() || Chosen(parameters_).empty()) return;
    ShowParameter();
    FillValueList();
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_typeClick(int kind) {
    // Kinds from link to switch turn the proposed values off and the kind "other" turns them on; a
    // kind outside both cases leaves them as they were.
    if (kind >= kParameterKindLink && kind <= kParameterKindSwitch)
        EnableValues(false);
    else if (kind == kParameterKindOther)
        EnableValues(true);
    const std::string tag = Chosen(tags_);
    const std::string parameter = Chosen(parameters_);
    // Reached after the values were switched, so with no parameter chosen the click changes the
    // controls but not the file.
    if (tag.empty() || parameter.empty() || kind < 0) return;
    // Failures show in the lists read back later; nothing is reported here.
    (void)StoreParameter(file_, tag, parameter, kind, ToWin1250WithQuestionMarks(info_->text()));
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_infoChange() {
    const std::string tag = Chosen(tags_);
    const std::string parameter = Chosen(parameters_);
    // This runs at each change of the text, whether typed or set in code, so the description is
    // stored letter by letter. The checks stop it while the page is being cleared and while no
    // valid kind is shown.
    if (tag.empty() || parameter.empty() || kind_->currentIndex() < 0) return;
    (void)StoreParameter(file_, tag, parameter, kind_->currentIndex(),
                         ToWin1250WithQuestionMarks(info_->text()));
}

void TagDefinitionsPage::VadeVeVaruz_Tags_AddClick() {
    std::string name;
    // A cancelled question returns false, and the file and the lists stay untouched.
    if (!Messages().InputQuery("Nowy znacznik", "&Wprowadź nowy znacznik", name)) return;
    // AddTag shows its own message when the file cannot be used.
    (void)AddTag(file_, Typed(name), std::string());
    // Read back whether or not the tag was added. The earlier choice is kept, so a new tag appears
    // in the list without becoming the chosen one if another was.
    FillTagList();
}

void TagDefinitionsPage::VadeVeVaruz_Tags_DelClick() {
    const std::string tag = Chosen(tags_);
    if (tag.empty()) return;
    // The name is held in the file's encoding while messages take UTF-8, so it is converted for
    // the question; the bytes in tag stay as they are for DeleteTag.
    const std::string question = "Usunąć znacznik \"" + Utf8FromWin1250(tag) + "\"?";
    // Only a Yes deletes: a box closed without an answer is no consent here.
    if (AskYesNo(question) != kAnswerYes) return;
    // The list is read again only after a successful deletion; otherwise the tag stays listed and
    // chosen under the message.
    if (DeleteTag(file_, tag))
        FillTagList();
    else
        Messages().ShowMessage("Brak dostępu do pliku !!! Modyfikacja nie jest możliwa",
                               MessageKind::Error);
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_addClick() {
    const std::string tag = Chosen(tags_);
    // A parameter is stored under its tag, so without one the user is not even asked for a name.
    if (tag.empty()) return;
    std::string name;
    if (!Messages().InputQuery("Nowy parametr", "&Wprowadź nowy parametr", name)) return;
    (void)StoreParameter(file_, tag, Typed(name), kParameterKindFont, std::string());
    // The parameter chosen before stays chosen; the new one, stored with the font kind and no
    // description, has to be picked before it can be edited.
    FillParameterList();
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_delClick() {
    const std::string tag = Chosen(tags_);
    const std::string parameter = Chosen(parameters_);
    if (tag.empty() || parameter.empty()) return;
    (void)DeleteParameter(file_, tag, parameter);
    // Once the parameter is gone its remembered name is not found, so nothing is chosen and the
    // kind, description and values are emptied with it.
    FillParameterList();
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_values_addClick() {
    const std::string tag = Chosen(tags_);
    const std::string parameter = Chosen(parameters_);
    // Checked before the question, so the user is not asked for a value that has no parameter to
    // go to.
    if (tag.empty() || parameter.empty()) return;
    std::string value;
    if (!Messages().InputQuery("Nowa wartość", "&Wprowadź nową wartość", value)) return;
    // Proposed values go into documents: characters without a byte become references.
    (void)StoreValue(file_, tag, parameter, ToWin1250(QString::fromStdString(value)));
    // Reading the values back is enough here, since a new value changes neither the parameter's
    // kind nor its description.
    FillValueList();
}

void TagDefinitionsPage::VadeVeVaruz_Parameters_values_delClick() {
    const std::string tag = Chosen(tags_);
    const std::string parameter = Chosen(parameters_);
    const std::string value = Chosen(values_);
    // Tag, parameter and value together name the entry to delete, so all three must be chosen.
    if (tag.empty() || parameter.empty() || value.empty()) return;
    (void)DeleteValue(file_, tag, parameter, value);
    // The rebuilt list has no chosen value, so a second press deletes nothing until the user picks
    // another.
    FillValueList();
}
