#pragma once
// The files a replace in files or a rename would change, each with a check box, and beside the
// list the changes of the file the list's cursor is on, before anything is written.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;

class TChangesPreviewDialog : public QDialog {
    Q_OBJECT
public:
    struct File {
        std::string path;
        QString caption;
    };
    // What the user chose.
    enum Choice { Cancelled, Apply, WithoutChanges };

    // withoutChanges: the caption of a third button ("Tylko przenieś"), "" for none.
    TChangesPreviewDialog(const QString& title, const QString& intro, std::vector<File> files,
                          std::function<QString(const std::string& path)> preview,
                          const QString& apply, const QString& withoutChanges, QWidget* parent);

    Choice Chosen() const { return choice_; }
    // The paths left checked.
    std::vector<std::string> Checked() const;
    QListWidget* Files() const { return list_; }

private:
    void ShowPreview();

    std::vector<File> files_;
    std::function<QString(const std::string&)> preview_;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    Choice choice_ = Cancelled;
};
