#pragma once
// The preview of a document's unsaved text in an embedded web engine. The engine is started
// when the first preview is created, never before.

#include "PreviewPane.h"

#include <QPointF>
#include <QWidget>

#include <string>

class QWebEngineView;

class TPreview : public QWidget, public PreviewPane {
    Q_OBJECT
public:
    explicit TPreview(QWidget* parent = nullptr);
    ~TPreview() override;

    // Shows the text (Windows-1250) with relative addresses resolved in the folder; the scroll
    // position of the page shown before is kept.
    QWidget* Widget() override { return this; }
    void ShowText(const std::string& text, const std::string& folder) override;
    // The same for the text as the editing component holds it (UTF-8), so characters without a
    // Windows-1250 form show as themselves, in scripts too.
    void ShowUnicode(const std::string& utf8, const std::string& folder) override;
    void ShowFile(const std::string& path) override;
    void SetEngineLostHandler(std::function<void()> handler) override;
    QWebEngineView* View() const { return view_; }

private:
    void Show(const QString& html, const std::string& folder);
    // The scroll position of the page shown now, to be restored once the next one is loaded.
    void KeepScroll(bool pageAfterwards);

    QWebEngineView* view_ = nullptr;
    QPointF scroll_;
    bool restoreScroll_ = false;
    std::string largeFile_;  // the file of a text too large to be handed over in memory
    std::function<void()> engineLost_;
};
