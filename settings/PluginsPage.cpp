/*
 * Lists the plug-ins that are skipped at start and takes a chosen one off that list. FillList
 * rebuilds the rows from SkippedPlugins, and RetryClick hands the current row's text to
 * RetryPlugin, so the text shown is also the path that identifies the plug-in.
 */
#include "settings/PluginsPage.h"

#include "platform/PluginSkipList.h"
#include "settings/SettingsWrite.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PluginsPage::PluginsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Plugins"));
    auto* intro = new QLabel(QStringLiteral(
        "Wtyczki &pominięte przy uruchamianiu, bo ich wczytywanie spowodowało awarię programu:"));
    intro->setWordWrap(true);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("SkippedPlugins"));
    list_->setAccessibleName(QStringLiteral("Pominięte wtyczki"));
    intro->setBuddy(list_);
    retry_ = new QPushButton(QStringLiteral("&Wczytaj ponownie"));
    retry_->setObjectName(QStringLiteral("RetryPlugin"));
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("RetryNote"));
    note_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(intro);
    layout->addWidget(list_, 1);
    layout->addWidget(retry_, 0, Qt::AlignLeft);
    layout->addWidget(note_);
    connect(retry_, &QPushButton::clicked, this, &PluginsPage::RetryClick);
    // Row -1 means that no row is current, so there is nothing to retry.
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { retry_->setEnabled(row >= 0); });
}

void PluginsPage::FillList() {
    list_->clear();
    for (const std::string& path : SkippedPlugins()) list_->addItem(QString::fromStdString(path));
    if (list_->count() > 0) list_->setCurrentRow(0);
    // Set here as well, because a list that was empty and stays empty reports no change of row,
    // and the button would stay enabled.
    retry_->setEnabled(list_->currentRow() >= 0);
}

void PluginsPage::RetryClick() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const std::string path = item->text().toStdString();
    // On a failed write the user has been told and the row stays, so the retry can be repeated.
    if (!CheckSettingsWritten(RetryPlugin(path))) return;
    // Deleting the item also takes it out of the list; the path was copied before, since the note
    // below still needs it.
    delete item;
    retry_->setEnabled(list_->currentRow() >= 0);
    note_->setText(QStringLiteral("Wtyczka „%1” zostanie wczytana przy następnym uruchomieniu "
                                  "programu.")
                       .arg(QString::fromStdString(path)));
}
