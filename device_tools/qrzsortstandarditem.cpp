#include "device_tools/qrzsortstandarditem.h"

#include <QCollator>
#include <QStringRef>

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The run of digits or of other characters that starts at pos.
QStringRef Run(const QString &text, int pos)
{
    const bool digits = IsDigit(text.at(pos));
    int end = pos;
    while (end < text.size() && IsDigit(text.at(end)) == digits)
        ++end;
    return text.midRef(pos, end - pos);
}

// Digit runs by value: leading zeros dropped, then the longer number is the larger.
int CompareNumbers(QStringRef a, QStringRef b)
{
    auto trimmed = [](QStringRef run) {
        int zeros = 0;
        while (zeros + 1 < run.size() && run.at(zeros) == QLatin1Char('0'))
            ++zeros;
        return run.mid(zeros);
    };
    const QStringRef x = trimmed(a);
    const QStringRef y = trimmed(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

// Text between the numbers in the collation of the default locale. Sorting compares many pairs, so
// the collator is made again only when the default locale changed.
int CompareText(QStringRef a, QStringRef b)
{
    thread_local QLocale locale;
    thread_local QCollator collator(locale);
    if (QLocale() != locale) {
        locale = QLocale();
        collator = QCollator(locale);
    }
    return collator.compare(a.toString(), b.toString());
}

} // namespace

QRZSortStandardItem::~QRZSortStandardItem() = default;

bool QRZSortStandardItem::operator<(const QStandardItem &other) const
{
    return Compare(text(), other.text()) < 0;
}

int QRZSortStandardItem::Compare(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringRef x = Run(a, i);
        const QStringRef y = Run(b, j);
        const bool numbers = IsDigit(x.at(0)) && IsDigit(y.at(0));
        const int result = numbers ? CompareNumbers(x, y) : CompareText(x, y);
        if (result != 0)
            return result;
        i += x.size();
        j += y.size();
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return a.compare(b); // "01" and "1": equal by value, still an order
}
