#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;

// The tip line of a popup: errors red, good news blue, each tip cleared 2000 ms after it was set.
class PopupTip : public QObject
{
    Q_OBJECT
public:
    static constexpr int kClearMs = 2000;

    // clear: the popup's slot_defaultTip(), run when the time is up.
    PopupTip(QLabel *label, QObject *popup, const char *clearSlot);

    void ShowError(const QString &text);
    void ShowGood(const QString &text);
    void Clear();

private:
    void Show(const QString &text, const char *color);

    QPointer<QLabel> m_label;
    QObject *m_popup;
    const char *m_clearSlot;
};
