// Linked into a copy of the program: once the main window is shown and painted, says which sheet the
// start applied and the processor time the window's thread has spent, and stops the program as a
// stop signal does. QVX_TEST_SLOW_BOUND_MS lowers the skin note's bound (B); QVX_TEST_BUILD makes
// the main window's first show, inside the start's apply, "sleep" B + 1 s, "spin" B + 1 s of
// processor time, "stop" (a stop signal, then 1 s asleep) or "stop-spin" (a stop signal, then
// 10 B of processor time, at least 30 s, saying so if they end).
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/customskinnote.h"
#include "device_tools/mainwindow.h"
#include "device_tools/skinloader.h"
#include "device_tools/threadcpuclock.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

bool g_stopRaised = false;

const char *appliedSheet()
{
    const QString sheet = qApp->styleSheet();
    if (sheet == SkinLoader::readText(SkinLoader::customFilePath()))
        return "custom";
    return sheet == SkinLoader::readText(QStringLiteral(":/qss/default.css")) ? "default" : "another";
}

qint64 threadCpuMs()
{
    return ThreadCpuClock().ms();
}

void spin(qint64 ms)
{
    const ThreadCpuClock clock;
    const qint64 until = clock.ms() + ms;
    while (clock.ms() < until) { }
}

// What the main window's first show does.
class FirstShow : public QObject
{
public:
    FirstShow(QByteArray what, QObject *parent)
        : QObject(parent)
        , m_what(std::move(what))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const MainWindow *window = AppStartup::mainWindow();
        if (event->type() != QEvent::Show || !window || watched != window->window())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_what.startsWith("stop")) {
            g_stopRaised = true;
            std::raise(SIGTERM);
        }
        const qint64 bound = qEnvironmentVariableIntValue("QVX_TEST_SLOW_BOUND_MS");
        if (m_what == "sleep")
            QThread::msleep(bound + 1000);
        else if (m_what == "spin")
            spin(bound + 1000);
        else if (m_what == "stop")
            QThread::msleep(1000);
        else if (m_what == "stop-spin") {
            spin(std::max<qint64>(10 * bound, 30000));
            std::fprintf(stderr, "test: the spin ended\n");
        }
        return false;
    }

private:
    QByteArray m_what;
};

void reportTheStartedSheet()
{
    if (qEnvironmentVariableIsSet("QVX_TEST_SLOW_BOUND_MS"))
        CustomSkinNote::setSlowBoundMs(qEnvironmentVariableIntValue("QVX_TEST_SLOW_BOUND_MS"));
    if (qEnvironmentVariableIsSet("QVX_TEST_BUILD")) {
        QCoreApplication *app = QCoreApplication::instance();
        app->installEventFilter(new FirstShow(qgetenv("QVX_TEST_BUILD"), app));
    }
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        const MainWindow *window = AppStartup::mainWindow();
        if (!window || !window->window()->isVisible())
            return;
        // The note ends at the first paint; a stop before it would meet an apply still under way.
        if (AppSettings::SkinNote() == QLatin1String("applying"))
            return;
        timer->stop();
        std::fprintf(stderr, "test: the start applied the %s sheet\n", appliedSheet());
        std::fprintf(stderr, "test: the start spent %lld ms of processor time\n", threadCpuMs());
        if (!g_stopRaised)
            std::raise(SIGTERM);
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(reportTheStartedSheet)
