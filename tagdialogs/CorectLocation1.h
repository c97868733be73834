#pragma once
// The file location corrector "Korektor lokalizacji": a three-step wizard that offers to copy
// or move a file the user has just linked from outside the document's folder into a folder
// below it (suggested from the file's extension), so the link still works once the site is
// published.

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// The folder suggested for the file: below the document's folder, the first subfolder (by
// name) whose lower-case name is one of the usual names for the file's kind, or a new folder of
// the kind's first name; the document's folder itself for other files. Ends with "/".
// graphics and media are extension lists as ReadFileFilter gives them (".gif;*.png;").
[[nodiscard]] std::string SuggestedFolder(const std::string& documentFolder,
                                          const std::string& sourceFile,
                                          const std::string& graphics, const std::string& media);

// The step 3 text, each placeholder of the pattern replaced once: a name holding "#newdir"
// stays as it is.
[[nodiscard]] std::string StepThreeText(const std::string& fileName, const std::string& folder);

// The file a dialog links after the user chose one: when its link would lead out of the
// document's folder, the corrector is offered and the file it copied or moved is used instead.
[[nodiscard]] std::string PlaceChosenFile(const std::string& chosen,
                                          const std::string& documentFile);

class TCorectLocation : public QDialog {
    Q_OBJECT

public:
    // documentFile must name a saved document (a folder in its name).
    TCorectLocation(const std::string& documentFile, const std::string& source,
                    QWidget* parent = nullptr);

    // The path the file was copied or moved to (valid after OK).
    const std::string& ResultPath() const { return result_; }
    const std::string& Suggestion() const { return suggestion_; }
    // The chosen target folder ("Twój wybór"), ending with "/".
    std::string ChoosenFolder() const;
    int Step() const { return step_; }

private slots:
    void NextClick();
    void DirListExpanded(QTreeWidgetItem* item);
    void DirListDblClick(QTreeWidgetItem* item);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void finish();
    bool transfer();
    void fillChildren(QTreeWidgetItem* item);
    std::string folderOf(const QTreeWidgetItem* item) const;

    std::string documentFolder_;
    std::string source_;
    std::string fileName_;
    std::string suggestion_;
    std::string result_;
    int step_ = 1;

    QGroupBox* step1_ = nullptr;
    QGroupBox* step2_ = nullptr;
    QGroupBox* step3_ = nullptr;
    QLineEdit* suggest_ = nullptr;
    QTreeWidget* dirList_ = nullptr;
    QLineEdit* choosenDir_ = nullptr;
    QLabel* info_ = nullptr;
    QRadioButton* modeCopy_ = nullptr;
    QRadioButton* modeMove_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
