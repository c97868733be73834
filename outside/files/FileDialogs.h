#pragma once
// The file dialogs of the library: Qt's own dialog (not the desktop's, so the Polish texts and
// the picture preview are always there), one kind per call of files.h. Each kind starts in the
// folder it was last left in, kept in the settings key (section "File Dialogs"), or in the home
// folder.

#include <QString>

#include <memory>
#include <string>

class QFileDialog;
class QWidget;

enum class FileDialogKind { OpenDocument, SaveDocument, OpenGraphics, OpenMultimedia };

// The dialog of that kind, ready to show; parent may be null. proposal (UTF-8 path, may be "")
// is the file the user is likely to want: the dialog starts in its folder when that exists, and
// a save dialog proposes its name.
[[nodiscard]] std::unique_ptr<QFileDialog> MakeFileDialog(FileDialogKind kind, QWidget* parent,
                                                          const std::string& proposal = {});

// Shows the dialog of that kind modally; the chosen file (UTF-8 path) or "" when cancelled. On
// save, choosing an existing file asks whether to replace it; "Nie" shows the dialog again.
[[nodiscard]] std::string ChooseFile(FileDialogKind kind, QWidget* parent,
                                     const std::string& proposal = {});

// The name patterns ("*.html") of an extension list as ReadFileFilter gives it
// (".html;.htm;*.css"), each once.
[[nodiscard]] QString FilterPatterns(const std::string& extensionList);
