#pragma once

#include <QString>
#include <QWidget>

// A page that is not built yet: it shows its title, keeps the MAC it was given and answers the
// calls of the Configurations tab, so the tab can be used and tested before the page exists.
class StandInPage : public QWidget
{
    Q_OBJECT
public:
    // title: the page's tab title, translated in the Configurations tab's context.
    StandInPage(const char *title, QWidget *parent);

    void SetMac(const QString &mac);
    Q_INVOKABLE QString GetMac() const { return m_mac; }

signals:
    void RequestParam();

private:
    QString m_mac;
};
