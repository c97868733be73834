/*
 * Limits a line edit to a short unsigned number, optionally with a percent sign. The validator
 * guards typing, and setWritten filters values set by code, so number() can convert without
 * overflow.
 */
#include "platform/IntegerField.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Nine digits stay inside an int.
constexpr int kMaxDigits = 9;

}  // namespace

IntegerField::IntegerField(QWidget* parent, bool allowPercent) : QLineEdit(parent) {
    // Both patterns accept an empty field, but a percent sign needs a digit before it.
    const QString pattern = allowPercent ? QStringLiteral("(\\d{1,%1}%?)?").arg(kMaxDigits)
                                         : QStringLiteral("\\d{0,%1}").arg(kMaxDigits);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

std::string IntegerField::written() const {
    return text().toStdString();
}

int IntegerField::number() const {
    QString digits = text();
    if (digits.endsWith(QLatin1Char('%'))) digits.chop(1);
    // An empty field gives 0.
    return digits.toInt();
}

void IntegerField::setWritten(const std::string& value) {
    QString kept;
    std::size_t pos = 0;
    // Stops at the first other character or after nine digits: "12px" leaves "12".
    while (pos < value.size() && value[pos] >= '0' && value[pos] <= '9' && kept.size() < kMaxDigits)
        kept += QLatin1Char(value[pos++]);
    if (!kept.isEmpty() && pos < value.size() && value[pos] == '%') {
        QString withPercent = kept + QLatin1Char('%');
        int cursor = 0;
        // setText does not consult the validator, so it is asked here; a plain field turns "50%"
        // into "50".
        if (validator()->validate(withPercent, cursor) == QValidator::Acceptable)
            kept = withPercent;
    }
    setText(kept);
}
