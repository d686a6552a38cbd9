// Calls posted to another thread's event loop: they run there, with their captures whole, and not
// at all once the context is gone. Under ThreadSanitizer the captures written by the poster and
// read by the runner must not read as a race.
#include "core_base/joinedthread.h"
#include "core_base/postedcall.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

class PostedCallTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_thread = std::make_unique<MERZAN::JoinedThread>();
        m_thread->start();
        m_context = new QObject;
        m_context->moveToThread(m_thread.get());
    }

    void cleanup()
    {
        if (m_context)
            MERZAN::CallAndWait(m_context, [this] { delete m_context; });
        m_thread->quit();
        m_thread->wait();
        m_thread.reset();
    }

    void runsOnTheContextsThreadWithItsCaptures()
    {
        std::atomic<int> sum { -1 };
        std::atomic<QThread *> ranOn { nullptr };
        for (int round = 0; round < 50; ++round) {
            // A capture that is only moved, and a plain one written just before the post.
            auto values = std::make_unique<std::vector<int>>(std::vector<int> { 1, 2, 3, round });
            const int extra = round * 10;
            MERZAN::PostCall(m_context, [values = std::move(values), extra, &sum, &ranOn] {
                int total = extra;
                for (int v : *values)
                    total += v;
                ranOn = QThread::currentThread();
                sum = total;
            });
            QTRY_COMPARE(sum.load(), 6 + round + extra);
            sum = -1;
        }
        QCOMPARE(ranOn.load(), m_thread.get());
    }

    void nothingRunsOnceTheContextIsGone()
    {
        QObject other;
        other.moveToThread(m_thread.get());
        QObject *context = m_context;
        m_context = nullptr;
        // The thread holds in a call of another object until the second call is queued, then
        // deletes the context, whose queued call must then be dropped.
        std::atomic<bool> queued { false };
        std::atomic<bool> ran { false };
        MERZAN::PostCall(&other, [&queued, context] {
            while (!queued)
                QThread::msleep(1);
            delete context;
        });
        MERZAN::PostCall(context, [&ran] { ran = true; });
        queued = true;
        MERZAN::CallAndWait(&other, [&other] { other.moveToThread(qApp->thread()); });
        QVERIFY(!ran);
    }

    void callAndWaitReturnsAfterTheCall()
    {
        std::vector<int> written; // plain data: the wait must order it
        MERZAN::CallAndWait(m_context, [&written] {
            for (int i = 0; i < 1000; ++i)
                written.push_back(i);
        });
        QCOMPARE(int(written.size()), 1000);
        QCOMPARE(written.back(), 999);
    }

private:
    std::unique_ptr<MERZAN::JoinedThread> m_thread;
    QObject *m_context = nullptr;
};

QTEST_GUILESS_MAIN(PostedCallTest)
#include "posted_call_test.moc"
