/*
 * Runs the settings dialog against temporary settings and folders and drives it with real mouse
 * clicks. The constructor installs a settings store of the test's own, Open builds and shows the
 * dialog on it, and the click helpers then act on widgets found by object name. Rows, ChosenRow
 * and ShownPage read the result back from the widgets. Settings and files have to be prepared
 * before Open, and the helpers need an open dialog. The main function at the end serves the tests
 * linked with it.
 */
#include "SetupTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>

SetupTest::SetupTest()
    : store_(std::make_unique<SettingsStore>(SettingsStore::DefaultSettingsPath())),
      previousSettings_(InstallSettingsKey(store_.get())) {
    paths_.definitionsFile = folder_.File("VadeVeVaruz.dat");
    paths_.toolbarFolder = folder_.Path();
    paths_.keyboard = {folder_.File("ShortCut.def"), folder_.File("Locked.def")};
}

SetupTest::~SetupTest() {
    // The dialog is closed while the test's store is still installed. The earlier key then returns
    // before the store is destroyed, so the installed pointer never refers to a dead object.
    dialog_.reset();
    InstallSettingsKey(previousSettings_);
}

TSetup& SetupTest::Open(const QString& node) {
    dialog_ = std::make_unique<TSetup>(nullptr, paths_);
    dialog_->SetStartNode(node);
    dialog_->show();
    // Clicks are aimed at widget positions, which are settled only once the window is really
    // shown.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return *dialog_;
}

void SetupTest::Press(const char* name) {
    auto* button = Find<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    // QTest would send the click to a hidden button as well, so this catches a button on a page
    // that is not open.
    ASSERT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void SetupTest::ClickRow(const char* listName, int row) {
    auto* view = Find<QAbstractItemView>(listName);
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << listName << " row " << row;
    // visualRect is relative to the visible area, so a row further down has to be scrolled into
    // view before its centre can be clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void SetupTest::ClickNode(const QString& text) {
    auto* tree = Find<QTreeWidget>("OptionsBar");
    // The iterator goes through parents before their children, and the search stops at the first
    // match, so a repeated text always means its topmost node.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(*it).center());
            return;
        }
    ADD_FAILURE() << "no node " << text.toStdString();
}

void SetupTest::ChooseEntry(const char* comboName, int entry) {
    auto* box = Find<QComboBox>(comboName);
    ASSERT_NE(box, nullptr);
    // The list must be open before its rows have positions to click.
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex index = view->model()->index(entry, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    ASSERT_EQ(box->currentIndex(), entry) << comboName;
}

QStringList SetupTest::Rows(const char* listName) const {
    QStringList rows;
    auto* view = dialog_->findChild<QAbstractItemView*>(QString::fromLatin1(listName));
    if (view == nullptr) return rows;
    const QAbstractItemModel* model = view->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        QStringList cells;
        // Columns are joined with "|", so a row with an empty first cell starts with the bar, as
        // in "|A|/usr/bin/a".
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(i, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString SetupTest::ChosenRow(const char* listName) const {
    auto* view = dialog_->findChild<QAbstractItemView*>(QString::fromLatin1(listName));
    if (view == nullptr) return QString();
    // Only rows selected across all columns count, and the text comes from their first column.
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}

QString SetupTest::ShownPage() const {
    const auto* pages = dialog_->findChild<QStackedWidget*>();
    QWidget* page = pages ? pages->currentWidget() : nullptr;
    // A stack keeps a current page even while it is hidden, so visibility decides whether a page
    // is really shown.
    return page && page->isVisible() ? page->objectName() : QString();
}

int main(int argc, char** argv) {
    // The last argument keeps a platform the user has already set, and the variable must be in
    // place before QApplication reads it. By default the tests then run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
