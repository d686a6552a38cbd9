// Linked into a copy of the program: once the main window is shown and painted, says which sheet the
// start applied, the processor time the window's thread has spent and the main window's geometry,
// and stops the program as a stop signal does, saying when. QVX_TEST_SLOW_BOUND_MS lowers the skin
// note's bound (B) and QVX_TEST_MEMORY_BOUND_MB its memory bound (M); QVX_TEST_BUILD makes the main window's
// first show, inside the start's apply, "sleep" B + 1 s, "spin" B + 1 s of processor time, "grow" the
// resident memory by M + 200 MB for 1 s asleep, "stop" (a stop signal, then 1 s asleep) or "stop-spin" (a
// stop signal, then 10 B of processor time, at least 30 s, saying so if they end); "paint-grow"
// grows the memory as "grow" does once the main window has first been painted, "paint-spin-stop"
// spins as "spin" does once that paint is over, then raises a stop signal.
// "choose-spin" and "choose-stop-spin" leave the start alone; once it is over, the title bar opens
// the Skin window, which chooses Custom, and that apply spins as "spin" and "stop-spin" do.
// "close-spin" opens the Skin window once the start is over, adds a comment to custom.css and
// closes the window: the re-apply of the stored skin spins as "spin" does. "import" opens the Skin
// window once the start is over and imports the file QVX_TEST_IMPORT.
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/mainwindow.h"
#include "device_tools/skin/customskinnote.h"
#include "device_tools/skin/formuiskin.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/skin/threadcpuclock.h"
#include "device_tools/titlebar.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const QString kEdit = QStringLiteral("/* edited while the Skin window was open */\n");

bool g_stopRaised = false;
bool g_applyDone = false; // the costly apply of a "choose-" or "close-" build has run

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

// Resident memory grown by `bytes` (below 2 GB) and held for a second asleep.
void grow(qint64 bytes)
{
    const QByteArray block(int(bytes), '\1');
    QThread::msleep(1000);
}

// What the main window's first show does, or with "choose-..." the first restyle to the custom
// sheet.
class CostlyApply : public QObject
{
public:
    CostlyApply(QByteArray what, QObject *parent)
        : QObject(parent)
        , m_what(std::move(what))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool later = m_what.startsWith("choose-") || m_what.startsWith("close-");
        if (later) {
            // The custom sheet as the apply reads it; "close-" waits for the edited file.
            const QString custom = SkinLoader::readText(SkinLoader::customFilePath());
            if (event->type() != QEvent::StyleChange || qApp->styleSheet() != custom
                || (m_what.startsWith("close-") && !custom.endsWith(kEdit)))
                return false;
        } else {
            const MainWindow *window = AppStartup::mainWindow();
            const bool afterPaint = m_what == "paint-grow" || m_what == "paint-spin-stop";
            const QEvent::Type type = afterPaint ? QEvent::Paint : QEvent::Show;
            if (event->type() != type || !window || !watched->isWidgetType()
                || static_cast<QWidget *>(watched)->window() != window->window())
                return false;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_what == "paint-grow") {
            QTimer::singleShot(
                0, [] { grow((qEnvironmentVariableIntValue("QVX_TEST_MEMORY_BOUND_MB") + 200LL) << 20); });
            return false;
        }
        if (m_what == "paint-spin-stop") {
            // Once the paint is over: the apply has ended, its note not yet.
            g_stopRaised = true;
            QTimer::singleShot(100, [] {
                spin(qEnvironmentVariableIntValue("QVX_TEST_SLOW_BOUND_MS") + 1000);
                std::raise(SIGTERM);
            });
            return false;
        }
        g_applyDone = later;
        const QByteArray what = later ? m_what.mid(m_what.indexOf('-') + 1) : m_what;
        if (what.startsWith("stop")) {
            g_stopRaised = true;
            std::raise(SIGTERM);
        }
        const qint64 bound = qEnvironmentVariableIntValue("QVX_TEST_SLOW_BOUND_MS");
        if (what == "sleep")
            QThread::msleep(bound + 1000);
        else if (what == "spin")
            spin(bound + 1000);
        else if (what == "grow")
            grow((qEnvironmentVariableIntValue("QVX_TEST_MEMORY_BOUND_MB") + 200LL) << 20);
        else if (what == "stop")
            QThread::msleep(1000);
        else if (what == "stop-spin") {
            spin(std::max<qint64>(10 * bound, 30000));
            std::fprintf(stderr, "test: the spin ended\n");
        }
        return false;
    }

private:
    QByteArray m_what;
};

// The Skin window's list of skins once it is filled; until then the window is opened from the
// title bar, and null.
QComboBox *skinList()
{
    QWidget *frame = AppStartup::mainWindow()->window();
    auto *editor = frame->findChild<FormUiSkin *>();
    if (!editor) {
        if (auto *titleBar = frame->findChild<TitleBar *>())
            titleBar->changeSkin();
        return nullptr;
    }
    auto *list = editor->findChild<QComboBox *>(QStringLiteral("comboBox_skinStyle"));
    return list && list->count() > 0 ? list : nullptr;
}

// Custom chosen in the Skin window; true once done.
bool chooseCustom()
{
    QComboBox *list = skinList();
    const int custom = list ? list->findData(SkinLoader::Custom) : -1;
    if (custom < 0)
        return false;
    std::fprintf(stderr, "test: the Skin window chooses Custom\n");
    list->setCurrentIndex(custom);
    return true;
}

// The file QVX_TEST_IMPORT imported in the Skin window; true once done.
bool importSheet()
{
    QComboBox *list = skinList();
    auto *editor = list ? AppStartup::mainWindow()->window()->findChild<FormUiSkin *>() : nullptr;
    if (!editor)
        return false;
    std::fprintf(stderr, "test: the Skin window imports a sheet\n");
    editor->importFile(qEnvironmentVariable("QVX_TEST_IMPORT"));
    g_applyDone = true;
    return true;
}

// custom.css edited while the Skin window is open, then the window closed; true once done.
bool editAndClose()
{
    QComboBox *list = skinList();
    QFile file(SkinLoader::customFilePath());
    if (!list || !file.open(QIODevice::Append))
        return false;
    file.write(kEdit.toUtf8());
    file.close();
    std::fprintf(stderr, "test: the Skin window closes\n");
    list->window()->close();
    return true;
}

void reportTheStartedSheet()
{
    if (qEnvironmentVariableIsSet("QVX_TEST_SLOW_BOUND_MS"))
        CustomSkinNote::setSlowBoundMs(qEnvironmentVariableIntValue("QVX_TEST_SLOW_BOUND_MS"));
    if (qEnvironmentVariableIsSet("QVX_TEST_MEMORY_BOUND_MB"))
        CustomSkinNote::setMemoryBoundBytes(qint64(qEnvironmentVariableIntValue("QVX_TEST_MEMORY_BOUND_MB"))
                                            << 20);
    const QByteArray what = qgetenv("QVX_TEST_BUILD");
    if (!what.isEmpty() && what != "import") {
        QCoreApplication *app = QCoreApplication::instance();
        app->installEventFilter(new CostlyApply(what, app));
    }
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    auto reported = std::make_shared<bool>(false);
    const bool later = what.startsWith("choose-") || what.startsWith("close-") || what == "import";
    auto chosen = std::make_shared<bool>(!later);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, reported, chosen, what, later] {
        const MainWindow *window = AppStartup::mainWindow();
        if (!window || !window->window()->isVisible())
            return;
        // The note ends at the first paint; a stop before it would meet an apply still under way.
        if (AppSettings::SkinNote().startsWith(QLatin1String("applying")))
            return;
        if (!*reported) {
            *reported = true;
            std::fprintf(stderr, "test: the start applied the %s sheet\n", appliedSheet());
            std::fprintf(stderr, "test: the start spent %lld ms of processor time\n", threadCpuMs());
            const QRect frame = window->window()->geometry();
            std::fprintf(stderr, "test: the main window is %dx%d at %d,%d\n", frame.width(), frame.height(),
                         frame.x(), frame.y());
            // Each widget's own sizes add up to it: a sheet set aside must leave them as Default has them.
            const QSize least = window->window()->minimumSizeHint();
            std::fprintf(stderr, "test: the main window's least size is %dx%d\n", least.width(), least.height());
        }
        if (!*chosen) {
            *chosen = what == "import"      ? importSheet()
                : what.startsWith("close-") ? editAndClose()
                                            : chooseCustom();
            return;
        }
        // The apply that follows the Skin window's is under way until its note has ended.
        if (later && !g_applyDone)
            return;
        timer->stop();
        if (!g_stopRaised) {
            std::fprintf(stderr, "test: stopped at %lld ms\n",
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::raise(SIGTERM);
        }
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(reportTheStartedSheet)
