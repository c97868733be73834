/*
 * Lays out the page for editing toolbars and carries out a change in storage first, then brings
 * the lists into line with it. The constructor leaves the lists empty. LoadLists fills them, but
 * it does nothing while the catalogue has rows, so FormDestroy must come before a reload. The
 * slots share no state but the selection: they take the toolbar and tool from the rows selected at
 * that moment. In the two tool lists a row number doubles as the record's index in the file, so
 * those lists must stay in file order.
 */
#include "settings/ToolBarsPage.h"

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "settings/RestoreDefaults.h"
#include "settings/ToolListDelegate.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolPage.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int kNameRole = Qt::UserRole;  // toolbar name as on disk

// The view does not take ownership of a delegate, so the delegate is made a child of the list and
// goes with it. Uniform sizes let Qt measure one row for the whole list, which holds only while
// the delegate gives every row the same height.
QListWidget* NewToolList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setItemDelegate(new ToolListDelegate(list));
    list->setUniformItemSizes(true);
    return list;
}

// Row i shows records[i]. ToolBars_AddToolClick and ToolBars_DelToolClick pass row numbers on as
// record indexes, so sorting or skipping rows here would make them act on the wrong tool. Clearing
// the list also drops its selection, which callers must set again if they need it.
void FillTools(QListWidget* list, const std::vector<ToolRecord>& records) {
    list->clear();
    for (const ToolRecord& record : records) {
        auto* item = new QListWidgetItem(FromWin1250(record.Caption()), list);
        item->setData(ToolListDelegate::kPictureRole, ToolPixmap(record));
        item->setToolTip(FromWin1250(record.Hint()));
    }
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Inside a dialog a push button is auto-default, so Enter could press it instead of the
    // dialog's own default button.
    button->setAutoDefault(false);
    return button;
}

QToolButton* NewArrow(const char* name, Qt::ArrowType arrow, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFixedSize(26, 26);
    return button;
}

// The buddy makes the label's "&" letter a shortcut that moves the focus to the list.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

void ShowResult(ToolbarResult result) {
    Messages().ShowMessage(ToolbarResultMessage(result), result == ToolbarResult::WriteError
                                                             ? MessageKind::Error
                                                             : MessageKind::Warning);
}

// Goes by the selection, not the current row, because a list can have a current row with nothing
// selected. Gives -1 when no row is selected.
int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

ToolBarsPage::ToolBarsPage(const std::string& toolbarFolder, QWidget* parent)
    : QWidget(parent), folder_(toolbarFolder) {
    setObjectName(QStringLiteral("EditToolBars"));

    toolbars_ = new QListWidget(this);
    toolbars_->setObjectName(QStringLiteral("AllToolbars"));
    toolbars_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* up = NewArrow("Toolbars_Up", Qt::UpArrow, QStringLiteral("Przesuń pasek w górę"), this);
    auto* down =
        NewArrow("Toolbars_Down", Qt::DownArrow, QStringLiteral("Przesuń pasek w dół"), this);
    auto* add = NewButton("ToolBars_AddToolBar", QStringLiteral("&Dodaj..."), this);
    auto* remove = NewButton("ToolBars_RemoveToolBar", QStringLiteral("&Usuń"), this);
    // A development aid: compiles the catalogue from its description; never shown.
    auto* compile = NewButton("Button3", QStringLiteral("Kompiluj katalog"), this);
    compile->hide();

    catalogue_ = NewToolList("AllToolBarsTools", this);
    toolbarTools_ = NewToolList("ThisToolBarTools", this);
    auto* addTool = NewButton("ToolBars_AddTool", QStringLiteral(">>"), this);
    addTool->setToolTip(QStringLiteral("Umieść narzędzie na pasku"));
    addTool->setAccessibleName(addTool->toolTip());
    auto* delTool = NewButton("ToolBars_DelTool", QStringLiteral("X"), this);
    delTool->setToolTip(QStringLiteral("Zdejmij narzędzie z paska"));
    delTool->setAccessibleName(delTool->toolTip());
    for (QPushButton* button : {addTool, delTool}) button->setFixedWidth(40);

    auto* arrows = new QVBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch();
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(add);
    fileButtons->addWidget(remove);
    fileButtons->addWidget(compile);
    fileButtons->addStretch();
    auto* restore = NewRestoreDefaultsButton(folder_, QStringLiteral("domyślne paski narzędziowe"),
                                             [this] {
                                                 // Emptying the catalogue is what lets LoadLists past
                                                 // its early return; without it the old rows would
                                                 // stay.
                                                 FormDestroy();
                                                 LoadLists();
                                             },
                                             this);
    fileButtons->addWidget(restore);
    auto* top = new QGridLayout;
    top->addWidget(BuddyLabel(QStringLiteral("&Pasek narzędziowy"), toolbars_, this), 0, 1);
    top->addLayout(arrows, 1, 0);
    top->addWidget(toolbars_, 1, 1);
    top->addLayout(fileButtons, 1, 2);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* toolButtons = new QVBoxLayout;
    toolButtons->addStretch();
    toolButtons->addWidget(addTool);
    toolButtons->addWidget(delTool);
    toolButtons->addStretch();
    auto* bottom = new QGridLayout;
    bottom->addWidget(BuddyLabel(QStringLiteral("Dostępne &narzędzia"), catalogue_, this), 0, 0);
    bottom->addWidget(BuddyLabel(QStringLiteral("Narzędzia na pas&ku"), toolbarTools_, this), 0, 2);
    bottom->addWidget(catalogue_, 1, 0);
    bottom->addLayout(toolButtons, 1, 1);
    bottom->addWidget(toolbarTools_, 1, 2);
    bottom->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 2);
    layout->addWidget(rule);
    layout->addLayout(bottom, 5);

    QWidget* order[] = {toolbars_,  up,      down,    add,          remove, restore,
                        catalogue_, addTool, delTool, toolbarTools_};
    // Links neighbours in pairs, so the ten widgets take nine calls. The hidden compile button is
    // left out of the chain.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(toolbars_, &QListWidget::itemClicked, this, &ToolBarsPage::AllToolbarsClick);
    // Arrow keys change the current row without a click, so the tools are read here for them. The
    // item is null when the list loses its current row. A change made by code while the focus is
    // elsewhere is ignored, and LoadLists therefore calls AllToolbarsClick itself.
    connect(toolbars_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* now) {
        if (now != nullptr && toolbars_->hasFocus()) AllToolbarsClick();
    });
    connect(add, &QPushButton::clicked, this, &ToolBarsPage::ToolBars_AddToolBarClick);
    connect(remove, &QPushButton::clicked, this, &ToolBarsPage::ToolBars_RemoveToolBarClick);
    connect(up, &QToolButton::clicked, this, &ToolBarsPage::Toolbars_UpClick);
    connect(down, &QToolButton::clicked, this, &ToolBarsPage::Toolbars_DownClick);
    connect(addTool, &QPushButton::clicked, this, &ToolBarsPage::ToolBars_AddToolClick);
    connect(delTool, &QPushButton::clicked, this, &ToolBarsPage::ToolBars_DelToolClick);
    connect(compile, &QPushButton::clicked, this, &ToolBarsPage::Button3Click);
}

std::string ToolBarsPage::CataloguePath() const {
    return folder_ + "/" + kToolCatalogueName;
}

// The name comes from the item's data rather than its text. An empty result means that no toolbar
// is chosen, and callers must test for it before building a path.
std::string ToolBarsPage::ChosenToolbar() const {
    const int row = SelectedRow(toolbars_);
    return row < 0 ? std::string() : ToUtf8Path(toolbars_->item(row)->data(kNameRole).toString());
}

void ToolBarsPage::LoadLists() {
    // A catalogue that yields no records leaves the count at 0, so the next call reads everything
    // again.
    if (catalogue_->count() > 0 || !QFileInfo::exists(FromUtf8Path(CataloguePath()))) return;
    FillTools(catalogue_, ReadToolList(CataloguePath()));

    toolbars_->clear();
    for (const std::string& name : OrderedToolbarNames(folder_)) {
        auto* item = new QListWidgetItem(FromUtf8Path(name), toolbars_);
        item->setData(kNameRole, FromUtf8Path(name));
    }
    if (toolbars_->count() > 0) {
        toolbars_->setCurrentRow(0);
        // Choosing a row from code does not emit itemClicked, so the first toolbar's tools are
        // read explicitly.
        AllToolbarsClick();
    }
}

// The toolbar list keeps its rows until LoadLists next rebuilds it.
void ToolBarsPage::FormDestroy() {
    catalogue_->clear();
    toolbarTools_->clear();
}

void ToolBarsPage::AllToolbarsClick() {
    // Cleared before the name is looked up, so the list ends up empty when no toolbar is chosen.
    toolbarTools_->clear();
    const std::string name = ChosenToolbar();
    if (!name.empty()) FillToolbarTools();
}

// Needs a chosen toolbar: the name goes into the path untested, so each caller checks it first.
void ToolBarsPage::FillToolbarTools() {
    FillTools(toolbarTools_, ReadToolList(ToolbarFilePath(folder_, ChosenToolbar())));
}

void ToolBarsPage::ToolBars_AddToolBarClick() {
    std::string name;
    if (!Messages().InputQuery("Nowy pasek narzędziowy", "&Podaj nazwę dla nowego paska", name))
        return;
    const ToolbarResult result = CreateToolbarFile(folder_, name);
    if (result != ToolbarResult::Done) {
        ShowResult(result);
        return;
    }
    // The stored order is left alone: only moving an entry writes it.
    auto* item = new QListWidgetItem(FromUtf8Path(name), toolbars_);
    item->setData(kNameRole, FromUtf8Path(name));
}

void ToolBarsPage::ToolBars_RemoveToolBarClick() {
    const int row = SelectedRow(toolbars_);
    if (row < 0) return;
    // Read before the row goes, since the name is stored in the item.
    const std::string name = ChosenToolbar();
    if (AskYesNo(DeleteToolbarQuestion(name)) != kAnswerYes) return;
    const ToolbarResult result = DeleteToolbarFile(folder_, name);
    if (result != ToolbarResult::Done) {
        ShowResult(result);
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete toolbars_->takeItem(row);
    // No toolbar is chosen now, so the tools still listed cannot be put on another one.
    toolbars_->clearSelection();
    toolbars_->setCurrentRow(-1);
}

void ToolBarsPage::Toolbars_UpClick() {
    MoveToolbar(-1);
}

void ToolBarsPage::Toolbars_DownClick() {
    MoveToolbar(+1);
}

// Moves the selected toolbar by delta rows, and does nothing at either end of the list. The row
// needs its own test: with nothing selected, row is -1, and a delta of +1 gives other = 0, which
// looks like a valid target.
void ToolBarsPage::MoveToolbar(int delta) {
    const int row = SelectedRow(toolbars_);
    const int other = row + delta;
    if (row < 0 || other < 0 || other >= toolbars_->count()) return;
    std::vector<std::string> names;
    for (int i = 0; i < toolbars_->count(); ++i)
        names.push_back(ToUtf8Path(toolbars_->item(i)->data(kNameRole).toString()));
    // The "::" is needed because this method hides the free function of the same name. The names
    // are read back from the vector afterwards, so it must still hold one for each row.
    const bool written = ::MoveToolbar(names, row, delta);
    // The items stay where they are and only take new names. Choosing row other afterwards keeps
    // the same toolbar selected, so the tools shown still belong to it.
    for (int i = 0; i < toolbars_->count(); ++i) {
        toolbars_->item(i)->setText(FromUtf8Path(names[i]));
        toolbars_->item(i)->setData(kNameRole, FromUtf8Path(names[i]));
    }
    // The swap is made even when the order could not be written.
    toolbars_->setCurrentRow(other);
    if (!written) ShowResult(ToolbarResult::WriteError);
}

void ToolBarsPage::ToolBars_AddToolClick() {
    const std::string name = ChosenToolbar();
    const int tool = SelectedRow(catalogue_);
    if (name.empty() || tool < 0) return;
    // The new tool goes right after the selected one: with row 2 selected it lands at 3. With none
    // selected, -1 + 1 puts it at 0, the front.
    const int position = SelectedRow(toolbarTools_) + 1;
    ToolRecord record;
    ReadToolRecord(CataloguePath(), tool, record);
    const ToolbarResult result = PutToolOnToolbar(folder_, name, record, position);
    if (result != ToolbarResult::Done) {
        ShowResult(result);
        return;
    }
    FillToolbarTools();
    // Refilling dropped the selection. Selecting the new tool makes a repeated press insert after
    // it, so tools added in turn keep their order.
    toolbarTools_->setCurrentRow(position);
}

void ToolBarsPage::ToolBars_DelToolClick() {
    const std::string name = ChosenToolbar();
    const int index = SelectedRow(toolbarTools_);
    if (name.empty() || index < 0) return;
    const ToolbarResult result = TakeToolOffToolbar(folder_, name, index);
    if (result != ToolbarResult::Done) {
        ShowResult(result);
        return;
    }
    FillToolbarTools();
    const int count = toolbarTools_->count();
    // Selects the tool that moved into the gap, or the last one if the end was removed. With 4
    // tools left, removing index 1 selects 1, and removing index 4 selects 3. When none are left,
    // count - 1 is -1 and no row is chosen.
    toolbarTools_->setCurrentRow(index < count - 1 ? index : count - 1);
}

// Success is silent, and the catalogue list keeps its old rows until FormDestroy and LoadLists
// run.
void ToolBarsPage::Button3Click() {
    const CompileOutcome outcome = CompileToolCatalogue(folder_ + "/tools.ini", CataloguePath());
    if (!outcome)
        Messages().ShowMessage("Błąd odczytu przy kompilacji katalogu narzędzi (pozycja " +
                                   std::to_string(outcome.item) + ")",
                               MessageKind::Error);
}
