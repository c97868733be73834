/*
 * Offers to copy or move a file linked from outside the document's folder, and hands back the path
 * to link instead. PlaceChosenFile decides whether the offer is needed and calls
 * CorectFileLocation, which sets up the host and runs the dialog. The dialog walks forward through
 * three group boxes, with step_ telling NextClick which one is up: the offer, the choice of
 * folder, and the choice between copy and move. The folder travels in the text of choosenDir_,
 * which the suggestion, the tree and transfer share. Nothing on disk changes before transfer runs
 * on the last step.
 */
#include "tagdialogs/CorectLocation1.h"

#include "common/LinkText.h"
#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "tagdialogs/FileTransfer.h"
#include "tagdialogs/TagDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <optional>

namespace {

const char* const kStep1Text =
    "Plik, który wskazałeś, znajduje się w miejscu, które prawdopodobnie nie będzie dostępne po "
    "umieszczeniu dokumentu w sieci. Czy chcesz skopiować plik do miejsca, które będzie "
    "odpowiedniejsze dla tego pliku? \n\nJeżeli tak, wciśnij DALEJ (ENTER). \n\nW przeciwnym "
    "przypadku wciśnij ANULUJ (ESC).";
const char* const kStep3Pattern =
    "Plik #filename zostanie umieszczony w katalogu #newdir \n\nWybierz operację";
const char* const kNoAccess = "Brak dostępu do folderu docelowego!";

// Compared with lower-cased folder names, so entries must be lower case. Their order does not rank
// them, and the fallback name is passed by the caller: "grafika", although "graph" stands first.
const char* const kGraphicsFolders[] = {"graph", "grafika", "images", "rysunki", "obrazki"};
const char* const kMediaFolders[] = {"filmy",  "films", "video",      "media",
                                     "dzwiek", "sound", "multimedia", "muzyka"};

// Item data: the path relative to the document's folder is kept here, and the next role number
// holds the "already read" flag.
constexpr int kPathRole = Qt::UserRole;

// Accepts both slash styles; a path that ends in a slash gives an empty name.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whole entries of an extension list (".gif;*.png;jpg"), each as ".ext" in lower case.
bool ListHolds(const std::string& list, const std::string& extension) {
    // The extension must come in lower case with its dot. For ".jpg" the list ".gif;*.png;jpg"
    // gives ".gif", ".png" and ".jpg", and the third matches. Empty entries, such as the one after
    // a closing ";", match nothing.
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = LowerCase(list.substr(start, end - start));
        if (!entry.empty() && entry[0] == '*') entry.erase(0, 1);
        if (!entry.empty() && entry[0] != '.') entry.insert(0, ".");
        if (!entry.empty() && entry == extension) return true;
        // After the last entry end equals the size, so start passes it and the loop stops.
        start = end + 1;
    }
    return false;
}

// The first subfolder (as written on disk) with one of the names; the fallback when none.
template <std::size_t N>
std::string FirstFolderNamed(const std::vector<std::string>& subfolders,
                             const char* const (&names)[N], const char* fallback) {
    // Folders form the outer loop, so the first folder in the given order wins, not the first
    // name: {"Images", "graph"} gives "Images".
    for (const std::string& folder : subfolders)
        for (const char* name : names)
            if (LowerCase(folder) == name) return folder;
    return fallback;
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// False for a missing path as well as for one that is not a directory; stat follows symbolic
// links.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Only a path is worked out here; a folder that does not exist yet is made by transfer. For
// "Pic.JPG", with "jpg" in the graphics list and no matching subfolder in "/site/", the result is
// "/site/grafika/".
std::string SuggestedFolder(const std::string& documentFolder, const std::string& sourceFile,
                            const std::string& graphics, const std::string& media) {
    const std::string name = FileNameOf(sourceFile);
    const std::size_t dot = name.find_last_of('.');
    const std::string extension =
        dot == std::string::npos ? std::string() : LowerCase(name.substr(dot));
    std::string chosen;
    if (!extension.empty()) {
        const bool isGraphics = ListHolds(graphics, extension);
        const bool isMedia = ListHolds(media, extension);
        // The disk is read only for an extension found in one of the lists.
        if (isGraphics || isMedia) {
            const std::vector<std::string> subfolders = SubfolderNames(documentFolder);
            if (isGraphics) chosen = FirstFolderNamed(subfolders, kGraphicsFolders, "grafika");
            // A later match wins.
            if (isMedia) chosen = FirstFolderNamed(subfolders, kMediaFolders, "multimedia");
        }
    }
    return WithBackslash(documentFolder) + (chosen.empty() ? std::string() : chosen + "/");
}

// Scans the pattern rather than the text being built, so inserted names are never searched for
// placeholders. A file called "#newdir.gif" is shown under that name, and the folder still lands
// at the pattern's own "#newdir".
std::string StepThreeText(const std::string& fileName, const std::string& folder) {
    const std::string pattern = kStep3Pattern;
    std::string text;
    bool nameDone = false, folderDone = false;
    for (std::size_t i = 0; i < pattern.size();) {
        if (!nameDone && pattern.compare(i, 9, "#filename") == 0) {
            text += fileName;
            i += 9;
            nameDone = true;
        } else if (!folderDone && pattern.compare(i, 7, "#newdir") == 0) {
            text += folder;
            i += 7;
            folderDone = true;
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

// A file whose link stays inside the document's folder is returned without a dialog. After a
// cancel, CorectFileLocation gives back the source path, so the link falls back to the file the
// user chose.
std::string PlaceChosenFile(const std::string& chosen, const std::string& documentFile) {
    if (!IsOutsideDocumentFolder(DocumentLink(chosen, documentFile))) return chosen;
    std::string placed;
    CorectFileLocation(&placed, CurrentHost(), documentFile, chosen);
    return placed.empty() ? chosen : placed;
}

// Builds all three steps at once and hides the later two, so going on is a matter of showing and
// hiding. The suggestion is worked out here too, which makes it available through Suggestion()
// before the second step is shown.
TCorectLocation::TCorectLocation(const std::string& documentFile, const std::string& source,
                                 QWidget* parent)
    : QDialog(parent),
      documentFolder_(FolderOfFile(documentFile)),
      source_(source),
      fileName_(FileNameOf(source)) {
    setObjectName(QStringLiteral("TCorectLocation"));
    setWindowTitle(QStringLiteral("Korektor lokalizacji"));
    setModal(true);

    step1_ = new QGroupBox(this);
    step1_->setObjectName(QStringLiteral("Step1"));
    auto* step1Text = new QLabel(QString::fromUtf8(kStep1Text), step1_);
    step1Text->setWordWrap(true);
    auto* step1Layout = new QVBoxLayout(step1_);
    step1Layout->addWidget(step1Text);
    step1Layout->addStretch(1);

    step2_ = new QGroupBox(this);
    step2_->setObjectName(QStringLiteral("Step2"));
    suggest_ = new QLineEdit(step2_);
    suggest_->setObjectName(QStringLiteral("Suggest"));
    suggest_->setToolTip(QStringLiteral("Kliknij dwa razy, aby wybrać ten folder"));
    // QLineEdit has no double-click signal, so eventFilter watches for it.
    suggest_->installEventFilter(this);
    dirList_ = new QTreeWidget(step2_);
    dirList_->setObjectName(QStringLiteral("DirList"));
    dirList_->setHeaderHidden(true);
    dirList_->installEventFilter(this);
    dirList_->setToolTip(QStringLiteral("Kliknij dwa razy (lub Enter), aby wybrać folder"));
    choosenDir_ = new QLineEdit(step2_);
    choosenDir_->setObjectName(QStringLiteral("ChoosenDir"));
    // Filled from the suggestion, a double click on suggest_ or the tree. Text typed into suggest_
    // counts once it is double-clicked.
    choosenDir_->setReadOnly(true);
    auto* step2Layout = new QVBoxLayout(step2_);
    auto* suggestLabel = new QLabel(QStringLiteral("&Sugeruje umieścić plik w folderze"), step2_);
    suggestLabel->setBuddy(suggest_);
    auto* treeLabel =
        new QLabel(QStringLiteral("&Możesz także użyć jednego z poniższych katalogów"), step2_);
    treeLabel->setBuddy(dirList_);
    auto* choiceLabel = new QLabel(QStringLiteral("Twój &wybór"), step2_);
    choiceLabel->setBuddy(choosenDir_);
    step2Layout->addWidget(suggestLabel);
    step2Layout->addWidget(suggest_);
    step2Layout->addWidget(treeLabel);
    step2Layout->addWidget(dirList_, 1);
    step2Layout->addWidget(choiceLabel);
    step2Layout->addWidget(choosenDir_);

    step3_ = new QGroupBox(this);
    step3_->setObjectName(QStringLiteral("Step3"));
    info_ = new QLabel(step3_);
    info_->setObjectName(QStringLiteral("Info"));
    info_->setWordWrap(true);
    modeCopy_ = new QRadioButton(QStringLiteral("&Kopiuj plik"), step3_);
    modeCopy_->setObjectName(QStringLiteral("ModeCopy"));
    modeCopy_->setChecked(true);
    modeMove_ = new QRadioButton(QStringLiteral("&Przenieś plik"), step3_);
    modeMove_->setObjectName(QStringLiteral("ModeMove"));
    auto* step3Layout = new QVBoxLayout(step3_);
    step3Layout->addWidget(info_);
    step3Layout->addWidget(modeCopy_);
    step3Layout->addWidget(modeMove_);
    step3Layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    // Leaving the dialog is up to finish: this button has no accepting role, so a click merely
    // reaches NextClick.
    next_ = buttons->addButton(QStringLiteral("Dalej"), QDialogButtonBox::ActionRole);
    next_->setObjectName(QStringLiteral("Next"));
    next_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    next_->setLayoutDirection(Qt::RightToLeft);  // the glyph on the right
    next_->setDefault(true);
    next_->setAutoDefault(true);
    connect(next_, &QPushButton::clicked, this, &TCorectLocation::NextClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step1_, 1);
    layout->addWidget(step2_, 1);
    layout->addWidget(step3_, 1);
    layout->addWidget(buttons);
    step2_->hide();
    step3_->hide();

    // The tree: the document's folder as "/", its subfolders read when a node is opened, so a
    // large tree costs nothing until the user walks into it; symbolic links are not followed.
    auto* root = new QTreeWidgetItem(dirList_, {QStringLiteral("/")});
    // The root's relative path is empty, so choosing it means the document's folder itself.
    root->setData(0, kPathRole, Utf8(std::string()));
    // The root is read directly because itemExpanded is not connected until after it has been
    // expanded.
    fillChildren(root);
    root->setExpanded(true);
    connect(dirList_, &QTreeWidget::itemExpanded, this, &TCorectLocation::DirListExpanded);
    connect(dirList_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { DirListDblClick(item); });

    // Filters 2 and 4 supply the graphics and the media list, in that order.
    suggestion_ = SuggestedFolder(documentFolder_, source_, ReadFileFilter(2), ReadFileFilter(4));
    suggest_->setText(Utf8(suggestion_));
    // Presetting the choice lets the user go on without touching the tree.
    choosenDir_->setText(Utf8(suggestion_));

    resize(480, 380);
    // Keeps the window the same size while the steps, whose contents differ, replace one another.
    setFixedSize(size());
}

// The closing separator lets transfer append the file name directly.
std::string TCorectLocation::ChoosenFolder() const {
    return WithBackslash(choosenDir_->text().toStdString());
}

// Names below the root, from the top, each followed by "/".
std::string TCorectLocation::folderOf(const QTreeWidgetItem* item) const {
    return item->data(0, kPathRole).toString().toStdString();
}

void TCorectLocation::fillChildren(QTreeWidgetItem* item) {
    // Without this flag, opening a node a second time would add its subfolders again.
    if (item->data(0, kPathRole + 1).toBool()) return;  // read already
    item->setData(0, kPathRole + 1, true);
    const std::string relative = folderOf(item);
    for (const std::string& name : SubfolderNames(WithBackslash(documentFolder_) + relative)) {
        auto* child = new QTreeWidgetItem(item, {Utf8(name)});
        // Below "img/", the folder "icons" gets "img/icons/"; this trailing slash lets the next
        // level be appended the same way.
        child->setData(0, kPathRole, Utf8(relative + name + "/"));
        // Shows the arrow before the folder has been read. Without it an unread node would look
        // childless and could not be opened to trigger the reading.
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Now the real count is known, so a folder without subfolders loses its arrow.
    item->setChildIndicatorPolicy(item->childCount() > 0
                                      ? QTreeWidgetItem::ShowIndicator
                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TCorectLocation::DirListExpanded(QTreeWidgetItem* item) {
    fillChildren(item);
}

void TCorectLocation::DirListDblClick(QTreeWidgetItem* item) {
    // The Enter key passes the tree's current item, which can be null.
    if (!item) return;
    choosenDir_->setText(Utf8(WithBackslash(documentFolder_) + folderOf(item)));
}

bool TCorectLocation::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed, so the line edit still handles the double click in its own way.
    if (watched == suggest_ && event->type() == QEvent::MouseButtonDblClick)
        choosenDir_->setText(suggest_->text());
    // Enter in the tree picks the folder and stays on the step ("Dalej" is Enter elsewhere).
    if (watched == dirList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DirListDblClick(dirList_->currentItem());
            // Consuming the key keeps it from reaching the dialog, where Enter would press the
            // default button and leave the step.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Moves one step forward per click; there is no way back, so the folder is settled once the second
// step is left.
void TCorectLocation::NextClick() {
    if (step_ == 1) {
        step1_->hide();
        step2_->show();
        step_ = 2;
        suggest_->setFocus();  // Enter goes on with the suggestion
    } else if (step_ == 2) {
        // The text is made now because the folder is not final before this point.
        info_->setText(Utf8(StepThreeText(fileName_, ChoosenFolder())));
        step2_->hide();
        step3_->show();
        next_->setText(QStringLiteral("Zakończ"));
        step_ = 3;
        modeCopy_->setFocus();
    } else {
        finish();
    }
}

void TCorectLocation::finish() {
    // On failure the dialog stays open on the last step, where the user can try again or cancel.
    if (transfer()) {
        accept();
        return;
    }
    Messages().ShowMessage(kNoAccess, MessageKind::Error);
}

// Returns true only when the file has reached its target. result_ is set after that, so ResultPath
// stays empty until a transfer succeeds.
bool TCorectLocation::transfer() {
    const std::string folder = ChoosenFolder();
    const std::string target = folder + fileName_;
    // A missing folder of the site is made; one outside the document's folder is not.
    const std::string base = WithBackslash(documentFolder_);
    // The prefix alone is not enough: "/site/../other/" starts with "/site/" and still leads out
    // of it, so a folder containing "/../" is not created. The closing slash on folder lets the
    // test catch ".." as the last part as well.
    if (!IsDirectory(folder) && folder.compare(0, base.size(), base) == 0 &&
        folder.find("/../") == std::string::npos)
        ForceFolders(folder);
    // Tested again on disk, which also covers a ForceFolders call that did not make the folder.
    if (!IsDirectory(folder)) return false;

    TransferResult done;
    if (modeMove_->isChecked()) {
        done = MoveFileTo(source_, target);
    } else {
        // The first attempt forbids overwriting, so an existing target is reported and the user is
        // asked before it is replaced.
        done = CopyFileTo(source_, target, false);
        if (done == TransferResult::TargetExists) {
            const std::string question =
                "Plik \"" + fileName_ + "\" istnieje już w folderze \"" + folder + "\". Nadpisać?";
            // Any answer other than 6, the Yes value, leaves the existing file as it is.
            if (AskYesNo(question) != 6) return false;
            done = CopyFileTo(source_, target, true);
        }
    }
    if (done != TransferResult::Done) return false;
    result_ = target;
    return true;
}

// The result is set to the source path first and replaced only when the dialog is accepted. A
// cancel, an unsaved document or an exception inside the try block therefore gives the caller the
// original file.
extern "C" void CorectFileLocation(std::string* result, HostApplication* app,
                                   const std::string& documentFileName,
                                   const std::string& sourcePath) {
    if (!result) return;
    *result = sourcePath;
    // An unsaved document has no folder to suggest a place in.
    if (!IsSavedDocumentName(documentFileName)) return;
    AdoptedHost adopted(app);
    // Declared outside the try block so that a platform already set up is still alive when the
    // handler shows its error. Being declared after adopted, it is also destroyed before it.
    std::optional<PlatformScope> platform;
    try {
        platform.emplace();
        // Above the dialog that asked for it, when one is up; else above the main window.
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent && app) parent = app->mainWindow;
        TCorectLocation dialog(documentFileName, sourcePath, parent);
        if (dialog.exec() == QDialog::Accepted) *result = dialog.ResultPath();
    } catch (...) {
        *result = sourcePath;
        // Reporting the error may throw in turn; the inner catch keeps that from leaving through
        // the extern "C" boundary.
        try {
            ShowLibraryError(kTagDialogsFile);
        } catch (...) {
        }
    }
}
