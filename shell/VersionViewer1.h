#pragma once
// "Wersja modułów": the program file and the libraries of the System folder with the version
// numbers the build wrote into them, so that a user can say which versions are installed.

#include <QDialog>

#include <string>
#include <vector>

class QTreeWidget;

struct ModuleVersion {
    std::string name;     // file name without its folder
    std::string version;  // "major.minor.release.build"
};

// The program file's row first, then every "*.so" of the System folder in name order; files
// without a version note are left out.
std::vector<ModuleVersion> ModuleVersions(const std::string& programFile,
                                          const std::string& systemFolder);

class TVersionViewer : public QDialog {
    Q_OBJECT
public:
    explicit TVersionViewer(std::string programFile, std::string systemFolder,
                            QWidget* parent = nullptr);

    // The list of modules, two columns.
    QTreeWidget* Modules() const { return modules_; }

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string programFile_;
    std::string systemFolder_;
    QTreeWidget* modules_;
};

// Shows the dialog modally over parent for the running program and its System folder.
void ExecuteVersionViewer(QWidget* parent);
