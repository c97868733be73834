/*
 * Runs the modal table wizard: bands of buttons above an edit page with the grid and a preview
 * page, and a status bar below. The grid's model holds the table; menus, buttons and the context
 * menu share slots that change the model, and Refresh copies the current cell back into the fields
 * and status panels. TableText turns the model into Windows-1250 HTML for saving, the clipboard,
 * the preview and the result. A table loaded through EditTable keeps its source, and its text is
 * then written back through that source. closeEvent settles whether the text is exported.
 */
#include "KreatorTabel1.h"

#include "ButtonPictures.h"
#include "NewTable1.h"
#include "Properties1.h"
#include "SizeProperties1.h"
#include "TableProperties1.h"
#include "TableReader.h"
#include "TableWriteBack.h"
#include "TablerGrid.h"
#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "platform/ColorList.h"
#include "platform/Encoding.h"
#include "platform/PreviewLibrary.h"
#include "PreviewPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {

const char* const kMergeRefused = "Nie mogę połączyć tego zbioru komórek...";
const char* const kSplitRefused = "Nie mogę podzielić tego zbioru komórek...";
const char* const kCloseQuestion = "Zakończyć pracę kreatora tabel?";
const char* const kExportQuestion = "Eksportować tabelkę do Ketra'a II?";

// True when stat succeeds, which includes folders. Every failure of stat counts as "not there",
// whatever its cause.
bool FileExists(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0;
}

}  // namespace

std::string TMainPlug::DefaultHelpFile() {
    return ProgramPath("/Resources/help/kreator tabel.html");
}

// The name is fixed, so each preview overwrites the page of the one before.
std::string TMainPlug::PreviewFile() {
    return TempFolder() + "tblwizard.htm";
}

// Returns a reference to the stored check, so a caller can put another in its place. The
// constructor asks it once, so a replacement has to be set before the wizard is made. An empty
// function counts as "no engine", because the constructor tests it before calling.
std::function<bool()>& TMainPlug::PreviewEngineCheck() {
    static std::function<bool()> check = [] {
        // The environment variable goes first, as in Qt WebEngine itself; otherwise the helper is
        // looked for in Qt's own folder of library executables. A file that is missing or cannot
        // be executed gives false.
        QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
        if (helper.isEmpty())
            helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                     QStringLiteral("/QtWebEngineProcess");
        return QFileInfo(helper).isExecutable();
    };
    return check;
}

// The order of the steps matters. The grid must exist before its signals are connected, BuildMenus
// makes the popup that the grid receives and the menu bar that the final size needs, and BuildBand
// makes the fields that the closing Refresh fills.
TMainPlug::TMainPlug(QWidget* parent, const std::string& helpFile)
    : QDialog(parent), helpFile_(helpFile) {
    setObjectName(QStringLiteral("MainPlug"));
    setWindowTitle(QStringLiteral("Ketra II Kreator tabel 1.0"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("ButtonBand"));
    band->setFixedHeight(101);
    layout->addWidget(band);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("FormPalette"));
    middle->addWidget(strip);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("MainPages"));
    pages_->setTabPosition(QTabWidget::South);
    pages_->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { alignment: right; }"));
    editPage_ = new QWidget(pages_);
    editPage_->setObjectName(QStringLiteral("EditPage"));
    previewPage_ = new QWidget(pages_);
    previewPage_->setObjectName(QStringLiteral("PreviewPage"));
    pages_->addTab(editPage_, QStringLiteral("Kreator"));
    pages_->addTab(previewPage_, QStringLiteral("Podgląd"));
    middle->addWidget(pages_, 1);
    layout->addLayout(middle, 1);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setSizeGripEnabled(false);
    const int widths[3] = {200, 100, 150};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(status_);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        panels_[i]->setMinimumWidth(i == 0 ? 0 : widths[i]);
        // Panel 0 takes what the other two leave.
        if (i == 0)
            status_->addWidget(panels_[i], 1);
        else
            status_->addPermanentWidget(panels_[i]);
    }
    layout->addWidget(status_);

    // The grid on "Kreator", with the wizard's starting table.
    grid_ = new TTablerGrid(editPage_);
    auto* editLayout = new QVBoxLayout(editPage_);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(grid_);
    // This layout stays empty until ShowPreview adds the browser widget to it.
    auto* previewLayout = new QVBoxLayout(previewPage_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    (void)grid_->Model().NewTable(4, 4, 100, 100, 1);
    // A click or a mouse release may have moved the selection, so both refill the fields. Keys
    // typed on the grid go to GridKeyPress, which passes them to the cell's text field.
    connect(grid_, &TTablerGrid::clicked, this, &TMainPlug::Refresh);
    connect(grid_, &TTablerGrid::mouseReleased, this, &TMainPlug::Refresh);
    connect(grid_, &TTablerGrid::keyPressed, this, &TMainPlug::GridKeyPress);

    BuildMenus();
    BuildBand(band);
    BuildPalette(strip);
    strip->hide();
    grid_->setContextMenu(popup_);

    // The preview page is made when first shown; without an engine it is not offered.
    previewPossible_ = PreviewEngineCheck() && PreviewEngineCheck()();
    pages_->setTabVisible(pages_->indexOf(previewPage_), previewPossible_);
    // Connected after both pages were added, because adding the first tab already makes it current
    // and would call PageChange too early.
    connect(pages_, &QTabWidget::currentChanged, this, &TMainPlug::PageChange);

    // The menu bar's height is added on top of 382, so the menu takes no room from the band, the
    // pages and the status bar.
    resize(645, 382 + menuBar_->sizeHint().height());
    Refresh();
}

TMainPlug::~TMainPlug() {
    // The web view goes first, while the window it draws into still exists.
    delete PreviewView();
    // Cleared once its widget is gone, so PreviewView returns null from here on.
    preview_ = nullptr;
}

// True for a table started in the wizard, and for a loaded one when KeepsRowsOf says that the rows
// of its source were not kept.
bool TMainPlug::ExportsNewTable() const {
    return !source_ || !KeepsRowsOf(*source_, grid_->Model().Table());
}

// Without a source the model writes the whole table anew. With one, WrittenBack combines the
// original text and the present table.
std::string TMainPlug::TableText() const {
    return source_ ? WrittenBack(*source_, grid_->Model().Table()) : grid_->Model().TableHTML();
}

// A failed reading, or one the model refuses, leaves the present table and source as they were.
// The source is stored only after LoadTable succeeded, because TableText and ExportsNewTable
// compare it with the model. Nowatabela1Click does not clear it, so after a new table it is still
// KeepsRowsOf that decides in ExportsNewTable.
void TMainPlug::EditTable(TableReading reading) {
    if (!reading.ok || !grid_->Model().LoadTable(std::move(reading.table), reading.mergeCounter))
        return;
    source_ = std::make_unique<TableSource>(std::move(reading.source));
    Refresh();
}

QWidget* TMainPlug::PreviewView() const {
    return preview_ ? preview_->Widget() : nullptr;
}

// Makes an action owned by the dialog. One with a shortcut also joins the window's own action
// list, which eventFilter walks to find the keys it must keep from the text field.
QAction* TMainPlug::Action(const char* name, const QString& caption, const QKeySequence& keys,
                           void (TMainPlug::*slot)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // Shortcuts work even when their menu is hidden ("Formularz").
        addAction(action);
    }
    // A null slot gives an entry that is shown but runs nothing.
    if (slot) connect(action, &QAction::triggered, this, slot);
    return action;
}

// The main menu's actions carry the shortcuts. The popup gets separate actions without keys that
// run the same slots: Qt treats one key on two active actions as ambiguous and would trigger
// neither.
void TMainPlug::BuildMenus() {
    auto* bar = menuBar_ = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(bar);

    QMenu* table = bar->addMenu(QStringLiteral("&Tabela"));
    table->setObjectName(QStringLiteral("Tabela1"));
    table->addAction(Action("Nowatabela1", QStringLiteral("&Nowa"), QKeySequence(Qt::CTRL | Qt::Key_N),
                            &TMainPlug::Nowatabela1Click));
    table->addSeparator();
    table->addAction(Action("Zapiszjako1", QStringLiteral("&Zapisz jako..."), {}, &TMainPlug::Zapiszjako1Click));
    table->addSeparator();
    table->addAction(Action("Waciwoi1", QStringLiteral("&Właściwości"), QKeySequence(Qt::CTRL | Qt::Key_W),
                            &TMainPlug::Waciwoi1Click));
    table->addSeparator();
    table->addAction(Action("Zakocz1", QStringLiteral("Za&kończ"), QKeySequence(Qt::CTRL | Qt::Key_X),
                            &TMainPlug::Zakocz1Click));

    QMenu* form = bar->addMenu(QStringLiteral("&Formularz"));
    form->setObjectName(QStringLiteral("Formularz1"));
    form->addAction(Action("Ustawieniaformularza1", QStringLiteral("Ustawienia formularza"), {}, nullptr));
    form->addAction(Action("Kolejnopl1", QStringLiteral("Kolejność pól (TabStop)..."), {}, nullptr));
    form->addSeparator();
    form->addAction(Action("Pokaoknoparametrw1", QStringLiteral("Pokaż okno parametrów"),
                           QKeySequence(Qt::Key_F4), &TMainPlug::Pokaoknoparametrw1Click));
    form->menuAction()->setVisible(false);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edycja"));
    edit->setObjectName(QStringLiteral("Edycja1"));
    edit->addAction(Action("Schowka1", QStringLiteral("&Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C),
                           &TMainPlug::Schowka1Click));
    edit->addAction(Action("Wyczy1", QStringLiteral("&Wyczyść"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                           &TMainPlug::Wyczy1Click));
    edit->addSeparator();
    QAction* autoFormat = Action("Autoformatowanie1", QStringLiteral("Autoformatowanie..."), {}, nullptr);
    autoFormat->setVisible(false);
    edit->addAction(autoFormat);
    QMenu* distribute = edit->addMenu(QStringLiteral("&Rozłóż równomiernie"));
    distribute->addAction(Action("RowsAlign", QStringLiteral("&Wiersze"), {}, &TMainPlug::RowsAlignClick));
    distribute->addAction(Action("ColsAlign", QStringLiteral("&Kolumny"), {}, &TMainPlug::ColsAlignClick));
    edit->addSeparator();
    edit->addAction(Action("Scalajkomrki1", QStringLiteral("&Scal komórki"), {}, &TMainPlug::Scalajkomrki1Click));
    edit->addAction(Action("Rozdzielkomrki1", QStringLiteral("R&ozdziel komórki"), {},
                           &TMainPlug::Rozdzielkomrki1Click));
    edit->addSeparator();
    QMenu* divide = edit->addMenu(QStringLiteral("&Podziel"));
    divide->addAction(Action("Wstawwiersz1", QStringLiteral("&Wiersz"), {}, &TMainPlug::Wstawwiersz1Click));
    divide->addAction(Action("Wstawkolumn1", QStringLiteral("&Kolumnę"), {}, &TMainPlug::Wstawkolumn1Click));
    QMenu* remove = edit->addMenu(QStringLiteral("&Usuń"));
    remove->addAction(Action("Usuwiersz1", QStringLiteral("&Wiersz"), {}, &TMainPlug::Usuwiersz1Click));
    remove->addAction(Action("Usukolumn1", QStringLiteral("&Kolumnę"), {}, &TMainPlug::Usukolumn1Click));
    edit->addSeparator();
    edit->addAction(Action("Przeczokna1", QStringLiteral("Prz&ełącz okna"), QKeySequence(Qt::Key_F5),
                           &TMainPlug::Przeczokna1Click));

    QMenu* help = bar->addMenu(QStringLiteral("Po&moc"));
    help->setObjectName(QStringLiteral("Pomoc1"));
    help->addAction(Action("Pomoc2", QStringLiteral("&Pomoc"), QKeySequence(Qt::Key_F1), &TMainPlug::Pomoc2Click));
    help->addAction(Action("Oprogramie1", QStringLiteral("&O programie"), {}, &TMainPlug::Oprogramie1Click));

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("TablePopup"));
    QMenu* props = popup_->addMenu(QStringLiteral("&Właściwości"));
    props->addAction(Action("Wiersza1", QStringLiteral("&Wiersza"), {}, &TMainPlug::Wiersza1Click));
    props->addAction(Action("Kolumny1", QStringLiteral("&Kolumny"), {}, &TMainPlug::Kolumny1Click));
    props->addSeparator();
    // The table's properties have one slot for three places: the main menu, this popup and the
    // band's button.
    props->addAction(Action("Tabeli1", QStringLiteral("&Tabeli"), {}, &TMainPlug::Waciwoi1Click));
    popup_->addSeparator();
    QMenu* place = popup_->addMenu(QStringLiteral("&Położenie zawartości"));
    place->addAction(Action("AlignLeft", QStringLiteral("Do &lewej"), {}, &TMainPlug::AlignLeftClick));
    place->addAction(Action("AlignCenter", QStringLiteral("&Centruj"), {}, &TMainPlug::AlignCenterClick));
    place->addAction(Action("AlignRight", QStringLiteral("Do &Prawej"), {}, &TMainPlug::AlignRightClick));
    place->addSeparator();
    place->addAction(Action("VAlignTop", QStringLiteral("Do &góry"), {}, &TMainPlug::VAlignTopClick));
    place->addAction(Action("VAlignMiddle", QStringLiteral("Do ś&rodka"), {}, &TMainPlug::VAlignMiddleClick));
    place->addAction(Action("ValignBottom", QStringLiteral("Do &dołu"), {}, &TMainPlug::ValignBottomClick));
    QMenu* spread = popup_->addMenu(QStringLiteral("&Rozmieszczenie"));
    spread->addAction(Action("PopupColsAlign", QStringLiteral("Równomiernie &kolumny"), {},
                             &TMainPlug::ColsAlignClick));
    spread->addAction(Action("PopupRowsAlign", QStringLiteral("Równomiernie &wiersze"), {},
                             &TMainPlug::RowsAlignClick));
    popup_->addSeparator();
    QMenu* insert = popup_->addMenu(QStringLiteral("W&staw"));
    insert->addAction(Action("PopupWstawwiersz", QStringLiteral("&Wiersz"), {}, &TMainPlug::Wstawwiersz1Click));
    insert->addAction(Action("PopupWstawkolumn", QStringLiteral("&Kolumnę"), {}, &TMainPlug::Wstawkolumn1Click));
    QMenu* drop = popup_->addMenu(QStringLiteral("&Usuń"));
    drop->addAction(Action("PopupUsuwiersz", QStringLiteral("&Wiersz"), {}, &TMainPlug::Usuwiersz1Click));
    drop->addAction(Action("PopupUsukolumn", QStringLiteral("&Kolumnę"), {}, &TMainPlug::Usukolumn1Click));
    popup_->addSeparator();
    popup_->addAction(Action("Scalaj1", QStringLiteral("Sc&alaj"), {}, &TMainPlug::Scalajkomrki1Click));
    popup_->addAction(Action("Rozdziel1", QStringLiteral("R&ozdziel"), {}, &TMainPlug::Rozdzielkomrki1Click));
}

// Fills the three lines of the band. The buttons run the same slots as the menu entries, so a
// change to a command reaches both. The two colour lists and the text field are made here, and
// Refresh uses them without a null check, so this must run before the first Refresh.
void TMainPlug::BuildBand(QWidget* band) {
    auto button = [band, this](const char* name, TPicture picture, const QString& hint,
                               void (TMainPlug::*slot)()) {
        auto* b = new QToolButton(band);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setIcon(WizardPicture(picture));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(26, 26);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    auto* lines = new QVBoxLayout(band);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(2);

    auto* first = new QHBoxLayout;
    first->setSpacing(1);
    first->addWidget(button("NewTableButton", TPicture::NewTable, QStringLiteral("Nowa tabelka"),
                            &TMainPlug::Nowatabela1Click));
    first->addWidget(button("SaveButton", TPicture::SaveAs, QStringLiteral("Zapisz tabelkę jako..."),
                            &TMainPlug::Zapiszjako1Click));
    first->addWidget(button("InsertRowButton", TPicture::InsertRow, QStringLiteral("Wstaw wiersz"),
                            &TMainPlug::Wstawwiersz1Click));
    first->addWidget(button("InsertColumnButton", TPicture::InsertColumn, QStringLiteral("Wstaw kolumnę"),
                            &TMainPlug::Wstawkolumn1Click));
    first->addWidget(button("DeleteRowButton", TPicture::DeleteRow, QStringLiteral("Usuń wiersz"),
                            &TMainPlug::Usuwiersz1Click));
    first->addWidget(button("DeleteColumnButton", TPicture::DeleteColumn, QStringLiteral("Usuń kolumnę"),
                            &TMainPlug::Usukolumn1Click));
    first->addWidget(button("RowsAlignButton", TPicture::DistributeRows,
                            QStringLiteral("Rozłóż wiersze równomiernie"), &TMainPlug::RowsAlignClick));
    first->addWidget(button("ColsAlignButton", TPicture::DistributeColumns,
                            QStringLiteral("Rozłóż kolumny równomiernie"), &TMainPlug::ColsAlignClick));
    first->addWidget(button("MergeButton", TPicture::Merge, QStringLiteral("Scalaj komórki"),
                            &TMainPlug::Scalajkomrki1Click));
    first->addWidget(button("SplitButton", TPicture::Split, QStringLiteral("Rozdziel komórki"),
                            &TMainPlug::Rozdzielkomrki1Click));
    // Three buttons without a hint; their names still reach screen readers.
    QToolButton* props = button("TablePropertiesButton", TPicture::TableProperties, {}, &TMainPlug::Waciwoi1Click);
    props->setAccessibleName(QStringLiteral("Właściwości tabeli"));
    first->addWidget(props);
    QToolButton* rowHeight = button("RowHeightButton", TPicture::RowHeight, {}, &TMainPlug::Wiersza1Click);
    rowHeight->setAccessibleName(QStringLiteral("Wysokość wiersza"));
    first->addWidget(rowHeight);
    QToolButton* colWidth = button("ColumnWidthButton", TPicture::ColumnWidth, {}, &TMainPlug::Kolumny1Click);
    colWidth->setAccessibleName(QStringLiteral("Szerokość kolumny"));
    first->addWidget(colWidth);
    first->addStretch(1);
    lines->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(1);
    auto* backLabel = new QLabel(QStringLiteral("Tł&o"), band);
    background_ = new ColorList(band);
    background_->setObjectName(QStringLiteral("CellBackGroundColor"));
    backLabel->setBuddy(background_);
    auto* textLabel = new QLabel(QStringLiteral("Te&kst"), band);
    textColor_ = new ColorList(band);
    textColor_->setObjectName(QStringLiteral("TextColor"));
    textLabel->setBuddy(textColor_);
    // These signals write the chosen colour into the model. Refresh blocks them while it sets the
    // lists itself.
    connect(background_, &ColorList::valueChanged, this, &TMainPlug::BackgroundChange);
    connect(textColor_, &ColorList::valueChanged, this, &TMainPlug::TextColorChange);
    second->addWidget(backLabel);
    second->addWidget(background_);
    second->addSpacing(6);
    second->addWidget(textLabel);
    second->addWidget(textColor_);
    second->addSpacing(6);
    second->addWidget(button("MergeCentreButton", TPicture::MergeCentre, QStringLiteral("Scalaj i centruj"),
                             &TMainPlug::SpeedButton15Click));
    second->addSpacing(6);
    second->addWidget(button("AlignLeftButton", TPicture::AlignLeft, QStringLiteral("Zawartość komórki do lewej"),
                             &TMainPlug::AlignLeftClick));
    second->addWidget(button("AlignCenterButton", TPicture::AlignCenter,
                             QStringLiteral("Zawartość komórki wycentrowana"), &TMainPlug::AlignCenterClick));
    second->addWidget(button("AlignRightButton", TPicture::AlignRight,
                             QStringLiteral("Zawartość komórki do prawej"), &TMainPlug::AlignRightClick));
    second->addSpacing(6);
    second->addWidget(button("VAlignTopButton", TPicture::VAlignTop, QStringLiteral("Zawartość komórki do góry"),
                             &TMainPlug::VAlignTopClick));
    second->addWidget(button("VAlignMiddleButton", TPicture::VAlignMiddle,
                             QStringLiteral("Zawartość komórki do środka"), &TMainPlug::VAlignMiddleClick));
    second->addWidget(button("ValignBottomButton", TPicture::VAlignBottom,
                             QStringLiteral("Zawartość komórki do dołu"), &TMainPlug::ValignBottomClick));
    second->addStretch(1);
    lines->addLayout(second);

    auto* third = new QHBoxLayout;
    auto* cellLabel = new QLabel(QStringLiteral("&Zawartość komórki"), band);
    third->addWidget(cellLabel);
    editedText_ = new QLineEdit(band);
    cellLabel->setBuddy(editedText_);
    editedText_->setObjectName(QStringLiteral("EditedText"));
    editedText_->setFixedWidth(525);
    editedText_->setAccessibleName(QStringLiteral("Tekst komórki"));
    // textEdited is sent for the user's typing and not for setText. With textChanged, Refresh
    // would write the shown text back into the cells each time the selection moved.
    connect(editedText_, &QLineEdit::textEdited, this, &TMainPlug::EditedTextEdited);
    // The filter lets the window's shortcuts work while the cursor is in this field; see
    // eventFilter.
    editedText_->installEventFilter(this);
    third->addWidget(editedText_);
    auto* borders = new QToolButton(band);
    borders->setObjectName(QStringLiteral("BorderPicker"));
    borders->setIcon(WizardPicture(TPicture::Borders));
    borders->setPopupMode(QToolButton::InstantPopup);
    auto* choices = new QMenu(borders);
    for (int i = 0; i < 10; ++i) {
        QAction* choice = choices->addAction(WizardPicture(TPicture::Borders), QString::number(i + 1));
        // The lambda keeps the index counted from 0 while the entry shows it counted from 1.
        connect(choice, &QAction::triggered, this, [this, i] { BorderChoice(i); });
    }
    borders->setMenu(choices);
    borders->hide();
    third->addWidget(borders);
    third->addStretch(1);
    lines->addLayout(third);
}

// Makes one button for each row of the table below. The kind, name and value of a row go unchanged
// to PlaceFormElement when its button is clicked.
void TMainPlug::BuildPalette(QWidget* strip) {
    struct Tool {
        const char* name;
        int kind;  // -1: no action
        const char* element;
        const char* value;
    };
    static const Tool tools[] = {
        {"FormSubmit", kFormSubmit, "submit", "SUBMIT"},
        {"FormReset", kFormReset, "reset", "RESET"},
        {"FormText", kFormText, "edit1", "TextBox"},
        {"FormPassword", kFormPassword, "password1", "Password"},
        {"FormTextArea", -1, "", ""},
        {"FormCheckBox", kFormCheckBox, "check1", "CheckBox"},
        {"FormRadio", kFormRadio, "radio1", "RadioGroup"},
    };
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Tool& tool : tools) {
        auto* b = new QToolButton(strip);
        b->setObjectName(QString::fromLatin1(tool.name));
        b->setAutoRaise(true);
        b->setFixedSize(33, 33);
        // The row with kind -1 still needs a picture, so it borrows the text area's; the negative
        // value itself must not reach FormKindPicture, whose kinds start at 0.
        b->setIcon(FormKindPicture(tool.kind < 0 ? kFormTextArea : tool.kind, 23));
        b->setIconSize(QSize(23, 23));
        if (tool.kind >= 0)
            connect(b, &QToolButton::clicked, this, [this, tool] {
                (void)grid_->Model().PlaceFormElement(static_cast<std::uint8_t>(tool.kind), tool.element,
                                                      tool.value);
                // The model has changed, so the fields and the status panels are filled again.
                Refresh();
            });
        column->addWidget(b);
    }
    column->addStretch(1);
}

// --- Refresh and typing -----------------------------------------------------------------------

void TMainPlug::Refresh() {
    // Brings the controls in line with the model and is called after commands and selection
    // changes. When there is no current cell the fields keep what they show, while the status bar
    // and the parameters window are still updated.
    const TTabler2000& model = grid_->Model();
    if (const TCellData* cell = model.CellAt(model.Row(), model.Col())) {
        // Filling the fields writes nothing back into the table.
        const QSignalBlocker blockBackground(background_);
        const QSignalBlocker blockText(textColor_);
        background_->setValue(cell->BgColor);
        textColor_->setValue(cell->FontColor);
        // The text field needs no signal blocker: setText sends no textEdited, the one signal of
        // it that is connected here.
        editedText_->setText(FromWin1250(cell->Text));
    }
    RefreshStatus();
    // The parameters window exists only after Pokaoknoparametrw1Click first made it.
    if (properties_) properties_->Refresh();
}

void TMainPlug::RefreshStatus() {
    const TTabler2000& model = grid_->Model();
    const TCellRect rect = model.SelectionRect();
    // The model counts from 0 and the panel from 1, with the row before the column. A selection
    // with Top 0, Left 0, Bottom 1 and Right 2 shows as "( 1 ; 1) - ( 2 ; 3 )".
    panels_[2]->setText(QStringLiteral("( %1 ; %2) - ( %3 ; %4 )")
                            .arg(rect.Top + 1)
                            .arg(rect.Left + 1)
                            .arg(rect.Bottom + 1)
                            .arg(rect.Right + 1));
    // Shows the size of the current cell's whole merge group, width first. The percent mark
    // depends on HeightUnit alone and then stands for both numbers.
    const TCellSize size = model.MergedSize(model.Row(), model.Col());
    QString text = QStringLiteral("( %1 ; %2)").arg(size.Width).arg(size.Height);
    if (model.Table().HeightUnit == 1) text += QStringLiteral(" [%]");
    panels_[1]->setText(text);
}

void TMainPlug::ShowEditPage() {
    pages_->setCurrentWidget(editPage_);
}

// Carries typing on the grid over into the text field. The new characters are appended, so "c"
// typed on a cell holding "ab" gives "abc".
void TMainPlug::GridKeyPress(const QString& text) {
    editedText_->setFocus(Qt::OtherFocusReason);
    // Any printable character starts the cell's text: Polish letters, digits, punctuation.
    QString typed;
    for (const QChar ch : text)
        if (ch.isPrint()) typed += ch;
    // Keys without a printable character, such as Enter, change no text, but the focus has already
    // moved to the field.
    if (typed.isEmpty()) return;
    const QString content = editedText_->text() + typed;
    editedText_->setText(content);
    editedText_->setCursorPosition(static_cast<int>(content.size()));
    // setText above sent no textEdited, so the handler is called directly; without this the cell
    // would not get the new text.
    EditedTextEdited(content);
}

// Writes the field's text into the selected cells, converted because the model keeps Windows-1250.
// The edit page comes forward first, since the field can also be typed into while the preview is
// showing.
void TMainPlug::EditedTextEdited(const QString& text) {
    // Only real edits reach here: moving the caret or selecting changes no cell.
    ShowEditPage();
    (void)grid_->Model().SetCellsText(ToWin1250(text));
}

// A negative value from the list means "no colour" and becomes the model's own mark for it. The
// focus then returns to the grid, so the next key typed goes to the cell and not to the colour
// list.
void TMainPlug::BackgroundChange(int colour) {
    (void)grid_->Model().SetCellsColor(colour < 0 ? kTableNoColor : colour);
    grid_->setFocus(Qt::OtherFocusReason);
}

// Uses the same translation of negative values as BackgroundChange, but leaves the focus where it
// is.
void TMainPlug::TextColorChange(int colour) {
    (void)grid_->Model().SetCellsFontColor(colour < 0 ? kTableNoColor : colour);
}

// --- Commands ---------------------------------------------------------------------------------

void TMainPlug::Nowatabela1Click() {
    TNewTable dialog(this);
    // Cancelling returns before the model is touched, so the present table stays.
    if (dialog.exec() != QDialog::Accepted) return;
    (void)grid_->Model().NewTable(dialog.Rows(), dialog.Cols(), dialog.TableWidth(),
                                  dialog.TableHeight(), dialog.Unit());
    Refresh();
}

std::unique_ptr<QFileDialog> TMainPlug::MakeSaveDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Zapisz tabelkę"));
    dialog->setObjectName(QStringLiteral("SaveTable"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Dokument HTML (*.html *.htm *.shtm *.asp *.shtml)"));
    // Added to a name typed without an extension: "tabela" is saved as "tabela.html".
    dialog->setDefaultSuffix(QStringLiteral("html"));
    // The question about a file that exists is the program's own, like all its questions.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    return dialog;
}

// Holds the way a file name is asked for, by reference, so that another can be set. A replacement
// must return a UTF-8 path, or "" for "cancelled", which Zapiszjako1Click takes as the sign to
// stop.
std::function<std::string(QWidget*)>& TMainPlug::SaveFileChoice() {
    static std::function<std::string(QWidget*)> choice = [](QWidget* parent) {
        const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(parent);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::string();
        // The path is copied out as text here, because the dialog is destroyed when the function
        // returns.
        return ToUtf8Path(dialog->selectedFiles().front());
    };
    return choice;
}

void TMainPlug::Zapiszjako1Click() {
    const std::string file = SaveFileChoice()(this);
    if (file.empty()) return;
    // The question comes only for a name that already exists. Any answer other than yes ends the
    // command with the old file untouched.
    if (FileExists(file) &&
        AskYesNo("Plik \"" + file + "\" już istnieje. Czy zastąpić go?") != kAnswerYes)
        return;
    (void)WriteTextFile(file, TableText());
}

void TMainPlug::Waciwoi1Click() {
    // The dialog is given the model itself as well as fields of its own. Cell spacing and border
    // are read from those fields after exec returns, while the dialog object still exists.
    TTableProperties dialog(grid_->Model(), this);
    dialog.exec();
    // Written back whichever way the dialog closed.
    grid_->Model().SetCellSpacing(dialog.CellSpacing());
    grid_->Model().SetBorder(dialog.Border());
}

void TMainPlug::Zakocz1Click() {
    close();
}

// Escape ends in reject, which in QDialog hides the window without a close event. Going through
// close() instead makes closeEvent ask its questions and fill in the result.
void TMainPlug::reject() {
    close();
}

void TMainPlug::Schowka1Click() {
    // The clipboard takes Unicode, so the Windows-1250 text is converted first; otherwise the
    // Polish letters would come out wrong.
    QApplication::clipboard()->setText(FromWin1250(TableText()));
}

void TMainPlug::Wyczy1Click() {
    (void)grid_->ClearCells();
}

void TMainPlug::RowsAlignClick() {
    (void)grid_->Model().DistributeRows();
    // The row heights may have changed, and the size panel shows the height of the current cell.
    Refresh();
}

void TMainPlug::ColsAlignClick() {
    (void)grid_->Model().DistributeColumns();
    Refresh();
}

void TMainPlug::Scalajkomrki1Click() {
    // MergeCells returns false when the selection cannot be merged, and the user is told so.
    // Refresh runs in both cases.
    if (!grid_->Model().MergeCells())
        Messages().ShowMessage(kMergeRefused, MessageKind::Information);
    Refresh();
}

void TMainPlug::Rozdzielkomrki1Click() {
    // Works as the merge command does: a refusal is reported, and the fields are filled again
    // either way.
    if (!grid_->Model().SplitCells())
        Messages().ShowMessage(kSplitRefused, MessageKind::Information);
    Refresh();
}

void TMainPlug::SpeedButton15Click() {
    TTabler2000& model = grid_->Model();
    // A refused merge ends the command here, so the cells are not centred without having been
    // joined. After a merge, 1 stands for the centre in both directions, as in AlignCenterClick
    // and VAlignMiddleClick.
    if (!model.MergeCells()) {
        Messages().ShowMessage(kMergeRefused, MessageKind::Information);
        return;
    }
    (void)model.SetCellsAlign(1);
    (void)model.SetCellsVAlign(1);
    Refresh();
}

void TMainPlug::Wstawwiersz1Click() {
    // The edit page comes forward first, so that the user sees the new row even when the command
    // was given from the preview.
    ShowEditPage();
    (void)grid_->Model().InsertRow();
    Refresh();
}

void TMainPlug::Wstawkolumn1Click() {
    ShowEditPage();
    (void)grid_->Model().InsertColumn();
    Refresh();
}

void TMainPlug::Usuwiersz1Click() {
    // As with inserting, the grid is brought to the front before the row goes.
    ShowEditPage();
    (void)grid_->Model().DeleteRow();
    Refresh();
}

void TMainPlug::Usukolumn1Click() {
    (void)grid_->Model().DeleteColumn();
    // The current cell may now be a different one, so its text and colours have to be read again.
    Refresh();
}

// Switches to the preview only from the edit page and only while an engine is available. In every
// other case it shows the edit page, so F5 without an engine changes nothing. Selecting the
// preview page runs PageChange, which loads the table.
void TMainPlug::Przeczokna1Click() {
    if (pages_->currentWidget() == editPage_ && previewPossible_)
        pages_->setCurrentWidget(previewPage_);
    else
        ShowEditPage();
}

void TMainPlug::Wiersza1Click() {
    TTabler2000& model = grid_->Model();
    const int row = model.Row();
    const int most = model.MaxRowHeight(row);
    // A limit of 0 or less means there is no height to set, and the command ends before RowAt is
    // dereferenced below.
    if (most <= 0) return;
    // Offers the present height with the limit just read. The last argument before the parent says
    // whether the numbers are percentages.
    TSizeProperties dialog(TSizeProperties::kRow, model.RowAt(row)->Height, most,
                           model.Table().HeightUnit == 1, this);
    if (dialog.exec() != QDialog::Accepted) return;
    (void)model.SetRowHeight(row, dialog.Value());
    // The row and its limit were read before the dialog opened; the new height shows in the size
    // panel after this.
    Refresh();
}

void TMainPlug::Kolumny1Click() {
    TTabler2000& model = grid_->Model();
    const int col = model.Col();
    const int most = model.MaxColumnWidth(col);
    if (most <= 0) return;
    // A column has no record of its own here: its present width is read from its cell in row 0.
    // HeightUnit tells whether widths are percentages too, as it does for heights.
    TSizeProperties dialog(TSizeProperties::kColumn, model.CellAt(0, col)->Width, most,
                           model.Table().HeightUnit == 1, this);
    if (dialog.exec() != QDialog::Accepted) return;
    (void)model.SetColumnWidth(col, dialog.Value());
    Refresh();
}

// The values 0, 1 and 2 run from left to right here, and from top to bottom in the three vertical
// commands. None of them calls Refresh, as neither the band's fields nor the status panels show
// the placement.
void TMainPlug::AlignLeftClick() { (void)grid_->Model().SetCellsAlign(0); }
void TMainPlug::AlignCenterClick() { (void)grid_->Model().SetCellsAlign(1); }
void TMainPlug::AlignRightClick() { (void)grid_->Model().SetCellsAlign(2); }
void TMainPlug::VAlignTopClick() { (void)grid_->Model().SetCellsVAlign(0); }
void TMainPlug::VAlignMiddleClick() { (void)grid_->Model().SetCellsVAlign(1); }
void TMainPlug::ValignBottomClick() { (void)grid_->Model().SetCellsVAlign(2); }

// choice counts from 0, so the entry labelled 3 arrives as 2 and switches all six border values
// on, and the entry labelled 8 arrives as 7 and switches them off. The other entries change
// nothing.
void TMainPlug::BorderChoice(int choice) {
    if (choice == 2) (void)grid_->Model().SetCellsBorders(1, 1, 1, 1, 1, 1);
    if (choice == 7) (void)grid_->Model().SetCellsBorders(0, 0, 0, 0, 0, 0);
}

void TMainPlug::Pomoc2Click() {
    const QString file = FromUtf8Path(helpFile_);
    // Checked before the window is made, so a missing or unreadable file gives a message and not
    // an empty help window.
    if (!QFileInfo(file).isReadable()) {
        Messages().ShowMessage("Nie można otworzyć pliku pomocy \"" + helpFile_ + "\".", MessageKind::Error);
        return;
    }
    // Made on the first call and reused later. As a child it is destroyed with the wizard and
    // stays usable while the modal wizard blocks other windows; the Qt::Window flag still makes it
    // a window of its own.
    if (!help_) {
        help_ = new QTextBrowser(this);
        help_->setWindowFlags(Qt::Window);
        help_->setObjectName(QStringLiteral("WizardHelp"));
        help_->setWindowTitle(QStringLiteral("Ketra II Kreator tabel – pomoc"));
        help_->resize(560, 480);
    }
    QUrl url = QUrl::fromLocalFile(file);
    // Opens the page at its anchor "program_about", also when the user had scrolled or followed
    // links since the last time.
    url.setFragment(QStringLiteral("program_about"));
    help_->setSource(url);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TMainPlug::Oprogramie1Click() {
    // The dialog lives on the stack and owns the widgets made below, so they are freed together
    // when the function returns.
    QDialog about(this);
    about.setObjectName(QStringLiteral("About"));
    about.setWindowTitle(QStringLiteral("O programie"));
    auto* layout = new QVBoxLayout(&about);
    auto* title = new QLabel(QStringLiteral("<b>Ketra II Kreator tabel</b><br>Wersja 1.0"), &about);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

void TMainPlug::Pokaoknoparametrw1Click() {
    // Made and placed once. Later calls skip this block, so the window reappears where the user
    // moved it.
    if (!properties_) {
        properties_ = new TProperties(grid_, this);
        // Beside the wizard, on the side the screen has room on.
        const QRect frame = frameGeometry();
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                              : QRect();
        const int width = properties_->frameGeometry().width();
        int x = frame.right() + 8;
        // Goes to the left when the right side has no room. With the wizard from 356 to 1000, a
        // width of 300 and a screen ending at 1279, x is 1008 and 1308 is too far, so x becomes
        // 356 - 300 - 8 = 48. The maximum keeps it from starting left of the screen.
        if (screen.isValid() && x + width > screen.right()) x = std::max(screen.left(), frame.left() - width - 8);
        properties_->move(x, frame.top());
    }
    properties_->show();
    properties_->raise();
    properties_->Refresh();
}

// --- Preview ----------------------------------------------------------------------------------

void TMainPlug::PageChange(int index) {
    // Every switch to the preview writes and loads the page again, so it shows the table as it is
    // at that moment.
    if (pages_->widget(index) == previewPage_) ShowPreview();
}

// Puts the table into a page, writes that to the preview file and has the browser load it. The
// bytes are Windows-1250, which is why the page names that charset.
void TMainPlug::ShowPreview() {
    // A whole page that names its charset, so the browser shows the Polish letters right.
    const std::string page =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1250\">\r\n</head>\r\n<body>\r\n" +
        TableText() + "</body>\r\n</html>";
    const std::string file = PreviewFile();
    // Without the file there is nothing to load, so a failed write ends here, before the web
    // engine is even started.
    if (!WriteTextFile(file, page)) return;
    if (!preview_) {
        // The web engine comes in with the preview library, here and not at start.
        preview_ = CreatePreviewPane(previewPage_, nullptr);
        // A null pane means the preview library could not provide one. The page is then withdrawn,
        // so the user is not left on an empty tab.
        if (!preview_) {
            HidePreviewPage();
            return;
        }
        preview_->Widget()->setObjectName(QStringLiteral("PreviewBrowser"));
        previewPage_->layout()->addWidget(preview_->Widget());
        // An engine that dies takes the page with it; the rest of the window goes on.
        preview_->SetEngineLostHandler([this] { HidePreviewPage(); });
    }
    // Needed on every call, not only the first: the pane is reused and the file under the same
    // name has new content.
    preview_->ShowFile(file);
}

// Clearing the flag first keeps F5 from going back to the preview. The edit page is selected
// before the tab is hidden, so the choice of the next page is not left to QTabWidget. Nothing
// below sets the flag again.
void TMainPlug::HidePreviewPage() {
    previewPossible_ = false;
    ShowEditPage();
    pages_->setTabVisible(pages_->indexOf(previewPage_), false);
}

// --- Showing and closing ----------------------------------------------------------------------

void TMainPlug::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame is centred with its title bar and borders, within the part of the screen that
        // panels leave free. This happens at every show event.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // With the focus on the grid, typing right after opening goes into the current cell.
    grid_->setFocus(Qt::OtherFocusReason);
}

bool TMainPlug::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride before it looks for a matching shortcut, and a line edit accepts
    // it for its own editing keys. Without this step Ctrl+C and Ctrl+X would copy and cut in the
    // field; with it they copy the table and close the wizard.
    if (watched == editedText_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                // Not taken by the text box: the shortcut runs the window's command.
                event->ignore();
                // Returning true keeps the event from the text field, which would otherwise accept
                // it and take the key for itself.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TMainPlug::closeEvent(QCloseEvent* event) {
    // Both results are set anew at each attempt, so the answers from a close that was refused do
    // not carry over.
    exported_ = false;
    result_ = TableText();
    // Both questions on every attempt; only the attempt that closes counts.
    const bool close = AskYesNo(kCloseQuestion) == kAnswerYes;
    // The text was taken before the questions. It is kept only on yes; on any other answer it is
    // cleared, so result_ and exported_ always agree.
    if (AskYesNo(kExportQuestion) == kAnswerYes)
        exported_ = true;
    else
        result_.clear();
    if (!close) {
        // An ignored close event leaves the window open, with the table and the helper windows as
        // they were.
        event->ignore();
        return;
    }
    // The parameters and help windows are windows of their own and may outlast the closing, since
    // the wizard object can still exist while its result is read. They are therefore hidden here.
    if (properties_) properties_->hide();
    if (help_) help_->hide();
    // Accepting hides the dialog, which also ends a running exec().
    event->accept();
}
