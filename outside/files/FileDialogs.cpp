/*
 * Builds the open and save dialogs on Qt's own file dialog, with Polish texts. MakeFileDialog sets
 * one up for its kind, with title, filters, start folder and columns, and a preview for pictures.
 * ChooseFile runs it, asks before an existing file is replaced and returns the path in UTF-8, or
 * an empty string when nothing was chosen. The folder of a finished choice goes into the settings,
 * where StartFolder finds it the next time.
 */
#include "FileDialogs.h"

#include "PicturePreview.h"
#include "PolishDetails.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

namespace {

// The picture formats the size reader knows, offered whatever the user's list says.
const char* const kPictureFormats = ".gif;.jpg;.jpeg;.png;.bmp;.webp;.svg";

// These names are the keys under which folders are stored; with a changed name the folder
// remembered so far is no longer found.
const char* FolderValue(FileDialogKind kind) {
    switch (kind) {
        case FileDialogKind::OpenGraphics:
            return "Pictures";
        case FileDialogKind::OpenMultimedia:
            return "Multimedia";
        default:
            return "Documents";  // open and save share the folder of the documents
    }
}

QString StartFolder(FileDialogKind kind) {
    const QString folder =
        FromUtf8Path(ReadFamilyText(Settings(), setting::kFileDialogFolders, FolderValue(kind)));
    // A remembered folder that has since been removed or renamed is passed over for the home
    // folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}

void RememberFolder(FileDialogKind kind, const QString& folder) {
    if (folder.isEmpty()) return;
    // A folder that could not be kept only means starting elsewhere next time.
    static_cast<void>(WriteFamilyText(Settings(), setting::kFileDialogFolders, FolderValue(kind),
                                      ToUtf8Path(folder)));
}

QStringList Filters(FileDialogKind kind) {
    const QString all = QStringLiteral("Wszystkie pliki (*)");
    switch (kind) {
        case FileDialogKind::OpenDocument:
            return {QStringLiteral("Dokumenty HTML (%1)").arg(FilterPatterns(ReadFileFilter(1))),
                    QStringLiteral("Pliki tekstowe (*.txt *.css *.js)"), all};
        case FileDialogKind::SaveDocument:
            return {QStringLiteral("Dokumenty HTML (*.html *.htm)"),
                    QStringLiteral("Pliki tekstowe (*.txt)"), all};
        case FileDialogKind::OpenGraphics:
            // The ";" joins the user's list to the built-in one; formats named in both appear
            // once, as FilterPatterns drops repeats.
            return {QStringLiteral("Rysunki (%1)")
                        .arg(FilterPatterns(ReadFileFilter(2) + ";" + kPictureFormats)),
                    all};
        case FileDialogKind::OpenMultimedia:
            return {
                QStringLiteral("Pliki multimedialne (%1)").arg(FilterPatterns(ReadFileFilter(4))),
                all};
    }
    return {all};
}

QString Title(FileDialogKind kind) {
    switch (kind) {
        case FileDialogKind::OpenDocument:
            return QStringLiteral("Otwórz dokument");
        case FileDialogKind::SaveDocument:
            return QStringLiteral("Zapisz dokument jako");
        case FileDialogKind::OpenGraphics:
            return QStringLiteral("Wybierz rysunek");
        case FileDialogKind::OpenMultimedia:
            return QStringLiteral("Wybierz plik multimedialny");
    }
    return QString();
}

// The preview belongs to the dialog, which deletes it. If the layout is no grid the cast gives
// null, and the preview gets no column.
void AddPreview(QFileDialog& dialog) {
    auto* preview = new TPicturePreview(&dialog);
    // Qt's own dialog is laid out on a grid; the preview takes a column of its own on the right.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &TPicturePreview::ShowPicture);
}

bool ConfirmReplace(const QString& path) {
    const std::string question = "Plik \"" + ToUtf8Path(QFileInfo(path).fileName()) +
                                 "\" już istnieje.\nCzy chcesz go zastąpić?";
    // Any answer other than yes counts as a no.
    return Messages().AskYesNo(question) == kAnswerYes;
}

}  // namespace

QString FilterPatterns(const std::string& extensionList) {
    QStringList patterns;
    for (QString item : QString::fromStdString(extensionList).split(QLatin1Char(';'))) {
        item = item.trimmed();
        while (item.startsWith(QLatin1Char('*'))) item.remove(0, 1);
        if (item.isEmpty() || item == QLatin1String(".")) continue;
        if (!item.startsWith(QLatin1Char('.'))) item.prepend(QLatin1Char('.'));
        const QString pattern = QLatin1Char('*') + item.toLower();
        if (!patterns.contains(pattern)) patterns << pattern;
    }
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
}

std::unique_ptr<QFileDialog> MakeFileDialog(FileDialogKind kind, QWidget* parent,
                                            const std::string& proposal) {
    const QFileInfo proposed(FromUtf8Path(proposal));
    // Only the folder has to exist, as the proposed file may be a new one. Without such a folder
    // the dialog starts in the remembered one.
    const bool proposedFolder = !proposal.empty() && proposed.absoluteDir().exists();
    auto dialog = std::make_unique<QFileDialog>(
        parent, Title(kind), proposedFolder ? proposed.absolutePath() : StartFolder(kind));
    dialog->setObjectName(QStringLiteral("FileDialog"));
    // Needed by the steps below: the proxy model, the grid for the preview and the "treeView"
    // child belong to Qt's own dialog, not to the platform's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setNameFilters(Filters(kind));
    if (kind == FileDialogKind::SaveDocument) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // A name typed without a suffix gets this one before ChooseFile sees it, so for "list" the
        // question about replacing is asked for "list.html".
        dialog->setDefaultSuffix(QStringLiteral("html"));
        // Asked by ChooseFile through the program's message boxes instead.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Zapisz"));
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Otwórz"));
    }
    // After the accept mode, which makes the buttons anew.
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Pliki typu:"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("&Anuluj"));
    // The dialog is the proxy's parent and deletes it.
    dialog->setProxyModel(new PolishDetails(dialog.get()));
    // Room for the name and for Polish sizes and dates in the detail view.
    dialog->resize(std::max(dialog->width(), 860), std::max(dialog->height(), 520));
    // "treeView" is the name of a widget inside Qt's dialog. If none is found under it, the
    // columns simply keep their widths.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        // Spare width would otherwise go to the last column; the name column is to take it
        // instead.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // The 0 stands for the stretched name column, so that the index equals the column number.
        // The loop's two limits cover a view with fewer columns and one with more than this array
        // has. A column already wider keeps its width.
        const int widths[] = {0, 100, 120, 160};  // size, type, date modified
        for (int column = 1; column < header->count() && column < 4; ++column)
            header->resizeSection(column, std::max(header->sectionSize(column), widths[column]));
    }
    if (kind == FileDialogKind::OpenGraphics) AddPreview(*dialog);
    // The bare name is enough because the dialog already stands in the proposed folder. If that
    // folder does not exist, the name is not offered either.
    if (kind == FileDialogKind::SaveDocument && proposedFolder && !proposed.fileName().isEmpty())
        dialog->selectFile(proposed.fileName());
    return dialog;
}

std::string ChooseFile(FileDialogKind kind, QWidget* parent, const std::string& proposal) {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(kind, parent, proposal);
    // A declined replacement comes round again with the same dialog object, so the user can pick
    // another name instead of starting anew.
    for (;;) {
        if (dialog->exec() != QDialog::Accepted) return std::string();
        const QStringList chosen = dialog->selectedFiles();
        if (chosen.isEmpty() || chosen.first().isEmpty()) return std::string();
        const QString path = QDir::cleanPath(chosen.first());
        if (kind == FileDialogKind::SaveDocument && QFileInfo::exists(path) &&
            !ConfirmReplace(path))
            continue;
        // Reached only by a finished choice: cancelling, or declining to replace a file, leaves
        // the remembered folder as it was.
        RememberFolder(kind, QFileInfo(path).absolutePath());
        return ToUtf8Path(path);
    }
}
