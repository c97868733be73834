/*
 * Runs searches, replacements, link checks and moves over a whole site for one editor window. A
 * search and a link check each have their own thread, which gets a copy of the open documents'
 * texts and reports through a locked list, counters and a final flag. A timer on the window's side
 * calls Poll, which fills the docks and joins a thread that has finished. Replacement starts from
 * a finished search, goes through a preview, and changes open documents in the editor and other
 * files on disk.
 */
#include "SiteWork.h"

#include "ChangesPreviewDialog.h"
#include "EditDocument.h"
#include "EditorWindow.h"
#include "FindDialog.h"
#include "SiteSearchDialog.h"
#include "SourceEditor.h"

#include "common/LinkMove.h"
#include "common/LinkText.h"
#include "common/MessageBoxes.h"
#include "common/SiteReplace.h"
#include "common/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "edytor.h"

namespace {

// Resolves symbolic links and relative parts, so two names of one file give the same key. A path
// that can't be resolved, such as a missing file, comes back unchanged.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return path;
    return buffer;
}

// The Polish noun for a count: one (1), few (2-4, 22-24 ...) or many.
QString Counted(long long count, const char* one, const char* few, const char* many) {
    // The last two digits are needed because 12 to 14 are exceptions: 22 ends in 2 and takes the
    // "few" form, while 12 and 112 end in 2 but take "many". 21 takes "many" too, as "one" is for
    // exactly 1.
    const long long tens = count % 100;
    const long long ones = count % 10;
    const char* noun = count == 1 ? one
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? few
                                                                          : many;
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(noun));
}

QString LinksText(long long count) {
    return Counted(count, "odnośnik", "odnośniki", "odnośników");
}

// The form used after "w" (in), which has one shape for 1 and another for the remaining counts, so
// the three-way choice of Counted isn't needed.
QString FilesText(long long count) {
    return count == 1 ? QStringLiteral("1 pliku") : QStringLiteral("%1 plikach").arg(count);
}

// "Znaleziono 3 wystąpienia" with the Polish plural.
QString FoundText(long long count) {
    const long long tens = count % 100;
    const long long ones = count % 10;
    QString noun = count == 1                                         ? QStringLiteral("wystąpienie")
                   : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? QStringLiteral("wystąpienia")
                                                                      : QStringLiteral("wystąpień");
    return QStringLiteral("Znaleziono %1 %2").arg(count).arg(noun);
}

// Turns a match into a list entry. Start and length stay byte offsets for the editor, while the
// highlighted part is measured again for display.
SitePlace PlaceOfMatch(const std::string& path, const SiteMatch& match) {
    SitePlace place;
    place.path = path;
    place.start = static_cast<long long>(match.start);
    place.length = static_cast<long long>(match.length);
    place.line = match.line;
    place.column = match.column;
    place.expected = match.lineText.substr(match.lineMatchStart, match.lineMatchLength);
    QString shown = QString::fromStdString(match.lineText);
    // Swaps one character for one, so the highlight positions worked out below stay valid.
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    place.shown = shown;
    // The match position is in UTF-8 bytes and the list needs UTF-16 units, so the text before the
    // match is converted and measured. In "żółw dom" the word "dom" starts at byte 8 but at unit
    // 5.
    place.shownStart =
        static_cast<int>(QString::fromStdString(match.lineText.substr(0, match.lineMatchStart)).size());
    place.shownLength = static_cast<int>(QString::fromStdString(place.expected).size());
    return place;
}

// The line of a text around a byte offset.
std::string LineAround(const std::string& text, std::size_t offset, std::size_t& lineStart) {
    // The search for the line's start begins one byte before the offset, so an offset on a line
    // feed belongs to the line which that line feed ends. In "ab\ncd", offset 3 gives "cd" and
    // offset 2 gives "ab".
    lineStart = text.rfind('\n', offset ? offset - 1 : 0);
    // Offset 0 is handled apart: rfind from 0 would also look at the first byte, and a line feed
    // there ends the first line instead of starting it.
    lineStart = (lineStart == std::string::npos || offset == 0) ? 0 : lineStart + 1;
    std::size_t end = text.find('\n', offset);
    if (end == std::string::npos) end = text.size();
    // Drops the carriage return of a CRLF line end; the first condition keeps an empty line from
    // looking before its start.
    if (end > lineStart && text[end - 1] == '\r') --end;
    return text.substr(lineStart, end - lineStart);
}

// Replaces the edits in the document's text as one undo step; the number made.
std::size_t EditDocumentText(TSourceEditor* editor, const std::vector<TextEdit>& edits) {
    // Returning early avoids an empty undo step.
    if (edits.empty()) return 0;
    editor->beginUndoAction();
    // Goes from the last edit to the first, so a change of length doesn't move the places still to
    // be edited. With edits at 10 and 50, replacing 3 bytes with 5 at 50 leaves 10 correct, while
    // the other order would shift 50 to 52. This needs the edits in ascending order and not
    // overlapping, with offsets from the text as it is now.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                              static_cast<unsigned long>(edit->start),
                              static_cast<long>(edit->start + edit->length));
        editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                              static_cast<unsigned long>(edit->text.size()), edit->text.c_str());
    }
    editor->endUndoAction();
    return edits.size();
}

}  // namespace

// Gives one worker object per window: the existing one is found among the window's direct
// children, and otherwise a new one is made. The window is its QObject parent and deletes it.
TSiteWork* TSiteWork::Of(TEditorWindow* window) {
    if (auto* work = window->findChild<TSiteWork*>(QString(), Qt::FindDirectChildrenOnly))
        return work;
    return new TSiteWork(window);
}

TSiteWork::TSiteWork(TEditorWindow* window) : QObject(window), window_(window) {
    // Created here but not running; StartSearch and StartLinkCheck start it, and Poll stops it
    // when neither job is left.
    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, &TSiteWork::Poll);
}

// Both stop flags are raised before either join, so the two threads wind down at the same time.
// The joins are required: the threads use members of this object, and destroying a joinable
// std::thread ends the program.
TSiteWork::~TSiteWork() {
    searchStop_ = true;
    linkStop_ = true;
    if (searchJob_.joinable()) searchJob_.join();
    if (linkJob_.joinable()) linkJob_.join();
}

// Made on first use and then kept, so later searches reuse the same dock. A stop request merely
// raises the flag; the end of the job still comes through Poll and FinishSearch.
TSiteResultsDock* TSiteWork::SearchDock() {
    if (!searchDock_) {
        searchDock_ = new TSiteResultsDock(QStringLiteral("Wyniki wyszukiwania"),
                                           QStringLiteral("SiteSearchResults"), window_);
        window_->addDockWidget(Qt::BottomDockWidgetArea, searchDock_);
        connect(searchDock_, &TSiteResultsDock::placeActivated, this, &TSiteWork::OpenPlace);
        connect(searchDock_, &TSiteResultsDock::stopRequested, this, [this] { searchStop_ = true; });
    }
    return searchDock_;
}

TSiteResultsDock* TSiteWork::LinkDock() {
    if (!linkDock_) {
        linkDock_ = new TSiteResultsDock(QStringLiteral("Sprawdzanie odnośników"),
                                         QStringLiteral("LinkCheckResults"), window_);
        window_->addDockWidget(Qt::BottomDockWidgetArea, linkDock_);
        // When both docks exist they share one place as tabs instead of dividing the bottom area.
        if (searchDock_) window_->tabifyDockWidget(searchDock_, linkDock_);
        connect(linkDock_, &TSiteResultsDock::placeActivated, this, &TSiteWork::OpenPlace);
        connect(linkDock_, &TSiteResultsDock::stopRequested, this, [this] { linkStop_ = true; });
    }
    return linkDock_;
}

bool TSiteWork::Busy() const {
    return searchRunning_ || linkRunning_;
}

void TSiteWork::Stop() {
    searchStop_ = true;
    linkStop_ = true;
}

// Copies the current text of each document that has a saved name, under its resolved path. The
// threads work on this copy because editor widgets may be used from the interface thread alone;
// typing after the start of a job therefore doesn't reach it.
std::map<std::string, std::string> TSiteWork::OpenTexts() const {
    std::map<std::string, std::string> texts;
    if (!window_) return texts;
    for (TEditDocument* document : window_->Documents())
        if (IsSavedDocumentName(document->FileName()))
            texts[RealPath(document->FileName())] = document->Editor()->UnicodeBytes();
    return texts;
}

TEditDocument* TSiteWork::OpenDocumentOf(const std::string& path) const {
    return window_ ? window_->FindDocument(path) : nullptr;
}

// Cuts the folder off a path inside it. The slash check keeps sibling folders apart: with
// "/srv/site", the path "/srv/site/a/b.html" gives "a/b.html", but "/srv/site2/x" stays whole,
// since the character after the prefix is "2".
QString TSiteWork::RelativeName(const std::string& path, const std::string& folder) const {
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/')
        return QString::fromStdString(path.substr(folder.size() + 1));
    return QString::fromStdString(path);
}

void TSiteWork::ShowSearchDialog(const QString& folder, bool replace) {
    if (searchRunning_) {
        Messages().ShowMessage("Poprzednie wyszukiwanie jeszcze trwa.", MessageKind::Information);
        return;
    }
    QString text;
    if (TEditDocument* document = window_->CurrentDocument()) {
        const QString selected = document->Editor()->selectedText();
        // A selection over several lines is more likely a block being worked on than a search
        // term, and the field holds one line, so it is not taken over. The text of the find dialog
        // is the second choice.
        if (!selected.contains(QLatin1Char('\n'))) text = selected;
    }
    if (text.isEmpty() && window_->FindDialog()) text = window_->FindDialog()->Options().text;
    TSiteSearchDialog dialog(replace, folder, text, window_);
    if (dialog.exec() != QDialog::Accepted) {
        FocusEditor();
        return;
    }
    SiteSearchRequest request = dialog.Request();
    StartSearch(request, replace, dialog.Replacement());
}

void TSiteWork::StartSearch(const SiteSearchRequest& request, bool replace,
                            const QString& replacement) {
    // A finished thread stays joinable until joined, and assigning a new one over it would end the
    // program. ShowSearchDialog has already refused while a search runs, so this isn't expected to
    // wait long.
    if (searchJob_.joinable()) searchJob_.join();
    // The request, the counters and the flags are all set before the thread starts, because it
    // reads them from this object. While it runs, request_ and progress_ must not be replaced.
    request_ = request;
    request_.openTexts = OpenTexts();
    replaceMode_ = replace;
    replacement_ = replacement;
    progress_ = std::make_unique<SiteSearchProgress>();
    pending_.clear();
    stamps_.clear();
    matchedFiles_.clear();
    searchStop_ = false;
    searchDone_ = false;
    searchRunning_ = true;
    TSiteResultsDock* dock = SearchDock();
    dock->Clear();
    dock->setWindowTitle(QStringLiteral("Wyniki wyszukiwania: %1")
                             .arg(QString::fromStdString(request_.rules.text)));
    dock->SetRunning(true);
    dock->SetStatus(QStringLiteral("Szukanie w %1...").arg(QString::fromStdString(request_.folder)));
    dock->show();
    dock->raise();
    // The callback runs in the search thread, so it touches no widget and adds to pending_ under
    // the mutex. The outcome is stored before searchDone_ is set; that order lets the other side
    // treat the flag as the end of the work.
    searchJob_ = std::thread([this] {
        outcome_ = RunSiteSearch(
            request_,
            [this](SiteFileResult&& result) {
                std::lock_guard<std::mutex> lock(pendingMutex_);
                pending_.push_back(std::move(result));
            },
            *progress_, searchStop_);
        searchDone_ = true;
    });
    poll_->start();
}

void TSiteWork::StartLinkCheck(const QString& folder) {
    if (linkRunning_) {
        Messages().ShowMessage("Sprawdzanie odnośników jeszcze trwa.", MessageKind::Information);
        return;
    }
    // Checked here because this call also comes from outside the search dialog, which has its own
    // check of the folder.
    if (!QFileInfo(folder).isDir()) {
        Messages().ShowMessage("Folder \"" + folder.toStdString() + "\" nie istnieje.",
                               MessageKind::Warning);
        return;
    }
    if (linkJob_.joinable()) linkJob_.join();
    // An absolute, cleaned path without a slash at the end, as RelativeName compares it byte by
    // byte with the page paths.
    linkFolder_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toStdString();
    linkStop_ = false;
    linkDone_ = false;
    linkPages_ = 0;
    linkRunning_ = true;
    TSiteResultsDock* dock = LinkDock();
    dock->Clear();
    dock->SetRunning(true);
    dock->SetStatus(QStringLiteral("Sprawdzanie odnośników w %1...").arg(folder));
    dock->show();
    dock->raise();
    LinkCheckRequest request;
    request.folder = linkFolder_;
    request.openTexts = OpenTexts();
    // The request is captured by value, since this method returns while the thread is still
    // working. The report is written by the thread and must not be read before FinishLinkCheck has
    // joined it.
    linkJob_ = std::thread([this, request] {
        linkReport_ = CheckSiteLinks(request, &linkStop_, [this](long long pages) { linkPages_ = pages; });
        linkDone_ = true;
    });
    poll_->start();
}

// Runs on the timer and carries the results of both jobs into the docks. The two parts are
// independent, as a search and a link check may run at the same time.
void TSiteWork::Poll() {
    if (searchRunning_) {
        // Swapping the list out keeps the lock short, so the search thread doesn't wait while the
        // tree items are built.
        std::vector<SiteFileResult> results;
        {
            std::lock_guard<std::mutex> lock(pendingMutex_);
            results.swap(pending_);
        }
        TSiteResultsDock* dock = SearchDock();
        for (const SiteFileResult& result : results) {
            // The stamp of the file as it was searched is kept by path; ReplaceInFiles passes it
            // on when it comes to writing.
            stamps_[result.path] = result.stamp;
            matchedFiles_.push_back(result.path);
            QTreeWidgetItem* group = dock->AddGroup(
                QStringLiteral("%1 (%2)").arg(RelativeName(result.path, request_.folder))
                    .arg(result.matches.size()));
            // The tooltip holds the full path, and OfferReplace uses it to find the group again,
            // so it must stay equal to result.path.
            group->setToolTip(0, QString::fromStdString(result.path));
            for (const SiteMatch& match : result.matches)
                dock->AddPlace(group, PlaceOfMatch(result.path, match));
        }
        // The flag has to be tested first: it is set after RunSiteSearch has returned, so the list
        // can then be read without the lock. Results that arrived between the swap and the flag
        // leave the list non-empty, and the next tick shows them before the search is finished.
        if (searchDone_ && pending_.empty()) {
            FinishSearch();
        } else {
            dock->SetStatus(QStringLiteral("Szukanie... przeszukane pliki: %1, %2")
                                .arg(progress_->filesSearched.load())
                                .arg(FoundText(progress_->matches.load())));
        }
    }
    if (linkRunning_) {
        if (linkDone_) FinishLinkCheck();
        else
            LinkDock()->SetStatus(
                QStringLiteral("Sprawdzanie odnośników... sprawdzone strony: %1").arg(linkPages_.load()));
    }
    // One timer serves both jobs, so it stops when the second of them is over.
    if (!searchRunning_ && !linkRunning_) poll_->stop();
}

// Joining comes first, after which the outcome and the counters no longer change. The status is
// then put together from the counts, and listeners are told before a replacement is offered.
void TSiteWork::FinishSearch() {
    searchJob_.join();
    searchRunning_ = false;
    TSiteResultsDock* dock = SearchDock();
    dock->SetRunning(false);
    const SiteSearchProgress& p = *progress_;
    QString status = FoundText(p.matches) + QStringLiteral(" w ") + FilesText(p.filesMatched) +
                     QStringLiteral("; przeszukano %1.").arg(p.filesSearched.load());
    if (outcome_ == SiteSearchOutcome::Stopped) status = QStringLiteral("Zatrzymano. ") + status;
    QStringList skipped;
    if (p.skippedTooLarge) skipped << QStringLiteral("za duże: %1").arg(p.skippedTooLarge.load());
    if (p.skippedBinary) skipped << QStringLiteral("binarne: %1").arg(p.skippedBinary.load());
    if (p.skippedLinks)
        skipped << QStringLiteral("dowiązania poza folder: %1").arg(p.skippedLinks.load());
    if (p.unreadable) skipped << QStringLiteral("nieczytelne: %1").arg(p.unreadable.load());
    if (!skipped.isEmpty()) status += QStringLiteral(" Pominięto ") + skipped.join(QStringLiteral(", ")) + QLatin1Char('.');
    // A folder that can't be read replaces the whole status, since the counts would say nothing. A
    // failed expression adds a sentence instead, because the matches found before it still hold.
    if (outcome_ == SiteSearchOutcome::NoFolder)
        status = QStringLiteral("Nie można odczytać folderu %1.").arg(QString::fromStdString(request_.folder));
    if (outcome_ == SiteSearchOutcome::MatchFailed)
        status += QStringLiteral(" Wyrażenie okazało się zbyt złożone dla części tekstu.");
    dock->SetStatus(status);
    dock->FocusFirstPlace();
    emit searchFinished();
    // Replacement is offered after a complete search alone, not after a stopped or failed one. The
    // zero timer lets Poll return first; the preview is modal and would otherwise hold up the rest
    // of Poll, including the link check.
    if (replaceMode_ && outcome_ == SiteSearchOutcome::Finished && !matchedFiles_.empty())
        QTimer::singleShot(0, this, &TSiteWork::OfferReplace);
}

// Shows the files with matches in a preview and replaces in those left checked. Closing it without
// applying changes nothing and goes back to the results.
void TSiteWork::OfferReplace() {
    std::vector<TChangesPreviewDialog::File> files;
    for (const std::string& path : matchedFiles_) {
        QTreeWidgetItem* group = nullptr;
        QTreeWidget* list = SearchDock()->List();
        for (int i = 0; i < list->topLevelItemCount() && !group; ++i)
            if (list->topLevelItem(i)->toolTip(0) == QString::fromStdString(path))
                group = list->topLevelItem(i);
        // The caption is taken from the result list, so both lists show the same name and count;
        // the bare path stands in if the group is not found.
        files.push_back({path, group ? group->text(0) : QString::fromStdString(path)});
    }
    TChangesPreviewDialog dialog(
        QStringLiteral("Zamień w plikach"),
        QStringLiteral("Zamiana \"%1\" na \"%2\". Zaznaczone pliki zostaną zmienione; otwarte "
                       "dokumenty zmieniają się w edytorze.")
            .arg(QString::fromStdString(request_.rules.text), replacement_),
        files, [this](const std::string& path) { return ReplacePreview(path); },
        QStringLiteral("&Zamień"), QString(), window_);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() != TChangesPreviewDialog::Apply) {
        SearchDock()->FocusFirstPlace();
        return;
    }
    const QString summary = ReplaceInFiles(dialog.Checked());
    SearchDock()->SetStatus(summary);
    Messages().ShowMessage(summary.toStdString(), MessageKind::Information);
    FocusEditor();
}

// Works out the edits again from the text as it is now, open documents included, instead of
// reusing the search results. The preview may thus differ from the list if something was changed
// since.
QString TSiteWork::ReplacePreview(const std::string& path) {
    std::string text;
    if (!ReadSiteText(path, OpenTexts(), text)) return QStringLiteral("Nie można odczytać pliku.");
    const TextMatcher matcher(request_.rules);
    std::vector<TextEdit> edits;
    (void)ReplacementEdits(matcher, request_.rules, replacement_.toStdString(), text, edits);
    QString out;
    std::size_t shown = 0;
    for (const TextEdit& edit : edits) {
        // Stops after 1000 edits and ends with dots, which keeps the preview of a file with very
        // many matches usable. The replacement itself has no such limit.
        if (++shown > 1000) {
            out += QStringLiteral("...\n");
            break;
        }
        long long line = 0;
        long long column = 0;
        LineAndColumn(text, edit.start, line, column);
        std::size_t lineStart = 0;
        const std::string before = LineAround(text, edit.start, lineStart);
        std::string after = before;
        const std::size_t inLine = edit.start - lineStart;
        // The preview shows one line, so the part replaced is cut at its end: an edit of 20 bytes
        // starting at 5 in a line of 10 replaces 5 bytes here. Without the limit, a match over
        // several lines would count bytes that this copy doesn't hold.
        after.replace(inLine, std::min(edit.length, after.size() - inLine), edit.text);
        out += QStringLiteral("Linia %1, kolumna %2:\n- %3\n+ %4\n\n")
                   .arg(line)
                   .arg(column)
                   .arg(QString::fromStdString(before), QString::fromStdString(after));
    }
    return out;
}

// Applies the replacement to the given files and returns the sentence for the user. A file counts
// as changed when at least one edit was made in the editor or when the file was written.
QString TSiteWork::ReplaceInFiles(const std::vector<std::string>& paths) {
    const TextMatcher matcher(request_.rules);
    const std::string replacement = replacement_.toStdString();
    std::size_t replaced = 0;
    std::size_t files = 0;
    QStringList failures;
    for (const std::string& path : paths) {
        // An open document is changed in its editor and not on disk, so unsaved work is kept and
        // the change can be undone in one step. The edits come from the editor's present text,
        // which makes their offsets fit it.
        if (TEditDocument* document = OpenDocumentOf(path)) {
            std::vector<TextEdit> edits;
            const std::string text = document->Editor()->UnicodeBytes();
            (void)ReplacementEdits(matcher, request_.rules, replacement, text, edits);
            const std::size_t made = EditDocumentText(document->Editor(), edits);
            replaced += made;
            if (made) ++files;
            continue;
        }
        const auto stamp = stamps_.find(path);
        // Passes the stamp noted during the search; a path without one gets a default FileStamp.
        const FileReplaceResult result =
            ReplaceInFile(path, stamp == stamps_.end() ? FileStamp{} : stamp->second, matcher,
                          request_.rules, replacement);
        if (result.outcome == FileReplaceOutcome::Written) {
            replaced += result.replaced;
            // An outcome other than Written is listed as a failure if it carries a message;
            // without one it is passed over in silence.
            ++files;
        } else if (!result.message.empty()) {
            failures << QString::fromStdString(result.message);
        }
    }
    QString summary = ReplacedCountText(static_cast<int>(replaced));
    // Cuts the last character of the finished sentence so that the number of files can follow, and
    // a full stop is added after it. If the ending of ReplacedCountText changes, this line has to
    // follow.
    summary.chop(1);
    summary += QStringLiteral(" w ") + FilesText(static_cast<long long>(files)) + QLatin1Char('.');
    if (!failures.isEmpty()) summary += QLatin1Char('\n') + failures.join(QLatin1Char('\n'));
    return summary;
}

// Joins the thread and then builds the whole list in one go, unlike a search, which shows its
// results as they come. Broken links are grouped by page and external ones share a single group.
void TSiteWork::FinishLinkCheck() {
    linkJob_.join();
    linkRunning_ = false;
    TSiteResultsDock* dock = LinkDock();
    dock->SetRunning(false);
    std::map<std::string, QTreeWidgetItem*> groups;
    std::map<std::string, int> counts;
    for (const CheckedLink& link : linkReport_.broken) {
        // A reference into the map: it is null the first time a page appears, and the group made
        // then is stored through it. Links of one page therefore need not follow each other.
        QTreeWidgetItem*& group = groups[link.page];
        if (!group) {
            group = dock->AddGroup(RelativeName(link.page, linkFolder_));
            group->setToolTip(0, QString::fromStdString(link.page));
        }
        ++counts[link.page];
        SitePlace place;
        place.path = link.page;
        place.start = static_cast<long long>(link.start);
        place.length = static_cast<long long>(link.length);
        place.line = link.line;
        place.column = link.column;
        // OpenPlace compares this address with the text at the offset to see whether the page has
        // changed since the check.
        place.expected = link.url;
        const QString url = QString::fromStdString(link.url);
        const QString reason = link.fault == LinkFault::MissingAnchor
                                   ? QStringLiteral(" - brak kotwicy w stronie")
                                   : QStringLiteral(" - brak pliku");
        place.shown = url + reason;
        place.shownStart = 0;
        place.shownLength = static_cast<int>(url.size());
        dock->AddPlace(group, place);
    }
    // The captions get their numbers at the end, when the links of each page have been counted.
    for (const auto& [page, group] : groups)
        dock->SetGroupCaption(group, QStringLiteral("%1 (%2)").arg(RelativeName(page, linkFolder_)).arg(counts[page]));
    if (!linkReport_.external.empty()) {
        QTreeWidgetItem* group = dock->AddGroup(
            QStringLiteral("Odnośniki zewnętrzne (%1, nie sprawdzane)").arg(linkReport_.external.size()));
        for (const CheckedLink& link : linkReport_.external) {
            SitePlace place;
            place.path = link.page;
            place.start = static_cast<long long>(link.start);
            place.length = static_cast<long long>(link.length);
            place.line = link.line;
            place.column = link.column;
            place.expected = link.url;
            const QString where = RelativeName(link.page, linkFolder_) + QStringLiteral(" - ");
            place.shown = where + QString::fromStdString(link.url);
            // The page name comes first in this row, so the highlight starts after it: with
            // "a/b.html - " in front, the address begins at 11.
            place.shownStart = static_cast<int>(where.size());
            place.shownLength = static_cast<int>(QString::fromStdString(link.url).size());
            dock->AddPlace(group, place);
        }
    }
    QString status = QStringLiteral("Sprawdzono %1 (stron: %2): błędnych %3, zewnętrznych %4.")
                         .arg(LinksText(linkReport_.links))
                         .arg(linkReport_.pages)
                         .arg(linkReport_.broken.size())
                         .arg(linkReport_.external.size());
    // After a stop the counts cover just the part that was checked, and the status says so.
    if (linkReport_.stopped) status = QStringLiteral("Zatrzymano. ") + status;
    dock->SetStatus(status);
    dock->FocusFirstPlace();
    emit linkCheckFinished();
}

// Opens the file and selects the place. The byte offset is used while the expected text is still
// there; otherwise line and column are tried, and if the text isn't found there either, the caret
// is put at that position with nothing selected.
void TSiteWork::OpenPlace(const SitePlace& place) {
    if (!OpenEditFile(place.path)) return;
    TEditDocument* document = window_ ? window_->CurrentDocument() : nullptr;
    if (!document) return;
    TSourceEditor* editor = document->Editor();
    const std::string text = editor->UnicodeBytes();
    long start = static_cast<long>(place.start);
    long length = static_cast<long>(place.length);
    // The size is compared before the bytes, because std::string::compare throws when the start
    // lies beyond the text.
    const bool same = place.start >= 0 &&
                      static_cast<std::size_t>(place.start) + place.expected.size() <= text.size() &&
                      text.compare(static_cast<std::size_t>(place.start), place.expected.size(),
                                   place.expected) == 0;
    if (!same) {
        // The text changed since: the line and the column, if they are still there.
        const long lineStart = static_cast<long>(editor->SendScintilla(
            QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(place.line - 1)));
        // Scintilla gives -1 for a line past the end; the document then stays open without a new
        // selection.
        if (lineStart < 0) return;
        // The column counts characters, not bytes, so Scintilla steps over whole characters from
        // the line's start. Adding it to a byte position would land too early after a letter such
        // as "ł", which takes two bytes.
        start = static_cast<long>(editor->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE,
                                                        static_cast<unsigned long>(lineStart),
                                                        static_cast<long>(place.column - 1)));
        length = 0;
        if (start >= 0 && static_cast<std::size_t>(start) + place.expected.size() <= text.size() &&
            text.compare(static_cast<std::size_t>(start), place.expected.size(), place.expected) == 0)
            length = static_cast<long>(place.expected.size());
    }
    // The start is the anchor and the end is the caret, so the caret stands after the match.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                          start + length);
    editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    window_->activateWindow();
    window_->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

// Moves a file or folder and mends the links affected by it. The order is fixed: plan the changes,
// ask, rename, give open documents their new names, then edit the pages. False means that nothing
// was moved; true means that the move was done, even if some pages could not be mended.
bool TSiteWork::MoveWithLinks(const std::string& from, const std::string& to,
                              const std::string& siteRoot) {
    if (from == to) return false;
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link with no target also counts as taken.
    // std::rename would replace an existing file without asking.
    if (lstat(to.c_str(), &info) == 0) {
        Messages().ShowMessage("Plik lub folder \"" + to + "\" już istnieje.", MessageKind::Warning);
        return false;
    }
    const std::string root = siteRoot.empty() ? FolderOfFile(from) : siteRoot;
    const PathMove move{from, to};
    const std::map<std::string, std::string> openTexts = OpenTexts();
    // The plan is made before the move, while the pages and their targets are still at the old
    // paths. An empty plan skips the dialog and the move goes ahead at once.
    const std::vector<PageLinkChanges> plan = PlanSiteLinkChanges(root, move, openTexts);
    std::vector<std::string> chosen;
    if (!plan.empty()) {
        std::vector<TChangesPreviewDialog::File> files;
        std::size_t links = 0;
        for (const PageLinkChanges& page : plan) {
            files.push_back({page.page, QStringLiteral("%1 (%2)")
                                            .arg(RelativeName(page.page, root))
                                            .arg(page.changes.size())});
            links += page.changes.size();
        }
        // Holding the plan by reference is enough, as the dialog is modal and ends before the plan
        // does.
        auto preview = [&plan](const std::string& path) {
            QString out;
            for (const PageLinkChanges& page : plan) {
                if (page.page != path) continue;
                if (page.pageAfter != page.page)
                    out += QStringLiteral("Strona będzie w: %1\n\n").arg(QString::fromStdString(page.pageAfter));
                for (const LinkChange& change : page.changes)
                    out += QStringLiteral("Linia %1, kolumna %2:\n- %3\n+ %4\n\n")
                               .arg(change.line)
                               .arg(change.column)
                               .arg(QString::fromStdString(change.oldText),
                                    QString::fromStdString(change.newText));
            }
            return out;
        };
        // Each arg call fills the lowest marker left, so the counts go to %1 and %2 and the path
        // to %3. With the path last, a "%1" in a file name is not replaced.
        TChangesPreviewDialog dialog(
            QStringLiteral("Odnośniki do przenoszonych plików"),
            QStringLiteral("Odnośniki prowadzące do \"%3\" albo z niego: %1 w %2. "
                           "Zaznaczone strony zostaną poprawione.")
                .arg(LinksText(static_cast<long long>(links)))
                .arg(FilesText(static_cast<long long>(plan.size())))
                .arg(QString::fromStdString(from)),
            files, preview, QStringLiteral("&Przenieś i popraw odnośniki"),
            QStringLiteral("&Tylko przenieś"), window_);
        // Cancelling comes before any change on disk, so there is nothing to take back.
        if (dialog.exec() != QDialog::Accepted) {
            FocusEditor();
            return false;
        }
        // When the user chooses to move without mending, the list stays empty, and the loop after
        // the move then passes over each page.
        if (dialog.Chosen() == TChangesPreviewDialog::Apply) chosen = dialog.Checked();
    }
    // rename creates no folders, so the target's folder must be there before it.
    ForceFolders(FolderOfFile(to) + "/");
    // rename doesn't work between file systems; such a move ends here with the system's message
    // and leaves the source in place.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        Messages().ShowMessage("Nie można przenieść \"" + from + "\" do \"" + to + "\": " +
                                   std::strerror(errno) + ".",
                               MessageKind::Error);
        return false;
    }
    // Documents of moved files go on under their new names.
    if (window_)
        for (TEditDocument* document : window_->Documents()) {
            // The names are changed before the pages are mended, because the loop below looks open
            // documents up by their new paths. Saving under the old name would also bring the
            // moved file back.
            const std::string moved = MovedPath(document->FileName(), move);
            if (moved != document->FileName()) document->SetFileName(moved);
        }
    std::size_t mended = 0;
    std::size_t pages = 0;
    QStringList failures;
    for (const PageLinkChanges& page : plan) {
        if (std::find(chosen.begin(), chosen.end(), page.page) == chosen.end()) continue;
        // The page itself may have moved, so it is looked up where it is now. An open page is
        // edited in its editor as one undo step and is left for the user to save; a closed one is
        // written to disk.
        if (TEditDocument* document = OpenDocumentOf(page.pageAfter)) {
            std::vector<TextEdit> edits;
            // If the planned changes can't be turned into edits of the present text, the page is
            // listed as failed and left unchanged, and the others go on.
            if (!LinkChangeEdits(page, document->Editor()->UnicodeBytes(), edits)) {
                failures << QString::fromStdString(page.pageAfter);
                continue;
            }
            mended += EditDocumentText(document->Editor(), edits);
            ++pages;
            continue;
        }
        if (!WritePageLinkChanges(page)) {
            failures << QString::fromStdString(page.pageAfter);
            continue;
        }
        mended += page.changes.size();
        ++pages;
    }
    // Without chosen pages there is nothing to report, and the move ends without a message. One
    // failed page is enough to make the summary a warning.
    if (!chosen.empty()) {
        QString summary = QStringLiteral("Poprawiono %1 w %2.").arg(LinksText(static_cast<long long>(mended))).arg(FilesText(static_cast<long long>(pages)));
        if (!failures.isEmpty())
            summary += QStringLiteral("\nNie poprawiono (plik zmienił się albo nie można go zapisać):\n") +
                       failures.join(QLatin1Char('\n'));
        Messages().ShowMessage(summary.toStdString(),
                               failures.isEmpty() ? MessageKind::Information : MessageKind::Warning);
    }
    return true;
}
