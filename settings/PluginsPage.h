#pragma once
// "Wtyczki" of the settings dialog: the plug-ins left out at start because loading them once
// ended the program (platform/PluginSkipList.h); "Wczytaj ponownie" lets the chosen one be
// loaded again from the next start on.

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class PluginsPage : public QWidget {
    Q_OBJECT
public:
    explicit PluginsPage(QWidget* parent = nullptr);

    void FillList();

public slots:
    void RetryClick();

private:
    QListWidget* list_;
    QPushButton* retry_;
    QLabel* note_;
};
