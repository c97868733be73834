#pragma once
// The dialogs "Wideo" and "Dźwięk": an HTML5 VIDEO or AUDIO element with its player attributes,
// a list of SOURCE files (the type of each from its extension) and a TRACK of subtitles. The
// fields of the start tag come from the table of tagdialogs/MediaTagText.h. Editing an existing
// tag (F2) changes its start tag only: the list and the subtitles are off.

#include "tagdialogs/MediaTagText.h"
#include "tagdialogs/TagDialogWindow.h"

#include <memory>
#include <string>

class DescribedFields;
class QListWidget;
class QLineEdit;
class QPushButton;

class TMEDIA : public TagDialogWindow {
    Q_OBJECT

public:
    TMEDIA(MediaKind kind, const std::string& fileName, QWidget* parent = nullptr,
           const AttributePages::Files& files = {});
    ~TMEDIA() override;

    void Fill(const MediaFields& fields);
    MediaFields Fields() const;
    THtmlTagData Result() const;
    // For editing a start tag: the sources and the subtitles are other elements.
    void EditStartTagOnly();

private slots:
    void AddSourceClick();
    void RemoveSourceClick();
    void BrowseSourceClick();
    void BrowseTrackClick();

private:
    std::string ChooseFile(const char* function) const;

    MediaKind kind_;
    std::string fileName_;
    std::string programFolder_;
    std::unique_ptr<DescribedFields> fields_;  // the start tag's, from the table
    QLineEdit* source_ = nullptr;
    QListWidget* sources_ = nullptr;
    QPushButton* addSource_ = nullptr;
    QPushButton* removeSource_ = nullptr;
    QWidget* browseSource_ = nullptr;
    QLineEdit* track_ = nullptr;
    QWidget* browseTrack_ = nullptr;
    QLineEdit* trackLanguage_ = nullptr;
    QLineEdit* trackLabel_ = nullptr;
};
