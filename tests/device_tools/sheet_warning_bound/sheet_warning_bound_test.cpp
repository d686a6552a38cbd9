/*
 * Checks SheetWarningBound, which stands between Qt's message output and the handler installed
 * before it, and limits how often a kind of style-sheet message gets through. Each test first
 * installs a recording handler, then creates the bound in an inner block, so that what the bound
 * lets pass lands in a shared, mutex-guarded list. The tests provoke messages by hand or through
 * application-wide style sheets, empty the list and compare it with the bound's limits. Leaving
 * the block ends the bound, which reports its remaining counts to the recorder; the earlier
 * handler is put back last.
 */
#include "device_tools/skin/sheetwarningbound.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <thread>
#include <vector>

namespace {

QMutex g_mutex;
QStringList g_lines; // what reached the handler below the bound

// Runs on whichever thread logs, hence the lock. Types other than QtWarningMsg are all tagged
// "debug: ".
void record(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker locker(&g_mutex);
    g_lines << QString(type == QtWarningMsg ? "warning: " : "debug: ") + text;
}

// Returns and empties the list under one lock, so a line recorded by another thread is in exactly
// one result and each check sees just what came since the last call.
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
        // Must precede the bound: the bound passes its messages to the handler it finds in place.
        const QtMessageHandler before = qInstallMessageHandler(record);
        {
            SheetWarningBound bound;
            std::vector<std::thread> threads;
            // 4 threads of 50 messages make 200 of one kind. With 3 shown, 197 are left for the
            // count line expected below, which holds only if no thread's message is lost or
            // counted twice.
            for (int t = 0; t < 4; ++t) {
                threads.emplace_back([] {
                    for (int i = 0; i < 50; ++i)
                        qDebug("Unknown property colr");
                });
            }
            for (std::thread &thread : threads)
                thread.join();
            for (int i = 0; i < 5; ++i) {
                // Addresses run from 0x5a0 to 0x5a4, so the five texts differ but must count as
                // one kind. The count line accordingly shows the bare "QLabel(0x)".
                qWarning("Could not parse stylesheet of object QLabel(0x%x)", 0x5a0 + i);
                // Here the object name varies too and holds escaped quotes. The kind must leave
                // out the whole name, not stop at the first inner quote.
                qWarning("QLabel(0x%x, name=\"label \\\"%d\\\"\")  does not have a property named  \"p\"",
                         0x5a0 + i, i);
                qWarning("Could not create pixmap from cut.png");
                qWarning("a line of the program's own");
            }
            QStringList lines = taken();
            QCOMPARE(lines.count("debug: Unknown property colr"), SheetWarningBound::kShownOfAKind);
            QCOMPARE(lines.filter("Could not parse stylesheet of object QLabel(0x").size(),
                     SheetWarningBound::kShownOfAKind);
            QCOMPARE(lines.filter("does not have a property named").size(), SheetWarningBound::kShownOfAKind);
            QCOMPARE(lines.count("warning: Could not create pixmap from cut.png"),
                     SheetWarningBound::kShownOfAKind);
            QCOMPARE(lines.count("warning: a line of the program's own"), 5);
            // The total shows that nothing else came through, in particular no count line yet: 4
            // kinds of 3 lines plus the 5 unbounded ones, 17.
            QCOMPARE(lines.size(), 4 * SheetWarningBound::kShownOfAKind + 5);

            bound.sayDropped();
            lines = taken();
            // Sorted so that the check doesn't depend on the order in which kinds are reported.
            lines.sort();
            QCOMPARE(lines,
                     (QStringList {
                         "debug: 197 more of this message dropped: Unknown property colr",
                         "warning: 2 more of this message dropped: Could not create pixmap from cut.png",
                         "warning: 2 more of this message dropped: Could not parse stylesheet of "
                         "object QLabel(0x)",
                         "warning: 2 more of this message dropped: QLabel(0x)  does not have a "
                         "property named  \"p\"" }));
            // Reporting clears the counts, so a second call has nothing to say. It doesn't renew
            // the allowance: the next message of the kind is still held back and appears only as
            // "1 more".
            bound.sayDropped();
            QVERIFY(taken().isEmpty());

            // Once the loop is idle again.
            qDebug("Unknown property colr");
            QEventLoop loop;
            // Gives the event loop 50 ms to become idle, when the bound reports without being
            // asked.
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
            QCOMPARE(taken(), QStringList { "debug: 1 more of this message dropped: Unknown property colr" });
            // Dropped just before the block ends, so its count line can come only from the bound's
            // destruction.
            qDebug("Unknown property colr");
        }
        QCOMPARE(taken(), QStringList { "debug: 1 more of this message dropped: Unknown property colr" });
        // With the bound gone, the same text reaches the recorder unchanged.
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
            // The sheet belongs to the application, so it's cleared here to keep it from styling
            // the widgets of later tests.
            qApp->setStyleSheet(QString());
        }
        const QStringList lines = taken();
        // Anchored at both ends: the count line ends in the same words and would otherwise be
        // included. The prefix may be either tag.
        QCOMPARE(lines.filter(QRegularExpression("^\\w+: Unknown property colr$")).size(),
                 SheetWarningBound::kShownOfAKind);
        QCOMPARE(lines
                     .filter(QRegularExpression(
                         "^\\w+: \\d+ more of this message dropped: Unknown property colr$"))
                     .size(),
                 1);
        qInstallMessageHandler(before);
    }

    // A maximum at the largest size a widget takes, with a border around it: Qt reports it at every
    // widget the rule styles, each named; one kind whatever the widget.
    void boundsLargestSizeWarnings()
    {
        const QtMessageHandler before = qInstallMessageHandler(record);
        {
            SheetWarningBound bound;
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            for (int i = 0; i < 20; ++i) {
                auto *label = new QLabel("label");
                // Different names make the reported texts differ from label to label, while the
                // buttons add a second class without names.
                label->setObjectName(QString("label%1").arg(i));
                layout->addWidget(label);
                layout->addWidget(new QPushButton("button"));
            }
            qApp->setStyleSheet("QWidget { max-width: 16777215px; border: 1px solid red; }");
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            qApp->setStyleSheet(QString());
        }
        const QStringList lines = taken().filter("setMaximumSize");
        // The upper limit is the shown messages plus one count line. The lower one fails the test
        // if Qt reported nothing, which would leave the bound untested.
        QVERIFY2(lines.size() >= 1 && lines.size() <= SheetWarningBound::kShownOfAKind + 1,
                 qPrintable(lines.join('\n')));
        qInstallMessageHandler(before);
    }

    // Unknown properties by the thousand on widgets of many classes, each with a name: each class and
    // property is a kind of its own, past what the table holds; the kinds past it are bounded as one.
    void manyKindsStayBounded()
    {
        const QtMessageHandler before = qInstallMessageHandler(record);
        int messages = 0;
        {
            SheetWarningBound bound;
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            for (int i = 0; i < 3; ++i) {
                for (QWidget *widget : std::initializer_list<QWidget *> {
                         new QLabel, new QPushButton, new QLineEdit, new QCheckBox, new QRadioButton,
                         new QComboBox, new QSpinBox, new QToolButton, new QGroupBox, new QProgressBar }) {
                    // The layout's count before adding runs from 0 to 29, so names are unique, and
                    // they contain quotes: the first is widget 0 "0".
                    widget->setObjectName(QString("widget %1 \"%2\"").arg(i).arg(layout->count()));
                    layout->addWidget(widget);
                }
            }
            QString sheet = "* {";
            // 1500 properties on 10 classes give 15,000 pairs of class and property, each met on
            // three widgets.
            for (int p = 0; p < 1500; ++p)
                sheet += QString(" qproperty-p%1: 1;").arg(p);
            qApp->setStyleSheet(sheet + " }");
            // Polishing applies the qproperty values, to the children as well, so the window
            // needn't be shown.
            window.ensurePolished();
            qApp->setStyleSheet(QString());
            const QStringList lines = taken();
            messages = lines.size();
            QVERIFY(lines.filter("does not have a property named").size() == lines.size());
            bound.sayDropped();
            const QStringList counts = taken();
            // Kinds that found no place in the table share a single count line, hence at most
            // kMaxKinds + 1 lines in all.
            QCOMPARE(counts.filter("more messages of other kinds dropped").size(), 1);
            QVERIFY(counts.size() <= SheetWarningBound::kMaxKinds + 1);
        }
        // The shared overflow kind has its own allowance of shown messages, which is the extra 1
        // in the product.
        QVERIFY2(messages <= (SheetWarningBound::kMaxKinds + 1) * SheetWarningBound::kShownOfAKind,
                 qPrintable(QString::number(messages)));
        QVERIFY(messages > SheetWarningBound::kMaxKinds);
        qInstallMessageHandler(before);
    }
};

QTEST_MAIN(SheetWarningBoundTest)
#include "sheet_warning_bound_test.moc"
