/*
 * Joins one source editor and a preview created on demand as two pages of a stack, and watches the
 * file behind them. Changes of the text start a timer, and its timeout loads the page again if the
 * preview still shows an older text; the editor's change count, remembered in refreshedAt_, tells
 * whether it does. Separately, the kept file state is compared with the disk, and each new look is
 * reported once.
 */
#include "EditDocument.h"

#include "EditorOptions.h"
#include "PreviewPane.h"
#include "SourceEditor.h"

#include "common/FileStamp.h"
#include "common/MessageBoxes.h"
#include "platform/Encoding.h"
#include "platform/PreviewLibrary.h"

#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

TEditDocument::TEditDocument(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EditDocument"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    longLinesNotice_ = new QLabel(
        QStringLiteral("Dokument ma wiersze dłuższe niż 100 000 znaków: kolorowanie składni, "
                       "zawijanie wierszy i podświetlanie nawiasów są w nim wyłączone, "
                       "aby pisanie nie zwalniało."),
        this);
    longLinesNotice_->setObjectName(QStringLiteral("LongLinesNotice"));
    longLinesNotice_->setWordWrap(true);
    longLinesNotice_->setMargin(4);
    longLinesNotice_->setStyleSheet(
        QStringLiteral("QLabel { background: #FFF4CE; color: #3B2E00; border-bottom: 1px solid #E0C97A; }"));
    longLinesNotice_->hide();
    layout->addWidget(longLinesNotice_);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    editor_ = new TSourceEditor(stack_);
    // The editor alone decides when the notice shows; it starts hidden.
    connect(editor_, &TSourceEditor::longLinesChanged, longLinesNotice_, &QLabel::setVisible);
    editor_->setObjectName(QStringLiteral("SourceEditor"));
    stack_->addWidget(editor_);
    setFocusProxy(editor_);

    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    // Only a text that changed since the page shown is loaded again.
    connect(refresh_, &QTimer::timeout, this, [this] {
        // Both conditions are checked again because the page shown, or the text it was made from,
        // may have changed since the timer was started.
        if (PreviewShown() && editor_->ChangeCount() != refreshedAt_) RefreshPreview();
    });
    connect(editor_, &TSourceEditor::documentModifiedChanged, this,
            &TEditDocument::nameOrStateChanged);
    connect(editor_, &TSourceEditor::documentTextChanged, this, &TEditDocument::TextChanged);
}

void TEditDocument::SetFileName(const std::string& name) {
    fileName_ = name;
    emit nameOrStateChanged();
}

// The reported look is reset to the state's own, so a difference reported before this read or save
// no longer counts as told.
void TEditDocument::SetFileState(const EditFileState& state) {
    fileState_ = state;
    reportedNs_ = state.modifiedNs;
    reportedSize_ = state.size;
    emit fileStateChanged();
}

DiskChange TEditDocument::NewDiskChange() {
    // Only a document read from a file or saved to one; a new one has nothing to compare.
    if (fileState_.size < 0 || fileName_.find('/') == std::string::npos) return DiskChange::None;
    FileStamp kept;
    kept.modifiedNs = fileState_.modifiedNs;
    kept.size = fileState_.size;
    kept.hash = fileState_.contentHash;
    FileStamp now;
    const DiskChange change = CompareWithFile(fileName_, kept, &now);
    if (change == DiskChange::None) return change;
    if (change == DiskChange::TimeOnly) {
        // The bytes are the ones read or written here: nothing to tell.
        fileState_.modifiedNs = now.modifiedNs;
        return DiskChange::None;
    }
    // The state keeps the old look, so the difference would be found again at every call. The last
    // reported time and size keep the same change from being told twice, while a further write
    // with another time or size is told again.
    if (now.modifiedNs == reportedNs_ && now.size == reportedSize_) return DiskChange::None;
    reportedNs_ = now.modifiedNs;
    reportedSize_ = now.size;
    return change;
}

QString TEditDocument::DisplayName() const {
    return QFileInfo(FromUtf8Path(fileName_)).fileName();
}

// Accepts both kinds of slash: "/strony/a.html" gives "/strony", and "a.html" gives "".
std::string TEditDocument::Folder() const {
    const std::size_t slash = fileName_.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : fileName_.substr(0, slash);
}

namespace {

PreviewPane* CreatePreview(QWidget* parent) {
    std::string failure;
    if (PreviewPane* pane = CreatePreviewPane(parent, &failure)) return pane;
    Messages().ShowMessage("Podgląd jest niedostępny: nie można załadować biblioteki podglądu (" +
                               failure + ").",
                           MessageKind::Error);
    return nullptr;
}

}  // namespace

bool TEditDocument::PreviewShown() const {
    return preview_ && stack_->currentWidget() == preview_->Widget();
}

// Going back to the editor stops the pending refresh. Going to the preview creates it the first
// time; if that fails the editor stays in view, and the next call tries again.
void TEditDocument::TogglePreview() {
    if (PreviewShown()) {
        refresh_->stop();
        stack_->setCurrentWidget(editor_);
        editor_->setFocus();
        emit nameOrStateChanged();
        return;
    }
    const bool first = !preview_;
    if (first) {
        preview_ = CreatePreview(stack_);
        if (!preview_) return;  // the user was told
        stack_->addWidget(preview_->Widget());
    }
    stack_->setCurrentWidget(preview_->Widget());
    // The first showing loads regardless of the counts, because refreshedAt_ starts at 0 and an
    // untouched text could have that count too. Later showings of an unchanged text keep the
    // loaded page.
    if (first || editor_->ChangeCount() != refreshedAt_) RefreshPreview();
    preview_->Widget()->setFocus();
    emit nameOrStateChanged();
}

void TEditDocument::TextChanged() {
    // One timer run per burst of changes: an idle preview wakes nobody.
    if (PreviewShown() && editor_->ChangeCount() != refreshedAt_ && !refresh_->isActive())
        refresh_->start(PreviewRefreshSeconds() * 1000);
}

void TEditDocument::RefreshPreview() {
    if (!preview_) return;
    // The count is taken before the text is handed over, so a change made during loading still
    // counts as newer.
    refreshedAt_ = editor_->ChangeCount();
    preview_->ShowUnicode(editor_->UnicodeBytes(), Folder());
}
