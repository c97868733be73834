/*
 * Builds the settings page for browsers and keeps its list and the stored settings in step.
 * FillBrowsersList and ReadRefreshTime load the widgets, which the constructor only creates.
 * Adding, deleting or choosing a default changes the rows first and then has StoreBrowsersList
 * write the whole list, while the slider writes its value on every change. Each row carries its
 * name and location as raw bytes beside the displayed text, and those bytes are what gets stored.
 * Row 0 is the built-in system browser: it is created in code, cannot be deleted and takes over
 * the default mark when the marked row goes.
 */
#include "settings/BrowserPage.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "settings/SettingsWrite.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// Stored as the location of the built-in row in place of a path, and compared exactly when a
// caption is chosen.
const char* const kSystemBrowser = "SYSTEM";
// Values past the list's end cleared after a delete, for lists that were longer before.
constexpr int kStaleValues = 10;

enum Column { MarkColumn, NameColumn, LocationColumn };
// The stored bytes are kept apart from the displayed text because the two can differ: the built-in
// row shows "Przeglądarka systemowa" but has to be written back as "SYSTEM".
constexpr int kNameRole = Qt::UserRole;  // Windows-1250 bytes
constexpr int kLocationRole = Qt::UserRole + 1;

// The literal here is UTF-8, while row names are held as Windows-1250, so it is converted like any
// other name.
std::string SystemBrowserName() {
    return Win1250FromUtf8("Domyślna systemowa");
}

// Both roles sit on the name column, the location's too, so a caller passes only the role.
std::string RowText(const QTreeWidgetItem* item, int role) {
    return item->data(NameColumn, role).toByteArray().toStdString();
}

// The row belongs to nobody yet; the caller hands it to the list, which then owns it. It starts
// without a mark.
QTreeWidgetItem* NewRow(const std::string& name, const std::string& location) {
    auto* item = new QTreeWidgetItem;
    item->setText(NameColumn, FromWin1250(name));
    item->setText(LocationColumn, BrowserLocationCaption(location));
    item->setData(NameColumn, kNameRole, QByteArray::fromStdString(name));
    item->setData(NameColumn, kLocationRole, QByteArray::fromStdString(location));
    return item;
}

}  // namespace

QString BrowserLocationCaption(const std::string& location) {
    if (location == kSystemBrowser) return QStringLiteral("Przeglądarka systemowa");
    return FromUtf8Path(location);
}

namespace {

// The text of the first column is the only record of the default: there is no separate flag, and
// StoreBrowsersList decides by this test.
bool Marked(const QTreeWidgetItem* item) {
    return item->text(MarkColumn) == QLatin1String("*");
}

void SetMark(QTreeWidgetItem* item, bool marked) {
    item->setText(MarkColumn, marked ? QStringLiteral("*") : QString());
}

// Folders to walk through and the files that can be run. The dialog's own QDir::Executable
// filter hides folders as well while it has not yet read their permissions.
class ExecutableFilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Folders pass whatever they hold, so the user can still reach programs deeper down. Under a
    // source model of another type there is no file information to ask for, and every row is let
    // through.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

// The dialog is deleted here, since otherwise it would live as long as its parent and each use
// would add another. The path is copied out first. A cancelled dialog gives an empty string.
QString DefaultChooseLocation(QWidget* parent) {
    QFileDialog* dialog = CreateBrowserLocationDialog(parent);
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().first();
    delete dialog;
    return chosen;
}

}  // namespace

QFileDialog* CreateBrowserLocationDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("Nowa przeglądarka"));
    dialog->setObjectName(QStringLiteral("BrowserLocation"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Our own dialog: only it takes the executable filter below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(QStringLiteral("Pliki wykonywalne (*)"));
    dialog->setProxyModel(new ExecutableFilesOnly(dialog));
    dialog->setDirectory(QStringLiteral("/usr/bin"));
    return dialog;
}

// chooseLocation starts out as the real file dialog and can be replaced after construction.
BrowserPage::BrowserPage(QWidget* parent) : QWidget(parent), chooseLocation(DefaultChooseLocation) {
    setObjectName(QStringLiteral("Browser"));

    auto* mainGroup = new QGroupBox(QStringLiteral("Przeglądarka główna"), this);
    list_ = new QTreeWidget(mainGroup);
    list_->setObjectName(QStringLiteral("BrowsersList"));
    list_->setHeaderLabels(
        {QStringLiteral("Domyślna"), QStringLiteral("Nazwa"), QStringLiteral("Lokalizacja")});
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setColumnWidth(MarkColumn, 60);
    list_->setColumnWidth(NameColumn, 150);
    list_->setColumnWidth(LocationColumn, 200);
    list_->setAllColumnsShowFocus(true);

    auto* defaultButton = new QPushButton(QStringLiteral("D&omyślna"), mainGroup);
    defaultButton->setObjectName(QStringLiteral("DefaultBrowser"));
    auto* addButton = new QPushButton(QStringLiteral("&Dodaj"), mainGroup);
    addButton->setObjectName(QStringLiteral("BrowerAdd"));
    auto* deleteButton = new QPushButton(QStringLiteral("&Usuń"), mainGroup);
    deleteButton->setObjectName(QStringLiteral("BrowserDel"));
    // Inside a dialog, push buttons are auto-default and could take the Enter key; switched off,
    // Enter is left to the dialog's own default button.
    for (QPushButton* button : {defaultButton, addButton, deleteButton})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(defaultButton);
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    auto* listLabel = new QLabel(QStringLiteral("&Przeglądarki"), mainGroup);
    listLabel->setBuddy(list_);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list_, 1);
    auto* mainLayout = new QHBoxLayout(mainGroup);
    mainLayout->addLayout(listColumn, 1);
    mainLayout->addLayout(buttons);

    auto* editorGroup = new QGroupBox(QStringLiteral("Przeglądarka edytora"), this);
    timeLabel_ = new QLabel(QStringLiteral("Odświeżaj co 2 s"), editorGroup);
    timeLabel_->setObjectName(QStringLiteral("internalBrowserTimeLabel"));
    slider_ = new QSlider(Qt::Horizontal, editorGroup);
    slider_->setObjectName(QStringLiteral("internalBrowserTime"));
    // The range comes from the setting, but the "2" and "10" beside the slider are fixed texts, so
    // a changed range needs them changed too.
    slider_->setRange(setting::kPreviewRefreshSeconds.minimum,
                      setting::kPreviewRefreshSeconds.maximum);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    slider_->setAccessibleName(QStringLiteral("Czas odświeżania podglądu"));
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(QStringLiteral("2"), editorGroup));
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(new QLabel(QStringLiteral("10"), editorGroup));
    auto* editorLayout = new QVBoxLayout(editorGroup);
    editorLayout->addWidget(timeLabel_);
    editorLayout->addLayout(sliderRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainGroup, 1);
    layout->addWidget(editorGroup);

    setTabOrder(list_, defaultButton);
    setTabOrder(defaultButton, addButton);
    setTabOrder(addButton, deleteButton);
    setTabOrder(deleteButton, slider_);

    connect(defaultButton, &QPushButton::clicked, this, &BrowserPage::DefaultBrowserClick);
    connect(addButton, &QPushButton::clicked, this, &BrowserPage::BrowerAddClick);
    connect(deleteButton, &QPushButton::clicked, this, &BrowserPage::BrowserDelClick);
    // Connected after setRange, which can move the slider's value; connected earlier, merely
    // building the page could write the setting.
    connect(slider_, &QSlider::valueChanged, this, &BrowserPage::internalBrowserTimeChange);
}

void BrowserPage::FillBrowsersList() {
    list_->clear();
    QTreeWidgetItem* builtIn = NewRow(SystemBrowserName(), kSystemBrowser);
    SetMark(builtIn, true);  // until compared with the stored default below
    list_->addTopLevelItem(builtIn);

    const SettingsKey* settings = Settings();
    if (settings == nullptr) return;
    // Starts at 2 because row 1 is the built-in one added above. With Name2 and Name3 stored and
    // Name4 empty, the list ends up with three rows, and anything stored after the gap is not
    // seen.
    for (int n = 2;; ++n) {
        const std::string ending = std::to_string(n);
        const std::string name = ReadFamilySystemText(settings, setting::kBrowserNames, ending);
        if (name.empty()) break;
        list_->addTopLevelItem(
            NewRow(name, ReadFamilyText(settings, setting::kBrowserLocations, ending)));
    }
    // The page marks what the user chose; with no choice stored, no row.
    if (!SettingStored(settings, setting::kBrowserDefaultLocation)) {
        SetMark(builtIn, false);
        return;
    }
    const std::string defaultLocation = ReadSetting(settings, setting::kBrowserDefaultLocation);
    // Goes over the built-in row as well, which replaces its provisional mark. Rows are matched by
    // location and not by name, so two entries for the same program are both marked, and a default
    // that matches no row leaves the list without a mark.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        SetMark(item, RowText(item, kLocationRole) == defaultLocation);
    }
}

void BrowserPage::ReadRefreshTime() {
    const int seconds = ReadSetting(setting::kPreviewRefreshSeconds);
    {
        const QSignalBlocker quiet(slider_);  // showing the stored value is no change
        slider_->setValue(seconds);
    }
    // With the slider's signals blocked, internalBrowserTimeChange did not run, so the label has
    // to be set here.
    SetTimeLabel(seconds);
}

void BrowserPage::SetTimeLabel(int seconds) {
    timeLabel_->setText(QStringLiteral("Odświeżaj co ") + QString::number(seconds) +
                        QStringLiteral(" s."));
}

// Runs for every new slider position, also while the handle is being dragged, so each step is
// stored at once.
void BrowserPage::internalBrowserTimeChange(int position) {
    SetTimeLabel(position);
    CheckSettingsWritten(WriteSetting(setting::kPreviewRefreshSeconds, position));
}

void BrowserPage::StoreBrowsersList() {
    SettingsKey* settings = Settings();
    // Missing settings count as a failed write: the loop is skipped and CheckSettingsWritten gets
    // false. Any later failure ends the loop in the same way.
    bool written = settings != nullptr;
    for (int i = 0; written && i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        const std::string name = RowText(item, kNameRole);
        const std::string location = RowText(item, kLocationRole);
        // Row 0 is written as number 1, so the first added browser gets 2, where FillBrowsersList
        // starts to read.
        const std::string ending = std::to_string(i + 1);
        written = WriteFamilySystemText(settings, setting::kBrowserNames, ending, name) &&
                  WriteFamilyText(settings, setting::kBrowserLocations, ending, location);
        // When no row is marked, the default already stored is left as it was.
        if (written && Marked(item))
            written = WriteSetting(settings, setting::kBrowserDefaultName, name) &&
                      WriteSetting(settings, setting::kBrowserDefaultLocation, location);
    }
    CheckSettingsWritten(written);
}

void BrowserPage::BrowerAddClick() {
    std::string name;
    if (!Messages().InputQuery("Nowa przeglądarka", "&Podaj nazwę dla nowej przeglądarki", name))
        return;
    // An unset callback counts as a cancelled choice. Cancelling either question leaves both the
    // list and the settings unchanged.
    const QString location = chooseLocation ? chooseLocation(this) : QString();
    if (location.isEmpty()) return;
    // A nameless row would end the stored list when it is read again.
    QString shown = QString::fromStdString(name).trimmed();
    // A blank name falls back to the program's file name: "/usr/bin/viewer" becomes "viewer".
    if (shown.isEmpty()) shown = QFileInfo(location).fileName();
    list_->addTopLevelItem(NewRow(ToWin1250WithQuestionMarks(shown), ToUtf8Path(location)));
    StoreBrowsersList();
}

void BrowserPage::DefaultBrowserClick() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    // All marks are cleared before one is set, so exactly one row is marked when the list is
    // stored.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) SetMark(list_->topLevelItem(i), false);
    SetMark(selected.first(), true);
    StoreBrowsersList();
}

void BrowserPage::BrowserDelClick() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    QTreeWidgetItem* item = selected.first();
    const int row = list_->indexOfTopLevelItem(item);
    if (row <= 0)  // the built-in row stays
        return;
    const std::string question =
        "Wymazać przeglądarkę \"" + item->text(NameColumn).toStdString() + "\"";
    if (AskYesNo(question) != kAnswerYes) return;
    // Deleting the default passes the mark to the built-in row. This has to come before the
    // delete, which frees item, and before the store, which writes the marked row as the new
    // default.
    if (Marked(item)) SetMark(list_->topLevelItem(0), true);
    // takeTopLevelItem gives up the list's ownership of the row, so it is freed here.
    delete list_->takeTopLevelItem(row);
    StoreBrowsersList();

    SettingsKey* settings = Settings();
    // StoreBrowsersList has already passed this failure on.
    if (settings == nullptr) return;
    const int count = list_->topLevelItemCount();
    bool written = true;
    // The store wrote numbers 1 to count only, so the old last entry is still there and would come
    // back on the next read. After deleting one of five rows, 1 to 4 are rewritten and 5 to 14
    // cleared. Placing written last lets the loop go on to the remaining numbers after a failure
    // and still report it.
    for (int n = count + 1; n <= count + kStaleValues; ++n)
        written = DeleteFamilyMember(settings, setting::kBrowserNames, std::to_string(n)) &&
                  DeleteFamilyMember(settings, setting::kBrowserLocations, std::to_string(n)) &&
                  written;
    CheckSettingsWritten(written);
}
