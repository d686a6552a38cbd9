/*
 * Drives the real message box from inside its own event loop and checks its look, its answers and
 * its cleanup. ShowMessageBox blocks until the box is answered, so a test first queues a zero
 * timer; it fires while the box waits, notes the state in a Seen and then presses a button. The
 * result is 0 for OK or Yes and 1 for No, the title-bar close or a deleted parent. Two tests use
 * the dialog directly, and the last one checks the recorder that answers in place of a box.
 */
#include "device_tools/framelesshelper.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/quimessageboxdialog.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/titlebar.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/shownmessagebox.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What the box looked like while it waited.
struct Seen
{
    // Stays false if the timer found no box, which tells a missing box from one with wrong
    // contents.
    bool found = false;
    QString title;
    QString ok;
    QString cancel;
    bool cancelVisible = false;
    bool hasIcon = false;
    bool onlyClose = false;
    bool modal = false;
    // Starts as true because the test expects false; an unfilled record therefore cannot pass.
    bool resizable = true;
    bool wraps = false;
    bool openAfterEscape = false;
};

// Runs ShowMessageBox while `answer` acts on the open box from the event loop.
int runBox(const QString &title, const QString &text, int type, Seen &seen,
           std::function<void(QUIMessageBoxDialog *, FramelessWindow *)> answer, QWidget *parent = nullptr)
{
    // Must be queued before ShowMessageBox, which does not return until the box is answered.
    // Capturing seen by reference works because the caller's object outlives that wait.
    QTimer::singleShot(0, [&seen, answer]() {
        QUIMessageBoxDialog *dialog = ShownMessageBox();
        if (!dialog)
            return;
        auto *window = qobject_cast<FramelessWindow *>(dialog->window());
        TitleBar *bar = window->titleBar();
        seen.found = true;
        seen.title = bar->titleLabel()->text();
        seen.ok = dialog->okButton()->text();
        seen.cancel = dialog->cancelButton()->text();
        seen.cancelVisible = dialog->cancelButton()->isVisible();
        seen.hasIcon = !dialog->iconLabel()->pixmap(Qt::ReturnByValue).isNull();
        seen.onlyClose = bar->closeButton()->isVisible() && !bar->optionButton()->isVisible()
            && !bar->minimizeButton()->isVisible() && !bar->maximizeButton()->isVisible()
            && !bar->restoreButton()->isVisible();
        seen.modal = window->windowModality() == Qt::ApplicationModal;
        seen.resizable = window->helper()->isResizable();
        seen.wraps = dialog->textLabel()->wordWrap() && dialog->size() == QSize(300, 120);

        // A QDialog normally closes on Escape, but this box must ignore it. The state is read
        // before answer runs, since that closes the box, and both the dialog and its surrounding
        // window have to be still visible.
        QTest::keyClick(dialog, Qt::Key_Escape);
        seen.openAfterEscape = dialog->isVisible() && window->isVisible();
        // Comes last because the callback may destroy the box, as parentDeletedWhileWaiting does;
        // neither pointer may be used after it.
        answer(dialog, window);
    });
    return ShowMessageBox(title, text, type, parent);
}

void flushDeletes()
{
    // Objects released with deleteLater() normally go when control returns to an event loop, and
    // none runs between the checks of a test. This delivers the pending deletions at once, for all
    // receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void answersByButton_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<bool>("cancelVisible");
        QTest::newRow("information OK") << 0 << "ok" << 0 << "OK" << false;
        QTest::newRow("warning OK") << 1 << "ok" << 0 << "OK" << false;
        QTest::newRow("critical OK") << 2 << "ok" << 0 << "OK" << false;
        QTest::newRow("question Yes") << 3 << "ok" << 0 << "Yes" << true;
        QTest::newRow("question No") << 3 << "cancel" << 1 << "Yes" << true;
        QTest::newRow("question title-bar close") << 3 << "close" << 1 << "Yes" << true;
        // Closing gives 1 even where no cancel button is shown, so a caller cannot assume that a
        // plain information box returns 0.
        QTest::newRow("information title-bar close") << 0 << "close" << 1 << "OK" << false;
    }

    void answersByButton()
    {
        QFETCH(int, type);
        QFETCH(QString, press);
        QFETCH(int, result);
        QFETCH(QString, ok);
        QFETCH(bool, cancelVisible);

        Seen seen;
        const int answer = runBox(QStringLiteral("Warning"), QStringLiteral("Reboot the device?"), type, seen,
                                  [press](QUIMessageBoxDialog *dialog, FramelessWindow *window) {
                                      if (press == QLatin1String("ok"))
                                          dialog->okButton()->click();
                                      else if (press == QLatin1String("cancel"))
                                          dialog->cancelButton()->click();
                                      else
                                          window->titleBar()->closeButton()->click();
                                  });
        QVERIFY(seen.found);
        QCOMPARE(answer, result);
        QCOMPARE(seen.title, QStringLiteral("Warning"));
        QCOMPARE(seen.ok, ok);
        QCOMPARE(seen.cancelVisible, cancelVisible);
        // The label matters only where the button can be seen, that is for type 3.
        if (cancelVisible)
            QCOMPARE(seen.cancel, QStringLiteral("No"));
        QVERIFY(seen.hasIcon);
        QVERIFY(seen.onlyClose);
        QVERIFY(seen.modal);
        QVERIFY(!seen.resizable);
        QVERIFY(seen.wraps);
        QVERIFY(seen.openAfterEscape);

        // A closed box may still await its deferred deletion, so flush first; then no dialog and
        // no top-level window may be left over.
        flushDeletes();
        QVERIFY(!ShownMessageBox());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void parentDeletedWhileWaiting()
    {
        auto *parent = new QWidget;
        Seen seen;
        // The box is answered by deleting its parent during the wait. ShowMessageBox must return
        // 1, the same as No, instead of touching the destroyed widgets or waiting on. The callback
        // does the only delete of parent.
        const int answer = runBox(
            QStringLiteral("t"), QStringLiteral("x"), 3, seen,
            [parent](QUIMessageBoxDialog *, FramelessWindow *) { delete parent; }, parent);
        QVERIFY(seen.found);
        QCOMPARE(answer, 1);
    }

    void nestedBoxesReturnInnerFirst()
    {
        QList<int> order;
        QTimer::singleShot(0, [&order]() {
            // Fetched before the inner box opens, while the outer one is the only candidate.
            QUIMessageBoxDialog *outer = ShownMessageBox();
            QTimer::singleShot(0, [&order]() {
                // The inner box is the newest visible one.
                QUIMessageBoxDialog *inner = nullptr;
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *dialog = top->findChild<QUIMessageBoxDialog *>()) {
                        // Both boxes are open at this point, so the window title picks the inner
                        // one.
                        if (dialog->window()->windowTitle() == QLatin1String("inner"))
                            inner = dialog;
                    }
                }
                if (inner)
                    inner->cancelButton()->click();
            });
            order << 10 + ShowMessageBox(QStringLiteral("inner"), QStringLiteral("i"), 3, nullptr);
            outer->okButton()->click();
        });
        // The outer box opens and its loop runs the first timer, which opens the inner box. The
        // second timer fires in the inner loop and presses No, giving 10 + 1 = 11. Only then is
        // the outer OK clicked, giving 20 + 0 = 20.
        order << 20 + ShowMessageBox(QStringLiteral("outer"), QStringLiteral("o"), 0, nullptr);
        QCOMPARE(order, (QList<int> { 11, 20 }));
    }

    void dialogWithoutIconForOtherTypes()
    {
        QUIMessageBoxDialog dialog;
        dialog.setMessage(QStringLiteral("x"), 9);
        dialog.setQuestionButtons(9);
        QVERIFY(dialog.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
        // Uses isHidden() because the dialog is never shown: isVisible() would be false whatever
        // the button's own state.
        QVERIFY(!dialog.cancelButton()->isHidden());
    }

    void countdownAccepts()
    {
        QUIMessageBoxDialog dialog;
        QSignalSpy accepted(&dialog, &QUIMessageBoxDialog::accepted);
        // The third argument starts the countdown. Nobody shows or clicks this dialog, so the
        // acceptance can come from the countdown alone.
        dialog.setMessage(QStringLiteral("x"), 0, 1);
        QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, 3000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void recorderAnswersWithoutALoop()
    {
        MessageBoxRecorder boxes;
        // Listed answers are used up first: the first call gets 1, and the second falls back to
        // the default 0.
        boxes.answers = { 1 };
        QCOMPARE(ShowMessageBox(QStringLiteral("Warning"), QStringLiteral("Delete?"), 3, nullptr), 1);
        QCOMPARE(ShowMessageBox(QStringLiteral("Get Parameters"), QStringLiteral("Failed to get parameters!"),
                                2, nullptr),
                 0);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Warning"));
        QCOMPARE(boxes.last().text, QStringLiteral("Failed to get parameters!"));
        QCOMPARE(boxes.last().type, 2);
        // While the recorder exists, no real window may be created, so there is nothing to flush
        // here.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
