#include "device_tools/keychainstore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace {

// Runs one job to its end or the time-out and takes it over: a finished job is
// deleted here, one that outlives the wait deletes itself when it ends.
CredentialStore::Result RunJob(QKeychain::Job *job, int timeoutMs, QString *text = nullptr)
{
    if (!QCoreApplication::instance()) {
        delete job;
        return CredentialStore::Unavailable;
    }
    job->setAutoDelete(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&done, &loop] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        return CredentialStore::Unavailable;
    }
    CredentialStore::Result result = CredentialStore::Unavailable;
    if (job->error() == QKeychain::NoError) {
        result = CredentialStore::Ok;
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job); read && text)
            *text = read->textData();
    } else if (job->error() == QKeychain::EntryNotFound) {
        result = CredentialStore::NotFound;
    }
    delete job;
    return result;
}

} // namespace

KeychainStore::KeychainStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
}

CredentialStore::Result KeychainStore::Read(const QString &key, QString *secret)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    return RunJob(job, m_timeoutMs, secret);
}

CredentialStore::Result KeychainStore::Write(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    return RunJob(job, m_timeoutMs);
}

CredentialStore::Result KeychainStore::Remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    return RunJob(job, m_timeoutMs);
}
