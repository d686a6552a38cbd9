/*
 * Colours and fills a popup's label, then leaves the clearing to a slot of the popup, called by a
 * timer.
 */
#include "device_tools/popuptip.h"

#include <QLabel>
#include <QTimer>

// Only the pointer clearSlot is kept, so its string must outlive this object, as a SLOT() literal
// does.
PopupTip::PopupTip(QLabel *label, QObject *popup, const char *clearSlot)
    : QObject(popup)
    , m_label(label)
    , m_popup(popup)
    , m_clearSlot(clearSlot)
{
}

void PopupTip::ShowError(const QString &text)
{
    Show(text, "rgb(255,0,0)");
}

void PopupTip::ShowGood(const QString &text)
{
    Show(text, "rgb(0,170,255)");
}

void PopupTip::Clear()
{
    if (m_label)
        m_label->clear();
}

void PopupTip::Show(const QString &text, const char *color)
{
    if (!m_label)
        return;
    m_label->setStyleSheet(QStringLiteral("#%1{color:%2;}").arg(m_label->objectName(), QLatin1String(color)));
    m_label->setText(text);
    QTimer::singleShot(kClearMs, m_popup, m_clearSlot);
}
