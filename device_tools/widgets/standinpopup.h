#pragma once

#include <QStringList>
#include <QWidget>

// A window of another part of the program that is not built yet: it shows its name and keeps the
// calls it was given, in order, so that the windows that open it can be used and tested.
class StandInPopup : public QWidget
{
    Q_OBJECT
public:
    StandInPopup(const QString &name, QWidget *parent);

    QStringList Calls() const { return m_calls; }

protected:
    void Record(const QString &call) { m_calls << call; }

private:
    QStringList m_calls;
};
