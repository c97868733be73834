/*
 * Collects module names with their version numbers and shows them in a two-column dialog of fixed
 * size. ModuleVersions does the collecting and needs no window; the dialog keeps the two paths and
 * asks it again on show. Control runs from showEvent through FormShow to ModuleVersions, so the
 * versions are read when the dialog appears, not when it is built.
 */
#include "shell/VersionViewer1.h"

#include "common/TextUtils.h"
#include "platform/Encoding.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool VersionOf(const std::string& file, std::string& text) {
    int major = 0, minor = 0, release = 0, build = 0;
    if (!GetFileVersion(file, major, minor, release, build)) return false;
    text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) +
           "." + std::to_string(build);
    return true;
}

// "/opt/lib/a.so" gives "a.so"; a path with no slash comes back whole, and one that ends in a
// slash gives an empty name.
std::string BareName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<ModuleVersion> ModuleVersions(const std::string& programFile,
                                          const std::string& systemFolder) {
    std::vector<ModuleVersion> rows;
    std::string version;
    if (VersionOf(programFile, version)) rows.push_back({BareName(programFile), version});
    // Hidden and system files count too; a folder named "*.so" does not.
    QDir folder(FromUtf8Path(systemFolder));
    // The sort ignores case, so "b.so" comes before "C.so". A folder that does not exist gives an
    // empty list, which leaves at most the program's row.
    const QStringList names =
        folder.entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Hidden | QDir::System,
                         QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const std::string file = WithBackslash(systemFolder) + ToUtf8Path(name);
        if (VersionOf(file, version)) rows.push_back({ToUtf8Path(name), version});
    }
    return rows;
}

TVersionViewer::TVersionViewer(std::string programFile, std::string systemFolder, QWidget* parent)
    : QDialog(parent),
      programFile_(std::move(programFile)),
      systemFolder_(std::move(systemFolder)) {
    setObjectName(QStringLiteral("VersionViewer"));
    setWindowTitle(QStringLiteral("Wersja modułów"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(347, 213);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    modules_ = new QTreeWidget(group);
    modules_->setObjectName(QStringLiteral("ListView1"));
    modules_->setRootIsDecorated(false);
    modules_->setSelectionBehavior(QAbstractItemView::SelectRows);
    modules_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modules_->setHeaderLabels({QStringLiteral("Nazwa modułu"), QStringLiteral("Wersja")});
    modules_->header()->setSectionsMovable(false);
    modules_->setColumnWidth(0, 200);
    modules_->setColumnWidth(1, 120);
    // The version column is short; no scrolling sideways for the last pixels of its width.
    modules_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(6, 6, 6, 6);
    groupLayout->addWidget(modules_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// Centres the dialog on the part of the screen that panels leave free, then fills the list. With a
// free area of 1920 by 1040 at (0, 0), the two centres are (959, 519) and (173, 106), so the
// dialog moves to (786, 413).
void TVersionViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TVersionViewer::FormShow() {
    // This runs again on a repeated show, and new items are appended, so without clear() the rows
    // would double.
    modules_->clear();
    for (const ModuleVersion& row : ModuleVersions(programFile_, systemFolder_)) {
        auto* item = new QTreeWidgetItem(modules_);
        item->setText(0, FromUtf8Path(row.name));
        item->setText(1, QString::fromStdString(row.version));
    }
}

void ExecuteVersionViewer(QWidget* parent) {
    TVersionViewer dialog(ToUtf8Path(QCoreApplication::applicationFilePath()),
                          ProgramPath("/System"), parent);
    dialog.exec();
}
