#pragma once
// What a recovered document changed against its file on disk, as a unified diff in a window of
// its own: removed lines red, added lines green, the hunk headers grey.

#include <QWidget>

#include <string>

class QPlainTextEdit;

class TRecoveryDiff : public QWidget {
    Q_OBJECT
public:
    // diskText and recoveredText are UTF-8; name is what the title shows.
    TRecoveryDiff(const QString& name, const std::string& diskText,
                  const std::string& recoveredText, QWidget* parent = nullptr);

    QPlainTextEdit* View() const { return view_; }

private:
    QPlainTextEdit* view_ = nullptr;
};
