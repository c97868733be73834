/*
 * Turns toolbar files into rows of buttons and runs the command behind a pressed one.
 * FillToolPages throws away the old tabs and has BuildToolPage fill a new page per name, which
 * walks the file's records by index and places a widget for each usable command. The link back to
 * the file is kept in two dynamic properties, one on the page and one on the button. RunToolButton
 * joins them again at a press, so a button must stay a direct child of its page.
 */
#include "toolbars/ToolPage.h"

#include "common/UserData.h"
#include "common/MessageBoxes.h"
#include "platform/Encoding.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"
#include "toolbars/ToolRecord.h"

#include <QPoint>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <sys/stat.h>

#include <fstream>

namespace {

const char* const kTagProperty = "tag";
const char* const kFileProperty = "toolbarFile";

// Without a customise hook the widget keeps its default menu policy. The lambda copies the hook,
// so the caller's hooks may be gone by then, and the connection ends with the widget.
void ConnectCustomise(QWidget* widget, const ToolPageHooks& hooks) {
    if (!hooks.customise) return;
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                     [widget, customise = hooks.customise](const QPoint& at) {
                         customise(widget->mapToGlobal(at));
                     });
}

// A command a damaged file could not hold: a length over the field, or control bytes.
bool DamagedCommand(const ToolRecord& record) {
    // Command() clamps the length, so a stored 200 would pass for 40; the raw byte at offset 0
    // still shows it.
    if (record.Data()[0] > ToolRecord::MaxLength(ToolRecord::Field::Command)) return true;
    for (char c : record.Command()) {
        // Where char is signed, a Windows-1250 letter such as 0xB9 would be negative and count as
        // a control byte without this cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

bool ExistsButUnreadable(const std::string& path) {
    struct stat st {};
    // A path that stat cannot find is not damage: the page stays empty without a warning.
    if (::stat(path.c_str(), &st) != 0) return false;
    return !S_ISREG(st.st_mode) || !std::ifstream(path, std::ios::binary);
}

void ReportDamagedFile(const std::string& path) {
    Messages().ShowMessage("Plik paska narzędzi \"" + path +
                               "\" jest uszkodzony. Pokazano tylko te narzędzia, które udało "
                               "się z niego odczytać.",
                           MessageKind::Warning);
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
    // Where the page is read from (the user's copy or the shipped file), found once.
    const std::string path = ReadPath(toolbarFile);
    bool damaged = ExistsButUnreadable(path);
    // The index also counts separators and garbled records, so it remains the position in the
    // file: button, separator, button get tags 0 and 2.
    for (int index = 0;; ++index) {
        const RecordRead read = ReadToolRecord(path, index, record);
        if (read == RecordRead::None) break;
        // A record cut short ends the file; a garbled one is passed over.
        if (read == RecordRead::Partial) {
            damaged = true;
            break;
        }
        const std::string command = record.Command();
        // An empty command ends the list quietly, before the damage test.
        if (command.empty()) break;
        if (DamagedCommand(record)) {
            damaged = true;
            continue;
        }
        if (command == kSeparatorCommand) {
            x += 10;
            continue;
        }
        auto* button = new QToolButton(page);
        const bool popup = command.find("popup") != std::string::npos;
        const int width = popup ? 43 : 29;
        button->setGeometry(x, 1, width, 29);
        // A popup button at x = 2 puts the next one at 47, and a flat button there puts the
        // following one at 78.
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
        // A child added to a page already on screen stays hidden until shown.
        button->show();
    }
    if (damaged) ReportDamagedFile(path);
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
        // removeTab does not delete the page, and the remaining tabs move down, so index 0 is
        // taken each time.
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
