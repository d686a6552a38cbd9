#include "device_tools/sheetwarningbound.h"

#include <QLabel>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>
#include <QtTest>

#include <thread>
#include <vector>

namespace {

QMutex g_mutex;
QStringList g_lines; // what reached the handler below the bound

void record(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker locker(&g_mutex);
    g_lines << QString(type == QtWarningMsg ? "warning: " : "debug: ") + text;
}

QStringList taken()
{
    QMutexLocker locker(&g_mutex);
    return std::exchange(g_lines, QStringList());
}

} // namespace

class SheetWarningBoundTest : public QObject
{
    Q_OBJECT

private slots:
    // From any thread: the first few style-sheet messages of a kind pass, the rest are counted and
    // said in one line; object addresses make no new kind; other messages pass unbounded.
    void boundsRepeatedWarnings()
    {
        const QtMessageHandler before = qInstallMessageHandler(record);
        {
            SheetWarningBound bound;
            std::vector<std::thread> threads;
            for (int t = 0; t < 4; ++t) {
                threads.emplace_back([] {
                    for (int i = 0; i < 50; ++i)
                        qDebug("Unknown property colr");
                });
            }
            for (std::thread &thread : threads)
                thread.join();
            for (int i = 0; i < 5; ++i) {
                qWarning("Could not parse stylesheet of object QLabel(0x%x)", 0x5a0 + i);
                qWarning("a line of the program's own");
            }
            QStringList lines = taken();
            QCOMPARE(lines.count("debug: Unknown property colr"), SheetWarningBound::kShownOfAKind);
            QCOMPARE(lines.filter("QLabel(0x").size(), SheetWarningBound::kShownOfAKind);
            QCOMPARE(lines.count("warning: a line of the program's own"), 5);
            QCOMPARE(lines.size(), 2 * SheetWarningBound::kShownOfAKind + 5);

            bound.sayDropped();
            lines = taken();
            lines.sort();
            QCOMPARE(lines,
                     (QStringList { "debug: 197 more of this message dropped: Unknown property colr",
                                    "warning: 2 more of this message dropped: Could not parse stylesheet of "
                                    "object QLabel(0x)" }));
            bound.sayDropped();
            QVERIFY(taken().isEmpty());

            // Once the loop is idle again.
            qDebug("Unknown property colr");
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
            QCOMPARE(taken(), QStringList { "debug: 1 more of this message dropped: Unknown property colr" });
            qDebug("Unknown property colr");
        }
        QCOMPARE(taken(), QStringList { "debug: 1 more of this message dropped: Unknown property colr" });
        qDebug("Unknown property colr");
        QCOMPARE(taken(), QStringList { "debug: Unknown property colr" });
        qInstallMessageHandler(before);
    }

    // What Qt itself reports for a misspelt property, at every widget the rule styles.
    void boundsWhatQtReports()
    {
        const QtMessageHandler before = qInstallMessageHandler(record);
        {
            SheetWarningBound bound;
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            for (int i = 0; i < 20; ++i)
                layout->addWidget(new QLabel("label"));
            qApp->setStyleSheet("QLabel { colr: red; }");
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.grab();
            qApp->setStyleSheet(QString());
        }
        const QStringList lines = taken();
        QCOMPARE(lines.filter(QRegularExpression("^\\w+: Unknown property colr$")).size(),
                 SheetWarningBound::kShownOfAKind);
        QCOMPARE(lines
                     .filter(QRegularExpression(
                         "^\\w+: \\d+ more of this message dropped: Unknown property colr$"))
                     .size(),
                 1);
        qInstallMessageHandler(before);
    }
};

QTEST_MAIN(SheetWarningBoundTest)
#include "sheet_warning_bound_test.moc"
