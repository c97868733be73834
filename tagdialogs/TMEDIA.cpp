/*
 * Gathers the sources, player attributes and subtitles of one media element in a dialog and turns
 * them into tag text. Fill puts a MediaFields into the widgets, Fields reads them back, and Result
 * hands that to MediaTag. The exported functions at the end share two helpers: one opens the
 * dialog with default attributes for a new element, the other locks the sources and subtitles and
 * fills the dialog from an existing tag. Both helpers run inside RunDialogFrame and deliver
 * through its out parameter.
 */
#include "tagdialogs/TMEDIA.h"

#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "files.h"
#include "platform/Encoding.h"
#include "platform/FilesLibrary.h"
#include "platform/HostApplication.h"
#include "platform/IntegerField.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/DescribedFields.h"
#include "tagdialogs/DialogFields.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/DialogHost.h"
#include "tagdialogs/TagDialogs.h"
#include "tagdialogs/TagEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <QApplication>

namespace {

QString Caption(MediaKind kind) {
    return kind == MediaKind::Video ? QStringLiteral("Wideo <VIDEO>")
                                    : QStringLiteral("Dźwięk <AUDIO>");
}

}  // namespace

// An empty files.programFolder is replaced by ProgramFolder() here, once, so ChooseFile can pass
// programFolder_ on without a check. The kind decides the caption, the tag name given to the base
// class, the object name and the attribute table.
TMEDIA::TMEDIA(MediaKind kind, const std::string& fileName, QWidget* parent,
               const AttributePages::Files& files)
    : TagDialogWindow(Caption(kind), kind == MediaKind::Video ? "video" : "audio", fileName, parent,
                      files),
      kind_(kind),
      fileName_(fileName),
      programFolder_(files.programFolder.empty() ? ProgramFolder() : files.programFolder) {
    setObjectName(kind == MediaKind::Video ? QStringLiteral("TVIDEO") : QStringLiteral("TAUDIO"));
    QWidget* page = definitionPage();
    auto* layout = new QVBoxLayout(page);

    // The files: typed or chosen, added to the list in the order the browser tries them.
    auto* files_ =
        new QGroupBox(QStringLiteral("Pliki (przeglądarka bierze pierwszy, który zna)"), page);
    source_ = MakeTextField(files_, "SourceFile");
    auto* browse = MakeBrowseButton(files_, "SourceBrowse", QStringLiteral("Wskaż plik"));
    // Kept as a member so that EditStartTagOnly can disable the button together with its field.
    browseSource_ = browse;
    addSource_ = new QPushButton(QStringLiteral("D&odaj"), files_);
    addSource_->setObjectName(QStringLiteral("AddSource"));
    removeSource_ = new QPushButton(QStringLiteral("&Usuń"), files_);
    removeSource_->setObjectName(QStringLiteral("RemoveSource"));
    sources_ = new QListWidget(files_);
    sources_->setObjectName(QStringLiteral("Sources"));
    sources_->setMaximumHeight(90);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(source_, 1);
    sourceRow->addWidget(browse);
    sourceRow->addWidget(addSource_);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(sources_, 1);
    listRow->addWidget(removeSource_, 0, Qt::AlignTop);
    auto* filesLayout = new QVBoxLayout(files_);
    auto* sourceLabel = new QLabel(QStringLiteral("Plik &filmu lub dźwięku:"), files_);
    sourceLabel->setBuddy(source_);
    filesLayout->addWidget(sourceLabel);
    filesLayout->addLayout(sourceRow);
    auto* listLabel = new QLabel(QStringLiteral("&Lista plików:"), files_);
    listLabel->setBuddy(sources_);
    filesLayout->addWidget(listLabel);
    filesLayout->addLayout(listRow);
    layout->addWidget(files_);
    connect(browse, &QToolButton::clicked, this, &TMEDIA::BrowseSourceClick);
    connect(addSource_, &QPushButton::clicked, this, &TMEDIA::AddSourceClick);
    connect(removeSource_, &QPushButton::clicked, this, &TMEDIA::RemoveSourceClick);
    // Enter in the field and the button share one slot, so both trim the text and drop duplicates
    // alike.
    connect(source_, &QLineEdit::returnPressed, this, &TMEDIA::AddSourceClick);

    // The player's attributes, one field each, made from the table.
    auto* form = new QFormLayout;
    // The callback supplies a file for a field of the table; an empty string means nothing was
    // chosen. It captures this to reach fileName_, and since the dialog owns fields_, the pointer
    // outlives the callback.
    fields_ = std::make_unique<DescribedFields>(
        page, form, MediaDescriptor(kind), [this](const TagField&) {
            std::string chosen;
            OpenGraphicsDialog(&chosen, CurrentHost());
            if (chosen.empty()) return std::string();
            return DocumentLink(PlaceChosenFile(chosen, fileName_), fileName_);
        });
    layout->addLayout(form);

    auto* subtitles = new QGroupBox(QStringLiteral("Napisy (plik WebVTT)"), page);
    track_ = MakeTextField(subtitles, "Track");
    auto* trackBrowse =
        MakeBrowseButton(subtitles, "TrackBrowse", QStringLiteral("Wskaż plik napisów"));
    browseTrack_ = trackBrowse;
    trackLanguage_ = MakeTextField(subtitles, "TrackLanguage");
    trackLanguage_->setMaximumWidth(60);
    trackLabel_ = MakeTextField(subtitles, "TrackLabel");
    auto* trackForm = new QFormLayout(subtitles);
    AddFieldRow(trackForm, QStringLiteral("Pl&ik"), WithButton(subtitles, track_, trackBrowse),
                track_);
    AddFieldRow(trackForm, QStringLiteral("&Kod języka"), trackLanguage_);
    AddFieldRow(trackForm, QStringLiteral("&Nazwa"), trackLabel_);
    layout->addWidget(subtitles);
    connect(trackBrowse, &QToolButton::clicked, this, &TMEDIA::BrowseTrackClick);

    finishLayout();
    source_->setFocus();
}

// Defined here because the header only forward-declares DescribedFields, and unique_ptr needs the
// complete type to delete it.
TMEDIA::~TMEDIA() = default;

// Replaces the listed sources without looking for duplicates among the new ones. The source_ field
// is not touched, so text typed there and not yet added stays, and Fields still counts it.
void TMEDIA::Fill(const MediaFields& fields) {
    fields_->Fill(fields.attributes);
    sources_->clear();
    for (const std::string& source : fields.sources) sources_->addItem(FromWin1250(source));
    SetFieldText(track_, fields.track);
    SetFieldText(trackLanguage_, fields.trackLanguage);
    SetFieldText(trackLabel_, fields.trackLabel);
}

MediaFields TMEDIA::Fields() const {
    MediaFields fields;
    fields.attributes = fields_->Values();
    for (int i = 0; i < sources_->count(); ++i)
        fields.sources.push_back(ToWin1250(sources_->item(i)->text()));
    // A file typed but not added is what the user meant too.
    const std::string typed = FieldText(source_);
    // The exact match prevents a second entry: with a.mp4 and b.webm listed, a typed b.webm adds
    // nothing, while a typed c.ogv becomes the third and last source.
    if (!typed.empty() && sources_->findItems(source_->text(), Qt::MatchExactly).isEmpty())
        fields.sources.push_back(typed);
    fields.track = FieldText(track_);
    fields.trackLanguage = FieldText(trackLanguage_);
    fields.trackLabel = FieldText(trackLabel_);
    return fields;
}

// The ending comes from the attribute pages of the base class, not from MediaFields, so the tag
// joins both parts of the window.
THtmlTagData TMEDIA::Result() const {
    return MediaTag(Fields(), kind_, attributePages().TagEnding());
}

// Disabling does not empty the widgets: Fill can still set them and Fields still reports what they
// hold. The casts give the braced list a single element type, which could not be deduced from
// mixed pointer types.
void TMEDIA::EditStartTagOnly() {
    for (QWidget* field :
         {static_cast<QWidget*>(source_), static_cast<QWidget*>(sources_),
          static_cast<QWidget*>(addSource_), static_cast<QWidget*>(removeSource_), browseSource_,
          static_cast<QWidget*>(track_), browseTrack_, static_cast<QWidget*>(trackLanguage_),
          static_cast<QWidget*>(trackLabel_)})
        field->setEnabled(false);
}

// Blank text is ignored. A file already listed is not added again, yet the field is cleared just
// the same, and the focus returns to it so that several files can be typed in a row.
void TMEDIA::AddSourceClick() {
    const QString typed = source_->text().trimmed();
    if (typed.isEmpty()) return;
    if (sources_->findItems(typed, Qt::MatchExactly).isEmpty()) sources_->addItem(typed);
    source_->clear();
    source_->setFocus();
}

void TMEDIA::RemoveSourceClick() {
    // Deleting a QListWidgetItem also takes it out of its list. Without a current item the pointer
    // is null and the delete does nothing.
    delete sources_->currentItem();
}

// An empty result stands for no choice, and callers test for it before touching a field. The link
// is made from the path PlaceChosenFile returns, not from the one picked, so the two calls cannot
// be swapped.
std::string TMEDIA::ChooseFile(const char* function) const {
    const std::string chosen = ChooseThroughFilesLibrary(programFolder_, function);
    if (chosen.empty()) return {};
    return DocumentLink(PlaceChosenFile(chosen, fileName_), fileName_);
}

// Passes the file through the field so that it gets the duplicate check of AddSourceClick. Text
// typed but not added is overwritten, and the field ends up empty.
void TMEDIA::BrowseSourceClick() {
    const std::string chosen = ChooseFile("OpenMultimediaDialog");
    if (chosen.empty()) return;
    SetFieldText(source_, chosen);
    AddSourceClick();
}

void TMEDIA::BrowseTrackClick() {
    const std::string chosen = ChooseFile("ViewOpenDocument");
    // There is one subtitle file, so a choice replaces the field's text and a cancelled choice
    // leaves it.
    if (!chosen.empty()) SetFieldText(track_, chosen);
}

namespace {

void RunMediaDialog(MediaKind kind, THtmlTagData* result, HostApplication* app,
                    const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        // Tested before the dialog is built, because Qt cannot create widgets without a
        // QApplication. Returning here leaves out as it was, as does cancelling the dialog below.
        if (!HasWindows()) return;
        TMEDIA dialog(kind, fileName, ParentOf(app));
        dialog.setDocument(document);
        MediaFields fields;
        // These are starting values for a new element, which the user can change before accepting;
        // "1" is the text of a set flag.
        fields.attributes["controls"] = "1";
        fields.attributes["preload"] = "metadata";
        dialog.Fill(fields);
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}

void EditMedia(MediaKind kind, THtmlTagData* result, HostApplication* app,
               const std::string& fileName, const std::string& tag,
               const DialogDocument& document) {
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TMEDIA dialog(kind, fileName, ParentOf(app));
        dialog.setDocument(document);
        dialog.EditStartTagOnly();
        dialog.Fill(ReadMediaFields(tag, kind));
        // Unlike a new element, the edit needs the old tag as well, so RunTagEdit gets both the
        // tag and the dialog and sets out.
        RunTagEdit(dialog, tag, out);
    });
}

}  // namespace

// extern "C" keeps the exported names unmangled, so renaming one breaks whatever finds it by name.
// These functions fix the kind and pass the rest on.
extern "C" void ExecuteVideoDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunMediaDialog(MediaKind::Video, result, app, fileName, document);
}

extern "C" void ExecuteAudioDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunMediaDialog(MediaKind::Audio, result, app, fileName, document);
}

extern "C" void EditVideoDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    EditMedia(MediaKind::Video, result, app, fileName, tag, document);
}

extern "C" void EditAudioDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    EditMedia(MediaKind::Audio, result, app, fileName, tag, document);
}
