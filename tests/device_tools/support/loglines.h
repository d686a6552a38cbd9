#pragma once

// Keeps every message line logged while it lives, from any thread, and passes each on to the
// handler that was installed before it.
//
//     LogLines log;                        // in initTestCase, kept for the whole run
//     ...
//     QVERIFY(!log.anyContains(password));

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogLines
{
public:
    LogLines()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogLines::Keep);
    }
    ~LogLines()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    QStringList lines() const
    {
        QMutexLocker locker(&m_lock);
        return m_lines;
    }
    // The first line holding any of the texts; empty when none does.
    QString anyContains(const QStringList &texts) const
    {
        for (const QString &line : lines()) {
            for (const QString &text : texts) {
                if (line.contains(text))
                    return line;
            }
        }
        return QString();
    }

private:
    static void Keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        LogLines *self = s_current;
        {
            QMutexLocker locker(&self->m_lock);
            self->m_lines << text;
        }
        if (self->m_previous)
            self->m_previous(type, context, text);
    }

    static inline LogLines *s_current = nullptr;
    mutable QMutex m_lock;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};
