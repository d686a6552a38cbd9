/*
 * Each operation becomes a factory for a QtKeychain job, which Start posts to the store's own
 * thread. The outcome comes back through a shared Call, completed by the job's finished signal or
 * by a timer, whichever fires first. Blocking operations sleep on the Call's condition variable,
 * while the asynchronous one has its callback posted to the application object. The thread starts
 * with the first job that needs it and ends in the destructor.
 */
#include "device_tools/keychainstore.h"

#include "core_base/postedcall.h"

#include <QCoreApplication>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <chrono>
#include <condition_variable>
#include <type_traits>

// One job's outcome, shared by the store's thread and the caller.
struct KeychainStore::Call
{
    // Guards done, result, text and onDone, which the store's thread writes while a caller may be
    // waiting for them.
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    Result result = Unavailable;
    QString text;
    WriteDone onDone; // posted to the application's thread

    // The first outcome wins. With a time-out of 5000 ms, a job that finishes after 6000 ms finds
    // done already set and changes nothing.
    void Finish(Result outcome, const QString &secret = QString())
    {
        WriteDone report;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (done)
                return;
            done = true;
            result = outcome;
            text = secret;
            // Moving the callback out under the lock makes it run at most once; waking and posting
            // then happen with the lock released, so a woken waiter need not queue for it.
            report = std::move(onDone);
        }
        changed.notify_all();
        if (report && QCoreApplication::instance())
            MERZAN::PostCall(QCoreApplication::instance(), [report, outcome] { report(outcome); });
    }
};

namespace {

CredentialStore::Result ResultOf(QKeychain::Job *job, QString *text)
{
    if (job->error() == QKeychain::NoError) {
        // Only a read job carries a secret. For write and delete jobs the cast gives null and text
        // stays untouched.
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
            *text = read->textData();
        return CredentialStore::Ok;
    }
    return job->error() == QKeychain::EntryNotFound ? CredentialStore::NotFound
                                                    : CredentialStore::Unavailable;
}

// The stores of Linux desktops answer on the session bus; one switched off explicitly
// ("disabled:") holds none, and no D-Bus connection is started for it.
bool SessionBusSwitchedOff()
{
#ifdef Q_OS_LINUX
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").startsWith(QLatin1String("disabled:"));
#else
    return false;
#endif
}

} // namespace

KeychainStore::KeychainStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
    m_thread.setObjectName(QStringLiteral("credential store"));
    // Work posted to m_context, and timers that use it as context, run in m_thread's event loop.
    // Calls posted before the thread starts wait in its queue.
    m_context.moveToThread(&m_thread);
}

KeychainStore::~KeychainStore()
{
    // quit ends the event loop and wait blocks until the thread is gone, so no handler can still
    // be using m_context when the members are destroyed.
    m_thread.quit();
    m_thread.wait();
}

std::shared_ptr<KeychainStore::Call> KeychainStore::Start(const MakeJob &make, WriteDone done)
{
    auto call = std::make_shared<Call>();
    call->onDone = std::move(done);
    if (!QCoreApplication::instance() || SessionBusSwitchedOff()) {
        // The call is finished before it is returned, so Wait comes back without sleeping.
        call->Finish(Unavailable);
        return call;
    }
    {
        // Callers on different threads may arrive together; the lock makes the check and the start
        // one step.
        std::lock_guard<std::mutex> lock(m_startLock);
        if (!m_thread.isRunning())
            m_thread.start();
    }
    // Local copies keep this out of the lambda, which runs later on the other thread.
    const int timeoutMs = m_timeoutMs;
    QObject *context = &m_context;
    MERZAN::PostCall(
        context,
        [make, call, timeoutMs, context] {
            QKeychain::Job *job = make(); // deletes itself once finished, also after a time-out
            QObject::connect(job, &QKeychain::Job::finished, context, [call](QKeychain::Job *finished) {
                QString text;
                const Result result = ResultOf(finished, &text);
                call->Finish(result, text);
            });
            // The timer does not cancel the job; it only settles the call, and the job's later
            // result is ignored.
            QTimer::singleShot(timeoutMs, context, [call] { call->Finish(Unavailable); });
            job->start();
        });
    return call;
}

CredentialStore::Result KeychainStore::Wait(const std::shared_ptr<Call> &call, QString *text) const
{
    // The predicate is tested before sleeping, so an outcome that came first is not missed. With
    // the default time-out the wait lasts at most about 6000 ms.
    std::unique_lock<std::mutex> lock(call->lock);
    // The store's thread ends every call by its time-out; the margin covers a busy thread.
    call->changed.wait_for(lock, std::chrono::milliseconds(m_timeoutMs + 1000),
                           [&call] { return call->done; });
    if (!call->done)
        return Unavailable;
    // The caller's string changes only on Ok. Write and Remove pass null because they expect no
    // text.
    if (text && call->result == Ok)
        *text = call->text;
    return call->result;
}

namespace {

// A job of the given kind for one key of the service; text, when given, is the secret to write.
template<typename JobType>
std::function<QKeychain::Job *()> KeyJob(const QString &service, const QString &key,
                                         const QString &text = QString())
{
    // The factory runs later on the store's thread, so it holds its own copies, and the job it
    // creates belongs to that thread.
    return [service, key, text]() -> QKeychain::Job * {
        auto *job = new JobType(service);
        job->setKey(key);
        // Only the write job has setTextData; a plain if would not compile for the other job
        // types.
        if constexpr (std::is_same_v<JobType, QKeychain::WritePasswordJob>)
            job->setTextData(text);
        return job;
    };
}

} // namespace

CredentialStore::Result KeychainStore::Read(const QString &key, QString *secret)
{
    return Wait(Start(KeyJob<QKeychain::ReadPasswordJob>(m_service, key)), secret);
}

CredentialStore::Result KeychainStore::Write(const QString &key, const QString &secret)
{
    return Wait(Start(KeyJob<QKeychain::WritePasswordJob>(m_service, key, secret)), nullptr);
}

CredentialStore::Result KeychainStore::Remove(const QString &key)
{
    return Wait(Start(KeyJob<QKeychain::DeletePasswordJob>(m_service, key)), nullptr);
}

void KeychainStore::WriteAsync(const QString &key, const QString &secret, WriteDone done)
{
    // The returned call can be dropped, because the posted lambdas hold shared ownership until the
    // outcome is in.
    Start(KeyJob<QKeychain::WritePasswordJob>(m_service, key, secret), std::move(done));
}
