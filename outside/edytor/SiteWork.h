#pragma once
// Work on a whole site from the editor window: the search and the replace in files, the link
// check and the link mending after a rename or a move. The searching runs on worker threads;
// its results go into the dock as they come (looked at ten times a second), documents open in
// the editor are searched and changed in their tabs (one undo step each) instead of on disk.

#include "SiteResultsDock.h"

#include "common/LinkCheck.h"
#include "common/SiteSearch.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QTimer;
class TEditDocument;
class TEditorWindow;

class TSiteWork : public QObject {
    Q_OBJECT
public:
    // The window's site work, made at the first use.
    static TSiteWork* Of(TEditorWindow* window);
    explicit TSiteWork(TEditorWindow* window);
    ~TSiteWork() override;

    // The dialog; OK starts the search (replace: then the preview of the changes).
    void ShowSearchDialog(const QString& folder, bool replace);
    void StartSearch(const SiteSearchRequest& request, bool replace, const QString& replacement);
    void StartLinkCheck(const QString& folder);
    // Moves the file or folder, offering first to mend the links of the site's pages.
    bool MoveWithLinks(const std::string& from, const std::string& to, const std::string& siteRoot);

    bool Busy() const;
    void Stop();
    TSiteResultsDock* SearchDock();
    TSiteResultsDock* LinkDock();
    // The file at the place, the match selected and the keyboard in the text.
    void OpenPlace(const SitePlace& place);
    // Replaces in the files (open ones in their tabs); the summary for the user.
    QString ReplaceInFiles(const std::vector<std::string>& paths);
    // The changes a replace would make in a file, for the preview.
    QString ReplacePreview(const std::string& path);
    // The texts of the open documents by the real path of their files.
    std::map<std::string, std::string> OpenTexts() const;

signals:
    void searchFinished();
    void linkCheckFinished();

private:
    void Poll();
    void FinishSearch();
    void FinishLinkCheck();
    void OfferReplace();
    TEditDocument* OpenDocumentOf(const std::string& path) const;
    QString RelativeName(const std::string& path, const std::string& folder) const;

    QPointer<TEditorWindow> window_;
    TSiteResultsDock* searchDock_ = nullptr;
    TSiteResultsDock* linkDock_ = nullptr;
    QTimer* poll_ = nullptr;

    // The running (or last) search.
    std::thread searchJob_;
    std::atomic<bool> searchStop_{false};
    std::atomic<bool> searchDone_{true};
    std::unique_ptr<SiteSearchProgress> progress_;
    SiteSearchRequest request_;
    SiteSearchOutcome outcome_ = SiteSearchOutcome::Finished;
    std::mutex pendingMutex_;
    std::vector<SiteFileResult> pending_;
    std::map<std::string, FileStamp> stamps_;  // of the files with matches
    std::vector<std::string> matchedFiles_;    // in the order found
    bool replaceMode_ = false;
    QString replacement_;
    bool searchRunning_ = false;

    std::thread linkJob_;
    std::atomic<bool> linkStop_{false};
    std::atomic<bool> linkDone_{true};
    std::atomic<long long> linkPages_{0};
    LinkCheckReport linkReport_;
    std::string linkFolder_;
    bool linkRunning_ = false;
};
