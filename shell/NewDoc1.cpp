#include "shell/NewDoc1.h"

#include "common/UserData.h"
#include "common/HTMLEdit.h"
#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/DocumentText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Roles of the data kept with each icon. The slots take the file from kPathRole, because the
// visible text is only a caption and names neither folder nor extension.
constexpr int kPathRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kIconSize = 32;

// Paths are UTF-8 bytes in std::string and become QString for Qt. Going through c_str() ends the
// result at the first zero byte.
QString FromPath(const std::string& path) {
    return QString::fromUtf8(path.c_str());
}
std::string ToPath(const QString& path) {
    return path.toUtf8().toStdString();
}

// A sheet of paper with a folded corner; the mark tells the kind of template.
QPixmap Sheet(const QColor& band, const QString& mark) {
    QPixmap image(kIconSize, kIconSize);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // The half coordinates put the one-pixel pen on the middle of a pixel; at whole numbers
    // antialiasing would spread each edge over two.
    sheet.moveTo(5.5, 1.5);
    sheet.lineTo(20.5, 1.5);
    sheet.lineTo(27.5, 8.5);
    sheet.lineTo(27.5, 30.5);
    sheet.lineTo(5.5, 30.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(20.5, 1.5);
    corner.lineTo(20.5, 8.5);
    corner.lineTo(27.5, 8.5);
    p.setBrush(QColor(220, 220, 220));
    p.drawPath(corner);
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (int y = 12; y <= 16; y += 2) p.drawLine(9, y, 24, y);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // Drawn after the sheet and its grey lines so that it covers them; it starts at x = 1, left of
    // the sheet's edge at 5.5.
    p.drawRoundedRect(QRectF(1, 19, 26, 10), 2, 2);
    QFont font;
    // A size in pixels keeps the mark within the band's height of 10 whatever the screen's
    // resolution.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    // Text is drawn with the pen, and the NoPen set for the band would leave the mark invisible.
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 19, 26, 10), Qt::AlignCenter, mark);
    return image;
}

// The image list: 0 page template, 1 plain page, 2 script of a subfolder, 3 database template,
// 4 script.
QList<QIcon> TemplateImages() {
    // FillPage picks an icon by its position here, so the order must agree with TNewDoc::Image.
    // Position 1 has no value in that enum but must stay, or the icons after it would move.
    return {QIcon(Sheet(QColor(40, 90, 170), QStringLiteral("HTML"))),
            QIcon(Sheet(QColor(130, 130, 130), QString())),
            QIcon(Sheet(QColor(150, 100, 40), QStringLiteral("SCP"))),
            QIcon(Sheet(QColor(40, 130, 70), QStringLiteral("DBT"))),
            QIcon(Sheet(QColor(200, 110, 20), QStringLiteral("SCP")))};
}

// Image of a template by its extension (any case), or -1 when the file is no template.
int TemplateImage(const QString& fileName, bool subfolder) {
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return -1;
    // Only the part from the last dot on counts: "letter.v2.TPL" gives ".tpl" and a page template,
    // "letter.tpl.bak" gives ".bak" and -1.
    const std::string ext = LowerCase(ToPath(fileName.mid(dot)));
    if (ext == ".tpl") return TNewDoc::kImageTpl;
    if (ext == ".dbt") return TNewDoc::kImageDbt;
    if (ext == ".scp") return subfolder ? TNewDoc::kImageScpSubfolder : TNewDoc::kImageScp;
    return -1;
}

// A folder gets a page only when it is a plain folder: not hidden, not read-only, not a link.
// Read-only is the entry's own mode (no write bit for its owner), not what this user may do,
// so a template tree installed by another user still shows all its pages.
bool PlainFolder(const QFileInfo& entry) {
    // isDir() follows a link to its target, so a link to a folder has to be ruled out by a test of
    // its own.
    return entry.isDir() && !entry.isSymLink() && !entry.fileName().startsWith(QLatin1Char('.')) &&
           (entry.permissions() & QFileDevice::WriteOwner);
}

// By name, as a file manager shows them: without regard to case, in the user's language.
std::vector<DataEntry> ListingOrder(std::vector<DataEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const DataEntry& a, const DataEntry& b) {
        return QString::localeAwareCompare(FromPath(a.name).toLower(),
                                           FromPath(b.name).toLower()) < 0;
    });
    return entries;
}

// The template a new document starts from unless the user picks another: first on its page and
// selected, so OK and Enter take it.
const QString kDefaultTemplate = QStringLiteral("Strona HTML5.tpl");

}  // namespace

// The result of exec() is not needed: the slots have done their work by the time they close the
// dialog.
void ExecuteNewDocumentDialog(HostApplication& host) {
    TNewDoc dialog(TNewDoc::ProgramTemplateFolder(), host.mainWindow);
    dialog.exec();
}

std::string TNewDoc::ProgramTemplateFolder() {
    return ProgramPath("/Resources/Templates/");
}

TNewDoc::TNewDoc(std::string templateFolder, QWidget* parent)
    : QDialog(parent), templateFolder_(std::move(templateFolder)) {
    setObjectName(QStringLiteral("NewDoc"));
    setWindowTitle(QStringLiteral("Nowy dokument"));
    setFixedSize(414, 286);

    templates_ = new QTabWidget(this);
    templates_->setObjectName(QStringLiteral("Templates"));

    auto* kind = new QGroupBox(this);
    kind->setObjectName(QStringLiteral("DocumentKind"));
    newDocument_ = new QRadioButton(QStringLiteral("Nowy dokument"), kind);
    newDocument_->setObjectName(QStringLiteral("NewDocument"));
    newDocument_->setChecked(true);
    newTemplate_ = new QRadioButton(QStringLiteral("Nowy szablon"), kind);
    newTemplate_->setObjectName(QStringLiteral("NewTemplate"));
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->setContentsMargins(8, 4, 8, 4);
    kindLayout->setSpacing(2);
    kindLayout->addWidget(newDocument_);
    kindLayout->addWidget(newTemplate_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &TNewDoc::OpenClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(kind);
    bottom->addStretch();
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(templates_, 1);
    layout->addLayout(bottom);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    QAction* open = popupMenu_->addAction(QStringLiteral("Otwórz"), this, &TNewDoc::OpenClick);
    open->setObjectName(QStringLiteral("Open"));
    popupMenu_->setDefaultAction(open);
    popupMenu_->addSeparator();
    popupMenu_->addAction(QStringLiteral("Usuń"), this, &TNewDoc::DeleteClick)
        ->setObjectName(QStringLiteral("Delete"));
    popupMenu_->addAction(QStringLiteral("Edytuj"), this, &TNewDoc::EditClick)
        ->setObjectName(QStringLiteral("Edit"));
    popupMenu_->addSeparator();
    popupMenu_->addAction(QStringLiteral("Przywróć domyślne"), this, &TNewDoc::RestoreDefaultsClick)
        ->setObjectName(QStringLiteral("RestoreDefaults"));
}

TNewDoc::~TNewDoc() = default;

void TNewDoc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; without this flag a later show would add all pages a
    // second time and move the window back to the centre.
    if (filled_) return;
    filled_ = true;
    if (QScreen* where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

// The menu's commands work on the selected icon of the active page, not on the point clicked, and
// do nothing when none is selected.
void TNewDoc::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->popup(event->globalPos());
    event->accept();
}

void TNewDoc::FormShow() {
    const QList<QIcon> images = TemplateImages();
    // The installed templates with the user's changed, added and removed ones over them.
    FillPage(QStringLiteral("Standardowe"), templateFolder_, false, images);
    for (const DataEntry& entry : ListingOrder(ListDataFolder(templateFolder_)))
        if (entry.folder && PlainFolder(QFileInfo(FromPath(ReadPath(entry.path)))))
            FillPage(FromPath(entry.name), entry.path, true, images);
    templates_->setCurrentIndex(0);
    auto* standard = templates_->widget(0)->findChild<QListWidget*>();
    standard->setFocus();
    if (standard->count() > 0) {
        const bool isDefault =
            standard->item(0)->toolTip().compare(kDefaultTemplate, Qt::CaseInsensitive) == 0;
        standard->selectionModel()->setCurrentIndex(
            standard->model()->index(0, 0),
            isDefault ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    }
}

void TNewDoc::FillPage(const QString& caption, const std::string& folder, bool subfolder,
                       const QList<QIcon>& images) {
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("TemplateList"));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kIconSize, kIconSize));
    list->setGridSize(QSize(88, 64));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWordWrap(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list, &QListWidget::itemDoubleClicked, this, &TNewDoc::OpenClick);
    list->installEventFilter(this);

    std::vector<DataEntry> files;
    for (const DataEntry& entry : ListingOrder(ListDataFolder(folder)))
        if (!entry.folder && QFileInfo(FromPath(ReadPath(entry.path))).isFile())
            files.push_back(entry);
    if (!subfolder)
        std::stable_partition(files.begin(), files.end(), [](const DataEntry& file) {
            return FromPath(file.name).compare(kDefaultTemplate, Qt::CaseInsensitive) == 0;
        });
    for (const DataEntry& file : files) {
        const QString name = FromPath(file.name);
        const int image = TemplateImage(name, subfolder);
        if (image < 0) continue;
        auto* item = new QListWidgetItem(images.value(image),
                                         FromPath(FileNameWithoutExt(file.name)), list);
        // Where the template stands among the installed ones; ReadPath finds the user's.
        item->setData(kPathRole, FromPath(file.path));
        item->setData(kImageRole, image);
        item->setToolTip(name);
    }
    // The list fills its page less one pixel on each side.
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(1, 1, 1, 1);
    pageLayout->addWidget(list);
    templates_->addTab(page, caption);
}

bool TNewDoc::eventFilter(QObject* watched, QEvent* event) {
    // Enter takes the icon with the focus mark, which the keyboard moves without selecting.
    auto* list = qobject_cast<QListWidget*>(watched);
    // The key is not consumed, only prepared for: the icon is selected first, then the event goes
    // its usual way. An existing selection is left alone.
    if (list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem() &&
            list->selectedItems().isEmpty())
            list->currentItem()->setSelected(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Gives nullptr when there is no page yet, when nothing is selected, or when the item has no text,
// so callers must test the result. The list allows a single selection, hence the first item is the
// only one.
QListWidgetItem* TNewDoc::SelectedItem() const {
    QWidget* page = templates_->currentWidget();
    auto* list = page ? page->findChild<QListWidget*>() : nullptr;
    if (!list) return nullptr;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty() || selected.first()->text().isEmpty()) return nullptr;
    return selected.first();
}

void TNewDoc::OpenClick() {
    QListWidgetItem* item = SelectedItem();
    if (!item) return;
    const std::string path = ToPath(item->data(kPathRole).toString());
    const QFileInfo file(FromPath(ReadPath(path)));
    if (file.isFile()) {
        if (newTemplate_->isChecked() || !file.isReadable()) {
            // The program's Open (through the engine) reads it in its encoding and reports a
            // file it cannot read. The template is edited in the user's own copy of the folder.
            const std::string edited = WritePath(path);
            (void)OpenEditFile(edited.empty() ? path : edited);
        } else {
            // A document of its own, not the template's tab renamed: the template may be open
            // for editing already, and the engine would hand that tab back.
            // Read like any file, so the first save writes the template's encoding again.
            const DocumentFile document = ReadDocumentFile(ReadPath(path));
            (void)OpenEditDocument(kNewDocumentName, document.unicode,
                                   FileStateOf(document, FileStamp()));
        }
    }
    accept();
}

void TNewDoc::EditClick() {
    QListWidgetItem* item = SelectedItem();
    if (!item) return;
    const std::string path = ToPath(item->data(kPathRole).toString());
    if (QFileInfo(FromPath(ReadPath(path))).isFile()) {
        const std::string edited = WritePath(path);
        (void)OpenEditFile(edited.empty() ? path : edited);
    }
    accept();
}

void TNewDoc::RestoreDefaultsClick() {
    if (!HasUserOverride(templateFolder_)) {
        Messages().ShowMessage("Nie ma tu Twoich zmian: obowiązują szablony zainstalowanego "
                               "programu.",
                               MessageKind::Information);
        return;
    }
    if (AskYesNo("Przywrócić domyślne szablony? Twoje zmiany zostaną usunięte.") != kAnswerYes)
        return;
    if (!RestoreShippedData(templateFolder_))
        Messages().ShowMessage("Nie można usunąć Twoich zmian w \"" + WriteTarget(templateFolder_) +
                                   "\".",
                               MessageKind::Error);
    // The pages again, from what is there now.
    while (templates_->count() > 0) {
        QWidget* page = templates_->widget(0);
        templates_->removeTab(0);
        delete page;
    }
    FormShow();
}

void TNewDoc::DeleteClick() {
    QListWidgetItem* item = SelectedItem();
    if (!item) return;
    const std::string question = "Jesteś pewny, że chcesz usunąć szablon " + ToPath(item->text());
    if (AskYesNo(question) != kAnswerYes) return;
    // An installed template is noted as removed for this user only.
    if (!RemoveDataFile(ToPath(item->data(kPathRole).toString()))) {
        Messages().ShowMessage("Nie można usunąć szablonu " + ToPath(item->text()) + ".",
                               MessageKind::Error);
        return;
    }
    delete item;
}
