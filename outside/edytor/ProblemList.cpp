/*
 * Shows the problems of one check as rows under a summary line. ShowChecking empties the list when
 * a check starts and ShowResult fills it or puts a failure text in the summary; FocusFirstProblem
 * is meant to follow, as it relies on the rows being there. The widget knows nothing of documents
 * or editors: it only emits signals with a row's place or a wish to leave, and its owner moves the
 * caret and the focus.
 */
#include "ProblemList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each row carries its line and column as numbers under these roles, so the displayed place never
// has to be parsed back.
constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;
// A page of tens of thousands of problems lists the first ones; a list that long helps nobody.
constexpr std::size_t kMostShown = 5000;

}  // namespace

TProblemList::TProblemList(QWidget* parent) : QDockWidget(QStringLiteral("Problemy"), parent) {
    setObjectName(QStringLiteral("ProblemList"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* body = new QWidget(this);
    summary_ = new QLabel(body);
    summary_->setObjectName(QStringLiteral("ProblemSummary"));
    list_ = new QTreeWidget(body);
    list_->setObjectName(QStringLiteral("Problems"));
    list_->setHeaderLabels(
        {QStringLiteral("Rodzaj"), QStringLiteral("Miejsce"), QStringLiteral("Opis")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    // Fixed widths: fitting them to thousands of rows would measure every row.
    const QFontMetrics metrics = list_->fontMetrics();
    // Sized for the longest kind and for a place such as 12345:678, plus 24 pixels of room; the
    // message column takes the rest.
    list_->header()->resizeSection(0, metrics.horizontalAdvance(QStringLiteral("ostrzeżenie")) + 24);
    list_->header()->resizeSection(1, metrics.horizontalAdvance(QStringLiteral("00000:000")) + 24);
    // Key presses go to the tree, not to this dock, so Escape has to be caught on its way there.
    list_->installEventFilter(this);
    summary_->setBuddy(list_);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, kLineRole).isValid())
            emit problemActivated(item->data(0, kLineRole).toInt(),
                                  item->data(0, kColumnRole).toInt());
    });
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    setWidget(body);
}

// The old rows go at once: TPageValidation has already switched to the new document, and
// activating one of them would move the caret there.
void TProblemList::ShowChecking(const QString& documentName) {
    list_->clear();
    summary_->setText(QStringLiteral("Sprawdzanie dokumentu \"%1\"...").arg(documentName));
}

void TProblemList::ShowResult(const QString& documentName, const QString& validator,
                              const std::vector<PageProblem>& problems, const QString& failure) {
    // Cleared before the failure test too, so after a failed check FocusFirstProblem finds no row
    // and returns false.
    list_->clear();
    if (!failure.isEmpty()) {
        summary_->setText(failure);
        return;
    }
    int errors = 0;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(std::min(problems.size(), kMostShown)));
    for (const PageProblem& problem : problems) {
        const bool error = problem.kind == ProblemKind::Error;
        // Counted before the limit below, so the totals cover problems without a row: 6000
        // problems with 1200 errors give 5000 rows and a summary of 1200 errors and 4800 warnings.
        errors += error ? 1 : 0;
        if (static_cast<std::size_t>(items.size()) >= kMostShown) continue;
        const QString place = problem.line > 0
                                  ? QStringLiteral("%1:%2").arg(problem.line).arg(problem.column)
                                  : QStringLiteral("dokument");
        auto* item = new QTreeWidgetItem({error ? QStringLiteral("błąd") : QStringLiteral("ostrzeżenie"),
                                          place, QString::fromStdString(problem.message)});
        item->setData(0, kLineRole, problem.line);
        item->setData(0, kColumnRole, problem.column);
        items.append(item);
    }
    // Added in one call, so the view is told of one insertion instead of thousands.
    list_->addTopLevelItems(items);
    // Whatever is not an Error counts as a warning, the same split as in the rows' first column.
    const int warnings = static_cast<int>(problems.size()) - errors;
    if (problems.empty())
        summary_->setText(QStringLiteral("%1: dokument \"%2\" nie zawiera błędów ani ostrzeżeń.")
                              .arg(validator, documentName));
    else
        summary_->setText(QStringLiteral("%1: dokument \"%2\" - błędy: %3, ostrzeżenia: %4.")
                              .arg(validator, documentName)
                              .arg(errors)
                              .arg(warnings) +
                          (problems.size() > kMostShown
                               ? QStringLiteral(" Pokazano pierwsze %1.").arg(kMostShown)
                               : QString()));
}

// The row is made current before the focus moves, so the list already has a selected row when the
// keyboard arrives.
bool TProblemList::FocusFirstProblem() {
    if (list_->topLevelItemCount() == 0) return false;
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->scrollToTop();
    list_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TProblemList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit leaveRequested();
        // Swallows the key so that the tree does not handle it as well; other events take the
        // usual way.
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}
