/*
 * Offers recovered documents in a modal dialog and restores or drops the ones the user has
 * checked. Offer scans for them, hands the result to the dialog and calls EndRecovery last,
 * whatever was chosen. Row numbers tie the state together: row n of the list belongs to
 * documents_[n], workers_[n] and comparisons_[n], so items are added in vector order and the list
 * must stay unsorted. Each row is compared with its file either at once or on a worker thread of
 * its own. Workers change the list only through a call queued to the dialog, and the destructor
 * waits for them.
 */
#include "shell/TRecovery.h"

#include "shell/DocumentText.h"
#include "shell/LineDiff.h"
#include "shell/TRecoveryDiff.h"

#include "common/MessageBoxes.h"
#include "common/DocumentEncoding.h"
#include "common/SafeRead.h"

#include <memory>
#include <utility>
#include "platform/Encoding.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column numbers of list_, in the order of its header labels. The foreign list has other columns
// and uses plain numbers.
enum Column { kName, kTime, kChange, kNote };

// A path ending in a slash has no last part, so the whole stored name is shown instead of an empty
// one.
QString ShownName(const RecoveredDocument& document) {
    const QString name = QFileInfo(FromUtf8Path(document.fileName)).fileName();
    return name.isEmpty() ? FromUtf8Path(document.fileName) : name;
}

// A slash marks a real path. A name without one counts as never saved, so it is not looked up on
// disk, where it would be taken relative to the working folder.
bool Named(const RecoveredDocument& document) {
    return document.fileName.find('/') != std::string::npos;
}

// The first matching reason wins: a document never saved has no file to be missing, and a missing
// file is not also reported as changed.
QString NoteOf(const RecoveredDocument& document) {
    if (!Named(document)) return QStringLiteral("dokument nie był zapisany");
    if (document.missingOnDisk) return QStringLiteral("pliku nie ma już na dysku");
    if (document.changedOnDisk)
        return QStringLiteral("plik na dysku zmienił się od tego czasu");
    return QString();
}

// "wiersze: +3 −1": lines added and removed against the file.
QString ChangeOf(const std::vector<DiffLine>& diff) {
    // Callers pass the file's lines first and the document's second, so "+" counts lines only the
    // recovered text has.
    const DiffCount count = CountChanges(diff);
    if (count.added == 0 && count.removed == 0) return QStringLiteral("bez zmian");
    return QStringLiteral("wiersze: +%1 −%2").arg(count.added).arg(count.removed);
}

}  // namespace

// Touches no widget or member, because workers call it too. An unsaved document, a path that is no
// regular file and a failed read all give "", and the whole recovered text then compares as added.
std::string TRecovery::DiskText(const RecoveredDocument& document) {
    if (!Named(document) || !QFileInfo(FromUtf8Path(document.fileName)).isFile())
        return std::string();
    // Whatever its size, without a question: the user chose to open this document before.
    SafeReadResult read = ReadFileSafely(document.fileName, kMaxReadBytes);
    if (!read) return std::string();
    FileEncoding encoding;
    // With no recorded encoding it is worked out from the bytes and the name. This has to happen
    // before the bytes are moved into the decoder below.
    if (document.encoding.empty()) {
        encoding = DecideFileEncoding(read.bytes, document.fileName);
    } else {
        // In the encoding the document was read in, which the file may no longer declare.
        encoding.charset = document.encoding;
        encoding.bom = document.bom;
    }
    return DecodeFileBytes(std::move(read.bytes), encoding);
}

// Workers use this dialog and its members, and a QThread must not be deleted while it runs, so
// each is waited for first. Closing the dialog can therefore pause until a large comparison ends.
// Rows compared at once have a null entry.
TRecovery::~TRecovery() {
    for (QThread* worker : workers_) {
        if (!worker) continue;
        worker->wait();
        delete worker;
    }
}

// Needs workers_ and comparisons_ already sized to the number of documents, since it writes to
// both by row.
void TRecovery::CompareWithDisk(std::size_t row, QTreeWidgetItem* item) {
    const RecoveredDocument& document = documents_[row];
    // An unsaved document counts as size 0, and so does a missing file, so both take the short
    // way. A file of exactly 4194304 bytes is still compared at once; one byte more goes to a
    // worker.
    const qint64 size = Named(document) ? QFileInfo(FromUtf8Path(document.fileName)).size() : 0;
    if (size <= kCompareAtOnceBytes) {
        item->setText(kChange, ChangeOf(DiffLines(SplitLines(DiskText(document)),
                                                  SplitLines(document.text))));
        return;
    }
    // A large file is read and compared beside the dialog, which shows at once.
    item->setText(kChange, QStringLiteral("porównywanie…"));
    // Shared by the worker and the dialog. The worker fills it without a lock, so the dialog may
    // read it only after the queued call below has arrived or the thread has finished.
    auto comparison = std::make_shared<DiskComparison>();
    comparisons_[row] = comparison;
    // The worker gets its own copy of the document and the row by value, because this function's
    // locals are gone by the time it runs.
    QThread* worker = QThread::create([this, comparison, row, copy = document] {
        comparison->diskText = DiskText(copy);
        comparison->change =
            ChangeOf(DiffLines(SplitLines(comparison->diskText), SplitLines(copy.text)));
        // Widgets may be changed only in the dialog's own thread, so the result is posted there.
        // The item is looked up again by row rather than kept as a pointer.
        QMetaObject::invokeMethod(
            this,
            [this, row] {
                if (QTreeWidgetItem* shown = list_->topLevelItem(static_cast<int>(row)))
                    shown->setText(kChange, comparisons_[row]->change);
            },
            Qt::QueuedConnection);
    });
    // Stored before the start, so the destructor and DiskTextOfRow can find the thread.
    workers_[row] = worker;
    worker->start();
}

// Reuses the text the worker has read, so the differences match the counts in the row and a large
// file is not read twice. The wait blocks the dialog, hence the wait cursor. Rows without a worker
// read their file again now.
std::string TRecovery::DiskTextOfRow(std::size_t row) {
    if (QThread* worker = workers_[row]) {
        if (!worker->isFinished()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            worker->wait();
            QApplication::restoreOverrideCursor();
        }
        return comparisons_[row]->diskText;
    }
    return DiskText(documents_[row]);
}

// Only the two document lists are moved out of scan; scan.skipped stays valid and is read further
// down.
TRecovery::TRecovery(RecoveryScan scan, QWidget* parent)
    : QDialog(parent), documents_(std::move(scan.documents)), foreign_(std::move(scan.foreign)) {
    setObjectName(QStringLiteral("Recovery"));
    setWindowTitle(QStringLiteral("Odzyskiwanie dokumentów"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Program zakończył się poprzednio bez zapisania zmian w tych "
                       "dokumentach. Zaznaczone dokumenty można przywrócić lub odrzucić."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("RecoveryList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Dokument"), QStringLiteral("Ostatnia zmiana"),
                            QStringLiteral("Zmiana"), QStringLiteral("Uwagi")});
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // Must come before the loop, where CompareWithDisk indexes both vectors.
    workers_.assign(documents_.size(), nullptr);
    comparisons_.assign(documents_.size(), nullptr);
    for (const RecoveredDocument& document : documents_) {
        auto* item = new QTreeWidgetItem(list_);
        // The whole path: two documents of one name are told apart, and where restoring
        // writes is plain.
        item->setText(kName, FromUtf8Path(document.fileName));
        item->setToolTip(kName, FromUtf8Path(document.fileName));
        item->setCheckState(kName, Qt::Checked);
        item->setText(kTime, polish.toString(QDateTime::fromMSecsSinceEpoch(document.changedAtMs),
                                             QStringLiteral("d.MM.yyyy HH:mm:ss")));
        // The row is the element's distance from the start of the vector: the third document gives
        // 2. This holds only while the loop variable is a reference into documents_, not a copy.
        CompareWithDisk(static_cast<std::size_t>(&document - documents_.data()), item);
        item->setText(kNote, NoteOf(document));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    layout->addWidget(list_);
    // With only foreign journals the upper list would be an empty box, so it is hidden.
    list_->setVisible(!documents_.empty());
    AddForeignList(layout);

    if (!scan.skipped.empty()) {
        QString notes;
        for (const std::string& note : scan.skipped)
            notes += QString::fromStdString(note) + u'\n';
        // Drops the line break after the last note, which would show as an empty line.
        notes.chop(1);
        auto* skipped = new QLabel(notes, this);
        skipped->setObjectName(QStringLiteral("SkippedNotes"));
        skipped->setWordWrap(true);
        layout->addWidget(skipped);
    }

    auto* buttons = new QHBoxLayout;
    restore_ = new QPushButton(QStringLiteral("&Przywróć"), this);
    restore_->setObjectName(QStringLiteral("RestoreButton"));
    auto* diff = new QPushButton(QStringLiteral("Pokaż &różnice"), this);
    diff->setObjectName(QStringLiteral("DiffButton"));
    auto* discard = new QPushButton(QStringLiteral("&Odrzuć"), this);
    discard->setObjectName(QStringLiteral("DiscardButton"));
    // An auto-default button takes Enter while it has the focus. Without that, Enter on either of
    // these still goes to the restore button.
    for (QPushButton* button : {diff, discard}) button->setAutoDefault(false);
    restore_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(restore_);
    buttons->addWidget(diff);
    buttons->addWidget(discard);
    layout->addLayout(buttons);
    connect(restore_, &QPushButton::clicked, this, &TRecovery::RestoreClick);
    connect(diff, &QPushButton::clicked, this, &TRecovery::DiffClick);
    connect(discard, &QPushButton::clicked, this, &TRecovery::DiscardClick);
    restore_->setFocus();
    resize(760, 320);
}

// Rows come in ascending order and index documents_ directly.
std::vector<int> TRecovery::Checked() const {
    std::vector<int> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->checkState(kName) == Qt::Checked) rows.push_back(i);
    return rows;
}

void TRecovery::AddForeignList(QVBoxLayout* layout) {
    // foreignList_ stays null in this case, so its users test it first.
    if (foreign_.empty()) return;
    auto* intro = new QLabel(
        QStringLiteral("Obce lub niebezpieczne: tych zapisów program nie może uznać za swoje. "
                       "Przywróć zapis tylko wtedy, gdy wiesz, skąd pochodzi; program zapyta "
                       "o to jeszcze raz."),
        this);
    intro->setObjectName(QStringLiteral("ForeignIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    foreignList_ = new QTreeWidget(this);
    foreignList_->setObjectName(QStringLiteral("ForeignList"));
    foreignList_->setAccessibleName(QStringLiteral("Zapisy obce lub niebezpieczne"));
    foreignList_->setRootIsDecorated(false);
    // The order here is name, owner, reason, time; the numbers in the loop below must follow it.
    foreignList_->setHeaderLabels({QStringLiteral("Dokument"), QStringLiteral("Właściciel"),
                                   QStringLiteral("Dlaczego obcy"),
                                   QStringLiteral("Ostatnia zmiana")});
    intro->setBuddy(foreignList_);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (const RecoveredDocument& document : foreign_) {
        auto* item = new QTreeWidgetItem(foreignList_);
        item->setText(0, FromUtf8Path(document.fileName));
        item->setToolTip(0, FromUtf8Path(document.fileName));
        // Never chosen for the user: Enter must not write someone else's text into a file.
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, QString::fromStdString(document.owner));
        item->setText(2, QString::fromStdString(document.distrust));
        item->setText(3, polish.toString(QDateTime::fromMSecsSinceEpoch(document.changedAtMs),
                                         QStringLiteral("d.MM.yyyy HH:mm:ss")));
    }
    foreignList_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    foreignList_->setCurrentItem(foreignList_->topLevelItem(0));
    layout->addWidget(foreignList_);
}

// Same as Checked, but the rows index foreign_. No foreign list gives an empty result.
std::vector<int> TRecovery::CheckedForeign() const {
    std::vector<int> rows;
    if (!foreignList_) return rows;
    for (int i = 0; i < foreignList_->topLevelItemCount(); ++i)
        if (foreignList_->topLevelItem(i)->checkState(0) == Qt::Checked) rows.push_back(i);
    return rows;
}

// Ordinary documents are restored without a question, foreign ones after one each. Answering no
// skips just that document and the loop goes on. restored_ counts successes only, and the dialog
// closes even when some failed or nothing was checked.
void TRecovery::RestoreClick() {
    for (int row : Checked())
        if (RestoreRecoveredDocument(&documents_[static_cast<std::size_t>(row)])) ++restored_;
    // The second choice for each foreign one, naming where it would write and whose it is.
    for (int row : CheckedForeign()) {
        const RecoveredDocument& document = foreign_[static_cast<std::size_t>(row)];
        const std::string question =
            "Zapis dokumentu \"" + document.fileName + "\" jest obcy lub niebezpieczny (" +
            document.distrust + "; właściciel: " + document.owner +
            "). Jego treść mógł przygotować ktoś inny, a zapisanie jej nadpisze ten plik. "
            "Przywrócić go mimo to?";
        if (Messages().AskYesNo(question) == kAnswerYes && RestoreRecoveredDocument(&document))
            ++restored_;
    }
    accept();
}

void TRecovery::DiffClick() {
    if (foreignList_ && foreignList_->hasFocus() && foreignList_->currentItem()) {
        const RecoveredDocument& document =
            foreign_[static_cast<std::size_t>(foreignList_->indexOfTopLevelItem(
                foreignList_->currentItem()))];
        // Foreign rows have no worker, so the file is read here, whatever its size.
        auto* window = new TRecoveryDiff(ShownName(document), DiskText(document), document.text,
                                         this);
        window->show();
        return;
    }
    // With no current item, as when only foreign journals were found, the index is -1 and nothing
    // opens.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) return;
    const RecoveredDocument& document = documents_[static_cast<std::size_t>(row)];
    // A child of the dialog: usable while the dialog is modal.
    auto* window = new TRecoveryDiff(ShownName(document),
                                     DiskTextOfRow(static_cast<std::size_t>(row)), document.text,
                                     this);
    window->show();
}

void TRecovery::DiscardClick() {
    const std::vector<int> rows = Checked();
    const std::vector<int> foreignRows = CheckedForeign();
    // When only foreign journals are checked they get their own question: one is named by its full
    // path, three are given as "(3)". Refusing leaves the dialog open with the checks as they
    // were.
    if (rows.empty() && !foreignRows.empty()) {
        const std::string question =
            foreignRows.size() == 1
                ? "Usunąć obcy zapis dokumentu \"" +
                      foreign_[static_cast<std::size_t>(foreignRows[0])].fileName + "\"?"
                : "Usunąć zaznaczone obce zapisy (" + std::to_string(foreignRows.size()) + ")?";
        if (Messages().AskYesNo(question) != kAnswerYes) return;
        for (int row : foreignRows)
            DiscardRecoveredDocument(&foreign_[static_cast<std::size_t>(row)]);
        accept();
        return;
    }
    // Nothing is checked in either list, so the dialog stays open.
    if (rows.empty()) return;
    const std::string question =
        rows.size() == 1 ? "Odrzucić zmiany w dokumencie \"" +
                               ShownName(documents_[static_cast<std::size_t>(rows[0])])
                                   .toStdString() +
                               "\"? Nie będzie można ich odzyskać."
                         : "Odrzucić zmiany w zaznaczonych dokumentach (" +
                               std::to_string(rows.size()) + ")? Nie będzie można ich odzyskać.";
    if (Messages().AskYesNo(question) != kAnswerYes) return;
    for (int row : rows) DiscardRecoveredDocument(&documents_[static_cast<std::size_t>(row)]);
    for (int row : foreignRows) DiscardRecoveredDocument(&foreign_[static_cast<std::size_t>(row)]);
    accept();
}

// A folder warning is shown first and does not stop the offer. The result of exec is ignored: a
// dialog closed without restoring simply reports 0.
int TRecovery::Offer(QWidget* parent) {
    RecoveryScan scan;
    FindRecoverableDocuments(&scan);
    if (!scan.folderWarning.empty()) Messages().ShowMessage(scan.folderWarning, MessageKind::Warning);
    int restored = 0;
    if (!scan.documents.empty() || !scan.foreign.empty()) {
        // scan is moved from here on. The dialog shows the skipped notes itself, so the branch
        // below reads them only when no dialog was made.
        TRecovery dialog(std::move(scan), parent);
        dialog.exec();
        restored = dialog.Restored();
    } else if (!scan.skipped.empty()) {
        std::string notes;
        for (const std::string& note : scan.skipped) notes += note + "\n";
        // There is at least one note here, so the string ends in a line break that can be removed.
        notes.pop_back();
        Messages().ShowMessage(notes, MessageKind::Warning);
    }
    // The dialog has already been destroyed at this point, so its workers have finished before
    // recovery is ended.
    EndRecovery();
    return restored;
}
