/*
 * Starts ping as a child process and turns its exit into one call of done, or takes the answer
 * from a test override when one is set. Both ways tie the pending answer to context, so deleting
 * context drops it.
 */
#include "device_tools/reachabilitycheck.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

ReachabilityCheck::Override &TestOverride()
{
    static ReachabilityCheck::Override answer;
    return answer;
}

} // namespace

QString ReachabilityCheck::Program()
{
    return QStringLiteral("ping");
}

QStringList ReachabilityCheck::Arguments(const QString &ip)
{
#if defined(Q_OS_WIN)
    // Windows takes the count as -n and the wait in milliseconds as -w; in the Linux list below -n
    // means numeric output instead.
    return { QStringLiteral("-n"), QStringLiteral("1"), QStringLiteral("-w"), QStringLiteral("200"), ip };
#elif defined(Q_OS_MACOS)
    return { QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("200"), ip };
#else
    // iputils ping takes the wait in seconds, fractions allowed.
    return { QStringLiteral("-n"), QStringLiteral("-c"),  QStringLiteral("1"),
             QStringLiteral("-W"), QStringLiteral("0.2"), ip };
#endif
}

void ReachabilityCheck::SetOverride(Override answer)
{
    TestOverride() = std::move(answer);
}

void ReachabilityCheck::Start(const QString &ip, QObject *context, Done done)
{
    if (TestOverride()) {
        const bool answers = TestOverride()(ip);
        // Posted to the event loop, so done never runs inside Start, even with an override.
        QTimer::singleShot(0, context, [done, answers] { done(answers); });
        return;
    }
    auto *ping = new QProcess(context);
    // Both handlers below hold copies of finish; the shared flag lets only the first report count.
    auto reported = std::make_shared<bool>(false);
    auto finish = [ping, done, reported](bool answers) {
        if (*reported)
            return;
        *reported = true;
        ping->deleteLater();
        done(answers);
    };
    QObject::connect(ping, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), context,
                     [finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    // No finished signal follows a failed start, so it is reported here; a crash still reaches the
    // handler above.
    QObject::connect(ping, &QProcess::errorOccurred, context, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    ping->setStandardErrorFile(QProcess::nullDevice());
    ping->setStandardOutputFile(QProcess::nullDevice());
    ping->start(Program(), Arguments(ip));
}
