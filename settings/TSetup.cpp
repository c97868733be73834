/*
 * Builds the settings dialog: a fixed tree of option nodes beside a stack of pages. The
 * constructor creates the pages and connects the controls; the first real show then runs FormShow,
 * which fills two pages, chooses the start node and loads the stored settings into the controls.
 * From there a click or a key release in the tree leads to ChooseNode, which finds the page by the
 * node's text and loads some lists only at that moment. A start node has to be set before the
 * dialog is shown, because FormShow is where it is read.
 */
#include "settings/TSetup.h"

#include "common/DocumentEncoding.h"
#include "common/EncodingNames.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "settings/BrowserPage.h"
#include "settings/KeyboardPage.h"
#include "settings/PluginsPage.h"
#include "settings/SettingsWrite.h"
#include "settings/SetupIcons.h"
#include "settings/TagDefinitionsPage.h"
#include "settings/ToolBarsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These texts are both the labels in the tree and the identifiers of the nodes. ChooseNode
// compares against them, and a start node passed to the dialog must match one exactly, so a
// changed label changes what callers have to pass.
const QString kNodeGeneral = QStringLiteral("Ogólne");
const QString kNodeEditing = QStringLiteral("Edycja");
const QString kNodeAssistance = QStringLiteral("System ułatwień");
const QString kNodeHints = QStringLiteral("Podpowiedzi");
const QString kNodeKeyboard = QStringLiteral("Klawiszologia");
const QString kNodeView = QStringLiteral("Widok");
const QString kNodeToolbars = QStringLiteral("Paski narzędziowe");
const QString kNodeBrowser = QStringLiteral("Przeglądarka");
const QString kNodePlugins = QStringLiteral("Wtyczki");

// The layout makes the box a child of the page, and the page itself has no parent until the
// constructor adds it to the stack, which then owns it.
QWidget* CheckBoxPage(const char* name, QCheckBox* box) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

// A null parent gives a top-level node. New items are appended, so the order of the calls is the
// order shown.
QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text,
                         SetupIcon icon) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setIcon(0, SetupIconFor(icon));
    return item;
}

}  // namespace

TSetup::TSetup(QWidget* parent, const SetupPaths& paths) : QDialog(parent) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Konfiguracja programu"));
    setModal(true);

    optionsBar_ = new QTreeWidget(this);
    optionsBar_->setObjectName(QStringLiteral("OptionsBar"));
    optionsBar_->setHeaderHidden(true);
    optionsBar_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    optionsBar_->setSelectionMode(QAbstractItemView::SingleSelection);
    optionsBar_->setItemsExpandable(false);
    optionsBar_->setAccessibleName(QStringLiteral("Opcje"));
    optionsBar_->installEventFilter(this);
    // The tree has to be filled before the loop below can measure its texts.
    BuildOptionsBar();
    // Wide enough for the longest node, fully expanded, without a scroll bar.
    int widest = 0;
    for (QTreeWidgetItemIterator it(optionsBar_); *it; ++it) {
        // A child is indented by two steps, a top-level node by one. With an indentation of 20, a
        // frame of 1 and a child text 120 wide, this gives 2 * 20 + 16 + 8 + 120 = 184, and the
        // final width is 184 + 2 + 8 = 194, which wins over the minimum of 170.
        const int depth = (*it)->parent() ? 2 : 1;
        widest = std::max(widest, depth * optionsBar_->indentation() + 16 + 8 +
                                      optionsBar_->fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    optionsBar_->setFixedWidth(std::max(170, widest + 2 * optionsBar_->frameWidth() + 8));

    pages_ = new QStackedWidget(this);
    noPage_ = new QWidget;
    // The first widget added becomes the current one, so the stack starts on the empty page.
    pages_->addWidget(noPage_);

    // File names keep their case in links: on a file system that tells the cases apart a
    // lower-cased link would miss its file, so the page holds no case option.
    auto* overview = new QLabel(QStringLiteral(
        "Ustawienia programu znajdziesz w gałęziach „Edycja”, „Widok” i „Przeglądarka”."));
    overview->setObjectName(QStringLiteral("General_Overview"));
    overview->setWordWrap(true);
    general_ = new QWidget;
    general_->setObjectName(QStringLiteral("General"));
    auto* generalLayout = new QVBoxLayout(general_);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    generalLayout->addWidget(overview);
    // Pages that declare nothing and that no detector can place are read in this one.
    undeclaredEncoding_ = new QComboBox;
    undeclaredEncoding_->setObjectName(QStringLiteral("UndeclaredEncoding"));
    // Searching backwards from position 0 is a test of the prefix, so "utf-16le" and "utf-16be"
    // are both left out, while the other two names must match in full.
    for (const std::string& encoding : DocumentEncodings()) {
        // Only sets that read ASCII as ASCII can stand for an undeclared page.
        if (encoding.rfind("utf-16", 0) == 0 || encoding == "x-user-defined" ||
            encoding == "iso-2022-jp")
            continue;
        const std::string description = EncodingDescription(encoding);
        // The visible text is for reading; the encoding's own name goes along as item data.
        // FormShow searches by that data and the handler of the box stores it, so the wording can
        // change without touching the setting.
        undeclaredEncoding_->addItem(
            QString::fromStdString(DisplayNameOf(encoding) +
                                   (description.empty() ? "" : " — " + description)),
            QString::fromStdString(encoding));
    }
    auto* undeclaredLabel = new QLabel(QStringLiteral("&Kodowanie plików bez deklaracji:"));
    undeclaredLabel->setBuddy(undeclaredEncoding_);
    auto* undeclaredRow = new QHBoxLayout;
    undeclaredRow->addWidget(undeclaredLabel);
    undeclaredRow->addWidget(undeclaredEncoding_, 1);
    generalLayout->addLayout(undeclaredRow);
    generalLayout->addStretch();
    tagParamList_ = new QCheckBox(QStringLiteral("&Wyświetlaj listę atrybutów znacznika"));
    tagParamList_->setObjectName(QStringLiteral("TagParamList"));
    assistance_ = CheckBoxPage("Ulatwienia", tagParamList_);
    tagDefinitions_ = new TagDefinitionsPage(paths.definitionsFile);
    keyboard_ = new KeyboardPage(paths.toolbarFolder, paths.keyboard);
    toolBars_ = new ToolBarsPage(paths.toolbarFolder);
    browser_ = new BrowserPage;
    plugins_ = new PluginsPage;
    // The casts give the list elements one common type, without which the braces could not be
    // deduced. Adding a page hands its ownership to the stack.
    for (QWidget* page : {general_, assistance_, static_cast<QWidget*>(tagDefinitions_),
                          static_cast<QWidget*>(keyboard_), static_cast<QWidget*>(toolBars_),
                          static_cast<QWidget*>(browser_), static_cast<QWidget*>(plugins_)})
        pages_->addWidget(page);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    // Enter presses this button unless another auto-default button has the focus, which is why the
    // pages switch auto-default off on their own push buttons.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* barLabel = new QLabel(QStringLiteral("&Grupy ustawień"), this);
    barLabel->setBuddy(optionsBar_);
    auto* barColumn = new QVBoxLayout;
    barColumn->addWidget(barLabel);
    barColumn->addWidget(optionsBar_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(barColumn);
    body->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(optionsBar_, &QTreeWidget::itemClicked, this, &TSetup::OptionsBarClick);
    // The signals clicked and activated report the user's action and not a change made in code.
    // FormShow can therefore load the stored values with setChecked and setCurrentIndex without
    // writing them back.
    connect(tagParamList_, &QCheckBox::clicked, this, &TSetup::TagParamListClick);
    connect(undeclaredEncoding_, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        CheckSettingsWritten(
            SetUndeclaredEncoding(undeclaredEncoding_->itemData(row).toString().toStdString()));
    });
    // Changes are stored already: both buttons only close.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSetup::~TSetup() {
    // The pages still exist here: child widgets are deleted by the base class after this body has
    // run, so FormDestroy can still reach the toolbar page.
    FormDestroy();
}

// The nodes for editing and view serve just as branches: ChooseNode has no page for them and shows
// the empty one.
void TSetup::BuildOptionsBar() {
    AddNode(optionsBar_, nullptr, kNodeGeneral, SetupIcon::General);
    QTreeWidgetItem* editing = AddNode(optionsBar_, nullptr, kNodeEditing, SetupIcon::Editing);
    AddNode(optionsBar_, editing, kNodeAssistance, SetupIcon::Assistance);
    AddNode(optionsBar_, editing, kNodeHints, SetupIcon::Hints);
    AddNode(optionsBar_, editing, kNodeKeyboard, SetupIcon::Keyboard);
    QTreeWidgetItem* view = AddNode(optionsBar_, nullptr, kNodeView, SetupIcon::View);
    AddNode(optionsBar_, view, kNodeToolbars, SetupIcon::Toolbars);
    AddNode(optionsBar_, nullptr, kNodeBrowser, SetupIcon::Browser);
    AddNode(optionsBar_, nullptr, kNodePlugins, SetupIcon::General);
}

void TSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window
    // returns. Running FormShow then would throw the user back to the start node.
    if (!event->spontaneous()) FormShow();
}

bool TSetup::eventFilter(QObject* watched, QEvent* event) {
    // Arrow keys move the current node without a click; at the release the tree has already moved,
    // so ChooseNode sees the new node.
    if (watched == optionsBar_ && event->type() == QEvent::KeyRelease) OptionsBarKeyUp();
    return QDialog::eventFilter(watched, event);
}

void TSetup::FormShow() {
    // ChooseNode merely switches to these two pages and does not fill them, so their lists are
    // read here.
    tagDefinitions_->FillTagList();
    browser_->FillBrowsersList();

    optionsBar_->expandAll();
    pages_->setCurrentWidget(noPage_);

    // Without a page asked for, the first node is chosen and shown: a highlighted node over an
    // empty page looks broken.
    QTreeWidgetItem* start = optionsBar_->topLevelItem(0);
    // The search covers child nodes too, so "Klawiszologia" is found below "Edycja". A text that
    // matches no node leaves the first top-level node as the start.
    if (!startNode_.isEmpty())
        for (QTreeWidgetItemIterator it(optionsBar_); *it; ++it)
            if ((*it)->text(0) == startNode_) {
                start = *it;
                break;
            }
    if (start != nullptr) {
        // Setting the current item in code raises no itemClicked, so ChooseNode has to be called
        // by hand.
        optionsBar_->setCurrentItem(start);
        ChooseNode();
    }

    browser_->ReadRefreshTime();
    tagParamList_->setChecked(ReadSetting(setting::kAttributeHelp));
    // findData gives -1 when the stored encoding is not among those offered; the box then shows
    // its first entry, and the setting itself is not touched.
    const int undeclared =
        undeclaredEncoding_->findData(QString::fromStdString(UndeclaredEncoding()));
    undeclaredEncoding_->setCurrentIndex(undeclared < 0 ? 0 : undeclared);
}

void TSetup::FormDestroy() {
    toolBars_->FormDestroy();
}

void TSetup::OptionsBarClick() {
    ChooseNode();
}

void TSetup::OptionsBarKeyUp() {
    ChooseNode();
}

void TSetup::ChooseNode() {
    const QTreeWidgetItem* node = optionsBar_->currentItem();
    if (node == nullptr) return;
    // The empty page is set first, so a node that matches no branch below ends up there without a
    // case of its own.
    pages_->setCurrentWidget(noPage_);
    const QString text = node->text(0);
    if (text == kNodeHints) {
        pages_->setCurrentWidget(tagDefinitions_);
    } else if (text == kNodeToolbars) {
        // The lists are loaded before the page becomes visible, and again at each visit.
        toolBars_->LoadLists();
        pages_->setCurrentWidget(toolBars_);
    } else if (text == kNodeKeyboard) {
        pages_->setCurrentWidget(keyboard_);
        // After the first visit this does nothing, since the keyboard page keeps its rows.
        keyboard_->FillList();
    } else if (text == kNodeBrowser) {
        pages_->setCurrentWidget(browser_);
    } else if (text == kNodeAssistance) {
        pages_->setCurrentWidget(assistance_);
    } else if (text == kNodeGeneral) {
        pages_->setCurrentWidget(general_);
    } else if (text == kNodePlugins) {
        // Unlike the keyboard page, this list is cleared and read again at each visit.
        plugins_->FillList();
        pages_->setCurrentWidget(plugins_);
    }
}

void TSetup::TagParamListClick() {
    // By the time clicked arrives the box has already changed, so isChecked gives the new state.
    CheckSettingsWritten(WriteSetting(setting::kAttributeHelp, tagParamList_->isChecked()));
}

bool ExecuteSetupDialog(QWidget* parent, const QString& page, const SetupPaths& paths) {
    TSetup dialog(parent, paths);
    // Must come before exec, which shows the dialog and so triggers the reading of the start node.
    dialog.SetStartNode(page);
    return dialog.exec() == QDialog::Accepted;
}
