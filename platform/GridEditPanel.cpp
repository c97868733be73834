/*
 * Shows parameters as rows of a two-column grid, with an editor below that changes with the kind
 * of the current row. The value cells hold the data: load() fills them, writeValue() copies editor
 * changes into them, onCellChanged() brings grid changes to the editor, and the getters read them
 * back. syncing_ marks changes made by the code itself, so the two directions do not trigger each
 * other. A row number is also the index into parameters_, so the two must be rebuilt together.
 * Widgets hold QString, while parameters and results are Windows-1250 bytes.
 */
#include "platform/GridEditPanel.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "common/hexwork.h"
#include "platform/ColorList.h"
#include "platform/Encoding.h"
#include "platform/FilesLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 16;
constexpr int kNameWidth = 100;
constexpr int kEditorHeight = 22;

const char* const kSwitchOn = "Włączony";
const char* const kSwitchOff = "Wyłączony";

// Hands the cell's text to the grid on every change of the in-place editor (typing, paste,
// input method), not only when the editor closes.
class LiveCommitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // createEditor() is const, but emitting commitData needs a non-const object.
            auto* self = const_cast<LiveCommitDelegate*>(this);
            // textEdited is sent for user edits and not for setText(), so loading the cell's text
            // into the editor commits nothing. Since closeEditor is not emitted here, the editor
            // stays open while its text is handed on.
            connect(line, &QLineEdit::textEdited, self,
                    [self, line] { emit self->commitData(line); });
        }
        return editor;
    }
};

// Cuts a name at its first '=', so "type=button" is shown as "type". A name without one is kept
// whole.
std::string ShownName(const std::string& name) {
    const std::size_t equals = name.find('=');
    return equals == std::string::npos ? name : name.substr(0, equals);
}

// Collects the values in the order of the definitions. Each record gives the position from which
// the next search continues; a negative position or an empty value ends the list.
std::vector<std::string> ProposedValues(const std::string& file, const std::string& section,
                                        const std::string& parameter) {
    std::vector<std::string> values;
    ValueRecord value = FirstValue(file, section, parameter);
    while (!value.value.empty()) {
        values.push_back(value.value);
        if (value.next < 0) break;
        value = NextValue(file, section, parameter, value.next);
    }
    return values;
}

}  // namespace

TGridEditPanel::TGridEditPanel(QWidget* parent)
    : QWidget(parent),
      definitionsFile_(ProgramPath(kTagDefinitionsPath)),
      programFolder_(ProgramFolder()) {
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Parametr"), QStringLiteral("Wartość")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight + 4);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, kNameWidth);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a value cell becomes current, so the user can
    // move to a row and type.
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    auto* delegate = new LiveCommitDelegate(grid_);
    grid_->setItemDelegateForColumn(1, delegate);
    // The closed cell editor leaves the keys in the grid (for the next row), not in the
    // editor below it.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        // The zero timer waits until the closing editor has finished its own focus handling. The
        // test leaves the focus alone when it has already gone to a widget outside the panel.
        QTimer::singleShot(0, grid_, [this] {
            if (isAncestorOf(QApplication::focusWidget())) grid_->setFocus();
        });
    });
    // Tab then leaves the grid for the editor below it; the arrow keys move between rows.
    grid_->setTabKeyNavigation(false);
    // Focus given to the panel goes to the grid, which is what the tab pages rely on when they
    // call setFocus() on a panel.
    setFocusProxy(grid_);

    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName(QStringLiteral("NameLabel"));
    nameLabel_->setFixedWidth(kNameWidth);

    valueList_ = new QComboBox(this);
    valueList_->setObjectName(QStringLiteral("ValueList"));
    valueList_->setEditable(true);
    valueList_->setInsertPolicy(QComboBox::NoInsert);
    colorList_ = new ColorList(this);
    colorList_->setObjectName(QStringLiteral("ColorList"));
    valueField_ = new QLineEdit(this);
    valueField_->setObjectName(QStringLiteral("ValueField"));
    browseButton_ = new QToolButton(this);
    browseButton_->setObjectName(QStringLiteral("BrowseButton"));
    browseButton_->setText(QStringLiteral("..."));
    browseButton_->setToolTip(QStringLiteral("Wskaż plik"));
    for (QWidget* editor : {static_cast<QWidget*>(valueList_), static_cast<QWidget*>(colorList_),
                            static_cast<QWidget*>(valueField_)})
        editor->setMinimumHeight(kEditorHeight);
    browseButton_->setFixedSize(kEditorHeight, kEditorHeight);

    descriptionLabel_ = new QLabel(this);
    descriptionLabel_->setObjectName(QStringLiteral("DescriptionLabel"));
    descriptionLabel_->setWordWrap(true);
    descriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    descriptionLabel_->setMinimumHeight(30);
    QFont small = descriptionLabel_->font();
    small.setPointSize(8);
    descriptionLabel_->setFont(small);

    auto* editorRow = new QHBoxLayout;
    editorRow->setSpacing(5);
    editorRow->addWidget(nameLabel_);
    editorRow->addWidget(valueList_, 1);
    editorRow->addWidget(colorList_, 1);
    editorRow->addWidget(valueField_, 1);
    editorRow->addWidget(browseButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(3);
    layout->addWidget(grid_, 1);
    layout->addLayout(editorRow);
    layout->addWidget(descriptionLabel_);

    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0 && column == 0) {
            // This call sends currentCellChanged again, now with column 1, and that nested call
            // runs selectRow(). Going on here would only do the same work twice.
            grid_->setCurrentCell(row, 1);  // the value is what the user edits
            return;
        }
        selectRow(row);
    });
    connect(grid_, &QTableWidget::cellChanged, this, &TGridEditPanel::onCellChanged);
    // Each editor reports every change to writeValue(), including those made while a row is being
    // shown; syncing_ filters those out.
    connect(valueList_, &QComboBox::editTextChanged, this, &TGridEditPanel::writeValue);
    connect(valueField_, &QLineEdit::textChanged, this, &TGridEditPanel::writeValue);
    connect(colorList_, &ColorList::valueChanged, this,
            [this](int colour) { writeValue(FromWin1250(ColorToHTML(colour))); });
    connect(browseButton_, &QToolButton::clicked, this, &TGridEditPanel::onBrowse);

    // Without a row all editors are hidden and the labels are empty, so the panel is consistent
    // before anything is loaded.
    selectRow(-1);
}

void TGridEditPanel::LoadStyleParameters(const std::string& section, const std::string& preset) {
    load(section, preset, false);
}

void TGridEditPanel::LoadScriptParameters(const std::string& section, const std::string& preset) {
    load(section, preset, true);
    // A tag without script parameters shows no empty grid. The style variant leaves the panel
    // visible even when it has no rows.
    if (parameters_.empty()) hide();
}

void TGridEditPanel::load(const std::string& section, const std::string& preset, bool scripts) {
    section_ = section;
    parameters_.clear();
    ParameterRecord record = FirstParameter(definitionsFile_, section);
    // The limit counts accepted parameters only; those skipped by the kind test do not use up
    // rows.
    while (!record.name.empty() && static_cast<int>(parameters_.size()) < kMaxRows) {
        // With scripts set only the script kind is taken, otherwise every kind but that one. The
        // full name is kept beside the shown one because the proposed values are looked up by it.
        if ((record.kind == kParameterKindScript) == scripts)
            parameters_.push_back(
                {record.name, ShownName(record.name), record.kind, record.description});
        if (record.next < 0) break;
        record = NextParameter(definitionsFile_, section, record.next);
    }

    // Filling the cells emits cellChanged, which onCellChanged() has to ignore until the rows are
    // complete.
    syncing_ = true;
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(parameters_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const Parameter& parameter = parameters_[static_cast<std::size_t>(row)];
        auto* name = new QTableWidgetItem(FromWin1250(parameter.shownName));
        // Enabled alone means the name can be neither selected nor edited.
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().button());
        grid_->setItem(row, 0, name);
        // The preset is searched by the shown name. An empty answer leaves an empty cell, which
        // the getters treat as not written.
        QString value = FromWin1250(GetAttribute(preset, parameter.shownName));
        // A switch written in the tag reads as a bare flag ("True").
        if (parameter.kind == kParameterKindSwitch && !value.isEmpty())
            value = QString::fromUtf8(kSwitchOn);
        grid_->setItem(row, 1, new QTableWidgetItem(value));
    }
    syncing_ = false;
    // Moving to the first value cell reaches selectRow() through currentCellChanged. An empty grid
    // has no cell to move to, so the editor row is cleared directly.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 1);
    else
        selectRow(-1);
}

// Returns null for -1 and for rows past the end, which callers use as their test for "no
// parameter". The pointer goes into the vector and is valid only until the next load().
const TGridEditPanel::Parameter* TGridEditPanel::parameterOf(int row) const {
    if (row < 0 || row >= static_cast<int>(parameters_.size())) return nullptr;
    return &parameters_[static_cast<std::size_t>(row)];
}

// Characters without a Windows-1250 byte come back as "&#N;" references, so a value can be longer
// than the text in its cell.
std::string TGridEditPanel::rowValue(int row) const {
    const QTableWidgetItem* item = grid_->item(row, 1);
    return item ? ToWin1250(item->text()) : std::string();
}

// Rebuilds the editor row for a grid row. All editors are hidden first, then the value list is
// filled if the kind uses it, and last showEditorFor() reveals the right editor with the row's
// value. A row without a parameter leaves everything hidden.
void TGridEditPanel::selectRow(int row) {
    const Parameter* parameter = parameterOf(row);
    nameLabel_->setText(parameter ? FromWin1250(parameter->shownName) : QString());
    sizeNameLabel();
    QString description = parameter ? FromWin1250(parameter->description) : QString();
    valueList_->hide();
    colorList_->hide();
    valueField_->hide();
    browseButton_->hide();
    if (parameter) {
        // Kinds outside this set get proposed values from the definitions file, also appended to
        // the description: "left" and "right" give a second line "{ left | right }".
        if (parameter->kind != kParameterKindImage && parameter->kind != kParameterKindMedia &&
            parameter->kind != kParameterKindColour && parameter->kind != kParameterKindSwitch &&
            parameter->kind != kParameterKindFont) {
            const std::vector<std::string> values =
                ProposedValues(definitionsFile_, section_, parameter->name);
            QStringList items;
            for (const std::string& value : values) items << FromWin1250(value);
            if (!items.isEmpty())
                description += QStringLiteral("\n{ ") + items.join(QStringLiteral(" | ")) +
                               QStringLiteral(" }");
            // Clearing and filling the list changes its edit text. Unguarded, writeValue() would
            // store the first proposal in the current row in place of its real value.
            syncing_ = true;
            valueList_->clear();
            valueList_->addItems(items);
            syncing_ = false;
        } else if (parameter->kind == kParameterKindSwitch) {
            syncing_ = true;
            valueList_->clear();
            valueList_->addItems({QString::fromUtf8(kSwitchOn), QString::fromUtf8(kSwitchOff)});
            syncing_ = false;
        } else if (parameter->kind == kParameterKindFont) {
            syncing_ = true;
            valueList_->clear();
            valueList_->addItems(QFontDatabase::families());
            syncing_ = false;
        }
        // This has to follow the filling, because adding items leaves the first one in the edit
        // field, and only here is it replaced by the row's own text.
        showEditorFor(row);
    }
    descriptionLabel_->setText(description);
}

// Shows the one editor the row's kind uses and gives it the row's value.
void TGridEditPanel::showEditorFor(int row) {
    const Parameter* parameter = parameterOf(row);
    if (!parameter) return;
    const QString value = FromWin1250(rowValue(row));
    syncing_ = true;
    switch (parameter->kind) {
        case kParameterKindImage:
        case kParameterKindMedia:
            valueField_->setText(value);
            valueField_->show();
            browseButton_->show();
            break;
        case kParameterKindColour:
            // The list may emit valueChanged here. The guard keeps that from rewriting the cell,
            // so a colour stays spelled as it was until the user picks another.
            colorList_->setValue(ColorFromHTML(rowValue(row)));
            colorList_->show();
            break;
        default:
            valueList_->setEditText(value);
            valueList_->show();
            break;
    }
    syncing_ = false;
}

// Stores an editor's text in the current row. The editor does not say which row it belongs to, so
// it must always show the current one, which selectRow() ensures.
void TGridEditPanel::writeValue(const QString& text) {
    if (syncing_) return;
    const int row = grid_->currentRow();
    if (!parameterOf(row)) return;  // a row without a parameter keeps nothing
    QTableWidgetItem* item = grid_->item(row, 1);
    if (!item || item->text() == text) return;
    // Without the guard onCellChanged() would send the text back to the editor in the middle of
    // the user's typing.
    syncing_ = true;
    item->setText(text);
    syncing_ = false;
}

// A value edited in the grid goes to the editor, so both show the same.
void TGridEditPanel::onCellChanged(int row, int column) {
    // Only the current row has an editor to update; a change in another row is shown when that row
    // is selected.
    if (syncing_ || column != 1 || row != grid_->currentRow()) return;
    showEditorFor(row);
}

void TGridEditPanel::onBrowse() {
    const Parameter* parameter = parameterOf(grid_->currentRow());
    if (!parameter) return;
    // Every kind but media asks for a graphics file, which suits the image kind, the only other
    // one that shows the button.
    const char* function =
        parameter->kind == kParameterKindMedia ? "OpenMultimediaDialog" : "OpenGraphicsDialog";
    const std::string chosen = ChooseThroughFilesLibrary(programFolder_, function);
    // Setting the field is enough to store the link, since its textChanged signal calls
    // writeValue(). An empty answer, after a cancel or a failed call, keeps the old value.
    if (!chosen.empty()) valueField_->setText(FromWin1250(DocumentLink(chosen, documentFile_)));
    grid_->setFocus();
}

void TGridEditPanel::sizeNameLabel() {
    QFont font = nameLabel_->font();
    font.setBold(true);
    // Each call starts again from 11 points, so a short name after a long one gets the large font
    // back. Names wider than kNameWidth in bold at that size drop to 9.
    font.setPointSize(11);
    if (QFontMetrics(font).horizontalAdvance(nameLabel_->text()) > kNameWidth) font.setPointSize(9);
    nameLabel_->setFont(font);
}

// Joins the filled rows into declarations: red for color and 12pt for font-size give "color:red;
// font-size:12pt;". StylePreset() can split this again, as the last ';' starts no further
// declaration.
std::string TGridEditPanel::GetStyleText() const {
    std::string text;
    for (int row = 0; row < static_cast<int>(parameters_.size()); ++row) {
        const std::string value = rowValue(row);
        if (value.empty()) continue;
        if (!text.empty()) text += ' ';
        text += parameters_[static_cast<std::size_t>(row)].shownName + ":" + value + ";";
    }
    return text;
}

std::string TGridEditPanel::GetAttributesText() const {
    // The switch word is UTF-8 in the source while cell values arrive as Windows-1250, so it is
    // converted once before comparing. Lower case on both sides accepts the word however it was
    // typed.
    static const std::string kOn = LowerCase(Win1250FromUtf8(kSwitchOn));
    std::string text;
    for (int row = 0; row < static_cast<int>(parameters_.size()); ++row) {
        const std::string value = rowValue(row);
        if (value.empty()) continue;
        const Parameter& parameter = parameters_[static_cast<std::size_t>(row)];
        if (parameter.kind == kParameterKindSwitch) {
            // A switch that is on is written as its bare name. The word for off, like other text
            // in such a row, writes nothing.
            if (LowerCase(value) == kOn) text += " " + parameter.shownName;
        } else {
            text += WrittenAttribute(parameter.shownName, value);
        }
    }
    return text;
}

// Finds the row by its shown name. An unknown name and an empty row both give "", so the result
// cannot tell them apart.
std::string TGridEditPanel::value(const std::string& shownName) const {
    for (int row = 0; row < static_cast<int>(parameters_.size()); ++row)
        if (SameText(parameters_[static_cast<std::size_t>(row)].shownName, shownName))
            return rowValue(row);
    return std::string();
}

// Returns false, changing nothing, when no row has the name. The text is stored as given: a switch
// row needs the word for on to appear in GetAttributesText().
bool TGridEditPanel::setValue(const std::string& shownName, const std::string& value) {
    for (int row = 0; row < static_cast<int>(parameters_.size()); ++row) {
        if (!SameText(parameters_[static_cast<std::size_t>(row)].shownName, shownName)) continue;
        grid_->item(row, 1)->setText(FromWin1250(value));  // the editor follows (onCellChanged)
        return true;
    }
    return false;
}
