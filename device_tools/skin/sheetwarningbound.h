#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Qt's style-sheet messages, and those of loading the images a sheet names, bounded while this
// object lives (an unknown property is reported for every widget its rule styles, at every
// restyle): after the first few of one kind (one text, object addresses and names aside) the rest
// are counted, and one line says how many were dropped once the event loop of the thread that made
// this object is idle again, or this object ends. Past kMaxKinds kinds, the rest are bounded as
// one kind. Other messages pass as they are. Any thread may report. One object at a time.
class SheetWarningBound : public QObject
{
    Q_OBJECT
public:
    static const int kShownOfAKind = 3;
    static const int kMaxKinds = 4096;
    static const int kKindChars = 1024; // of a message, its kind

    explicit SheetWarningBound(QObject *parent = nullptr);
    ~SheetWarningBound() override;

    // One line for each kind with messages dropped since the last time.
    void sayDropped();

private:
    struct Kind
    {
        int shown = 0;
        qint64 dropped = 0;
        QtMsgType type = QtDebugMsg; // of the last one dropped
    };

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    // Whether a style-sheet message is passed on; under the lock.
    bool take(QtMsgType type, const QString &text);

    QtMessageHandler m_previous = nullptr;
    QHash<QString, Kind> m_kinds;
    Kind m_otherKinds; // those past kMaxKinds
    bool m_anyDropped = false;
};
