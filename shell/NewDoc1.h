#pragma once
// The dialog "Nowy dokument": the document templates below Resources/Templates as large icons,
// those of the folder itself on the page "Standardowe" and those of each plain subfolder on a
// page of its own. The user starts a new document from a template, opens the template itself,
// or deletes it. "Strona HTML5" comes first and is selected: the default of a new document.

#include <QDialog>
#include <QList>

#include <string>

class QIcon;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QRadioButton;
class QTabWidget;
struct HostApplication;

// "Nowy..." of the bar: shows the dialog modally over the host's window and carries out what
// the user chose through the editor engine. The caller gives the focus back to the editor.
void ExecuteNewDocumentDialog(HostApplication& host);

class TNewDoc : public QDialog {
    Q_OBJECT
public:
    // Images of the templates in the image list, by extension and place.
    enum Image { kImageTpl = 0, kImageScpSubfolder = 2, kImageDbt = 3, kImageScp = 4 };

    // templateFolder: the folder the templates are listed from (the program's own by default).
    explicit TNewDoc(std::string templateFolder, QWidget* parent = nullptr);
    ~TNewDoc() override;

    // The tab control of template pages, the two radio buttons and the popup menu.
    QTabWidget* Templates() const { return templates_; }
    QRadioButton* NewDocument() const { return newDocument_; }
    QRadioButton* NewTemplate() const { return newTemplate_; }
    QMenu* PopupMenu() const { return popupMenu_; }

    // The template folder of the program: ProgramPath("/Resources/Templates/").
    static std::string ProgramTemplateFolder();

public slots:
    // "OK", a double click, popup "Otwórz": open the selected template and close.
    void OpenClick();
    // Popup "Edytuj": open the template file itself and close.
    void EditClick();
    // Popup "Usuń": delete the selected template after asking.
    void DeleteClick();
    // Popup "Przywróć domyślne": the installed templates again, after asking (the user's own
    // templates stay).
    void RestoreDefaultsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FillPage(const QString& caption, const std::string& folder, bool subfolder,
                  const QList<QIcon>& images);
    // The selected item of the list on the active page, or nullptr.
    QListWidgetItem* SelectedItem() const;

    std::string templateFolder_;
    bool filled_ = false;
    QTabWidget* templates_ = nullptr;
    QRadioButton* newDocument_ = nullptr;
    QRadioButton* newTemplate_ = nullptr;
    QMenu* popupMenu_ = nullptr;
};
