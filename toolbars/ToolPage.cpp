#include "toolbars/ToolPage.h"

#include "platform/Encoding.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"
#include "toolbars/ToolRecord.h"

#include <QPoint>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace {

const char* const kTagProperty = "tag";
const char* const kFileProperty = "toolbarFile";

void ConnectCustomise(QWidget* widget, const ToolPageHooks& hooks) {
    if (!hooks.customise) return;
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                     [widget, customise = hooks.customise](const QPoint& at) {
                         customise(widget->mapToGlobal(at));
                     });
}

}  // namespace

QPixmap ToolPixmap(const ToolRecord& record) {
    const QImage image = DecodeToolBitmap(record.Bitmap(), ToolRecord::kBitmapSize);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void BuildToolPage(QWidget* page, const std::string& toolbarFile, const ToolPageHooks& hooks) {
    page->setProperty(kFileProperty, FromUtf8Path(toolbarFile));
    ConnectCustomise(page, hooks);
    int x = 2;
    ToolRecord record;
    for (int index = 0;; ++index) {
        if (ReadToolRecord(toolbarFile, index, record) == RecordRead::None) break;
        const std::string command = record.Command();
        if (command.empty()) break;
        if (command == kSeparatorCommand) {
            x += 10;
            continue;
        }
        auto* button = new QToolButton(page);
        const bool popup = command.find("popup") != std::string::npos;
        const int width = popup ? 43 : 29;
        button->setGeometry(x, 1, width, 29);
        x += width + 2;
        button->setAutoRaise(true);
        button->setIconSize(QSize(kToolBitmapSide, kToolBitmapSide));
        const QPixmap picture = ToolPixmap(record);
        if (!picture.isNull()) button->setIcon(QIcon(picture));
        button->setToolTip(FromWin1250(record.Hint()));
        button->setProperty(kTagProperty, index);
        if (popup) {
            button->setArrowType(Qt::NoArrow);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            if (command == kPopupTableCommand && hooks.attachQuickTable)
                hooks.attachQuickTable(button);
        }
        QObject::connect(button, &QToolButton::clicked, button,
                         [button, hooks] { RunToolButton(button, hooks); });
        ConnectCustomise(button, hooks);
        button->show();
    }
}

void RunToolButton(QToolButton* button, const ToolPageHooks& hooks) {
    const QWidget* page = button->parentWidget();
    if (page == nullptr || !hooks.run) return;
    ToolRecord record;
    (void)ReadToolRecord(ToUtf8Path(page->property(kFileProperty).toString()),
                         button->property(kTagProperty).toInt(), record);
    const std::string command = record.Command();
    if (!command.empty()) hooks.run(command);
}

void FillToolPages(QTabWidget* pages, const std::string& folder, const ToolPageHooks& hooks) {
    pages->hide();
    // The rebuild may run inside a press or a right press of a button it discards, so the
    // old pages go when control is back in the event loop.
    while (pages->count() > 0) {
        QWidget* page = pages->widget(0);
        pages->removeTab(0);
        page->hide();
        page->deleteLater();
    }
    for (const std::string& name : ToolPageNames(folder)) {
        auto* page = new QWidget;
        BuildToolPage(page, ToolbarFilePath(folder, name), hooks);
        // A tab caption takes "&" as its access-key mark; a page named "R&D" shows as written.
        pages->addTab(page, QString::fromUtf8(name.c_str()).replace(QLatin1Char('&'),
                                                                      QStringLiteral("&&")));
    }
    pages->show();
}
