#pragma once
// The list of a page's problems, docked under the text: kind, line:column and message of each.
// Enter or a double-click on a problem asks for the caret at its place.

#include "TidyValidation.h"

#include <QDockWidget>

#include <vector>

class QLabel;
class QTreeWidget;

class TProblemList : public QDockWidget {
    Q_OBJECT
public:
    explicit TProblemList(QWidget* parent = nullptr);

    // While a check runs.
    void ShowChecking(const QString& documentName);
    // The problems found (none: a line saying so), or the failure of the check itself.
    void ShowResult(const QString& documentName, const QString& validator,
                    const std::vector<PageProblem>& problems, const QString& failure);
    // Selects the first problem and gives the list the keyboard focus; false when it has none.
    bool FocusFirstProblem();
    QTreeWidget* List() const { return list_; }

signals:
    // line and column 1-based as the editor counts them; line 0: the document as a whole.
    void problemActivated(int line, int column);
    // Escape in the list: the text takes the focus again.
    void leaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
};
