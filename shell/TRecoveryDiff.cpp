/*
 * Builds the whole window in its constructor: both texts are split into lines, compared and joined
 * into one plain text, which is then coloured block by block. Nothing is computed after that, so
 * the view stays a snapshot of the two strings it was given. An empty diff shows a sentence in
 * place of the hunks and skips the colouring.
 */
#include "shell/TRecoveryDiff.h"

#include "shell/LineDiff.h"

#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

TRecoveryDiff::TRecoveryDiff(const QString& name, const std::string& diskText,
                             const std::string& recoveredText, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("RecoveryDiff"));
    // Closing deletes the window, so it has to be made with new, and a pointer kept to it dangles
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Różnice: %1").arg(name));
    auto* layout = new QVBoxLayout(this);
    auto* legend = new QLabel(
        QStringLiteral("„-” na dysku, „+” w odzyskanym dokumencie"), this);
    layout->addWidget(legend);
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("DiffView"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(view_);
    auto* closeButton = new QPushButton(QStringLiteral("Zamknij"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });

    const std::vector<std::string> lines =
        UnifiedDiff(DiffLines(SplitLines(diskText), SplitLines(recoveredText)));
    if (lines.empty()) {
        view_->setPlainText(QStringLiteral("Brak różnic: tekst jest taki jak w pliku."));
    } else {
        QString all;
        for (const std::string& line : lines) all += QString::fromStdString(line) + u'\n';
        // Drops the newline after the last line, which would otherwise show as an empty block at
        // the end.
        all.chop(1);
        view_->setPlainText(all);
        // Colours by the first character of each line.
        QTextCursor cursor(view_->document());
        for (QTextBlock block = view_->document()->begin(); block.isValid();
             block = block.next()) {
            // at(0) needs at least one character, so an empty block gives a null QChar, which
            // matches no mark and stays uncoloured.
            const QChar mark = block.text().isEmpty() ? QChar() : block.text().at(0);
            QColor colour;
            if (mark == u'-') colour = QColor(0xFF, 0xDD, 0xDD);
            else if (mark == u'+') colour = QColor(0xDD, 0xFF, 0xDD);
            else if (mark == u'@') colour = QColor(0xE8, 0xE8, 0xE8);
            else continue;
            QTextBlockFormat format;
            format.setBackground(colour);
            // setPosition drops any selection, so the format goes to this one block.
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    resize(900, 600);
}
