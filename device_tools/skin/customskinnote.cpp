#include "device_tools/skin/customskinnote.h"

#include "device_tools/appsettings.h"
#include "device_tools/appstopping.h"
#include "device_tools/skin/applywatchdog.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/writelog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

const char kApplying[] = "applying";
// What the last apply went past: the next start sets the sheet aside, whatever came after.
const char kSlow[] = "slow";
const char kMemory[] = "memory";

qint64 &slowBoundMs()
{
    static qint64 bound = CustomSkinNote::kSlowStartMs;
    return bound;
}

qint64 &memoryBoundBytes()
{
    static qint64 bound = CustomSkinNote::kMemoryBoundBytes;
    return bound;
}

// Notes not yet ended: the note in the settings is cleared only when none is.
int &liveNotes()
{
    static int live = 0;
    return live;
}

bool isVerdict(const QString &note)
{
    return note == QLatin1String(kSlow) || note == QLatin1String(kMemory);
}

} // namespace

void CustomSkinNote::setSlowBoundMs(qint64 ms)
{
    slowBoundMs() = ms;
}

void CustomSkinNote::setMemoryBoundBytes(qint64 bytes)
{
    memoryBoundBytes() = bytes;
}

void CustomSkinNote::setAsideIfNoted()
{
    const QString note = AppSettings::SkinNote();
    if (note.isEmpty())
        return;
    AppSettings::StoreSkinNote(QString());
    if (AppSettings::SkinType != SkinLoader::Custom)
        return;
    AppSettings::SkinType = SkinLoader::Default;
    AppSettings::Save();
    if (note == QLatin1String(kSlow))
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: applying it took longer than %d s of processor time",
                 int(slowBoundMs() / 1000));
    else if (note == QLatin1String(kMemory))
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: applying it grew the program's memory by more than %d MB",
                 int(memoryBoundBytes() >> 20));
    else
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: the last run ended while applying it");
}

CustomSkinNote::CustomSkinNote(Use use)
    : m_use(use)
{
    ++liveNotes();
    if (!isVerdict(AppSettings::SkinNote()))
        AppSettings::StoreSkinNote(QLatin1String(kApplying));
    // A stop past the memory bound leaves the note that names it.
    m_watchdog = std::make_unique<ApplyWatchdog>(slowBoundMs(), memoryBoundBytes(), [](bool grew) {
        if (grew)
            AppSettings::StoreSkinNote(QLatin1String(kMemory));
    });
}

CustomSkinNote::~CustomSkinNote()
{
    end();
}

void CustomSkinNote::endAfterPaint(QWidget *window)
{
    setParent(window);
    m_window = window;
    QCoreApplication::instance()->installEventFilter(this);
    // A sheet the window already had repaints nothing by itself.
    window->update();
}

bool CustomSkinNote::eventFilter(QObject *watched, QEvent *event)
{
    // Timed from when the first paint that reached a widget of the window is over.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
        && static_cast<QWidget *>(watched)->window() == m_window) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_painted = true;
        // The apply is over once this paint is.
        QTimer::singleShot(0, this, [this] {
            if (m_watchdog)
                m_watchdog->disarm();
        });
        QTimer::singleShot(kAfterPaintMs, this, &CustomSkinNote::end);
    }
    return false;
}

void CustomSkinNote::end()
{
    if (!m_watchdog)
        return;
    const bool grew = m_watchdog->grewPastBound();
    const bool slow = m_watchdog->spentMs() > slowBoundMs();
    m_watchdog.reset();
    --liveNotes();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (grew || slow) {
        AppSettings::StoreSkinNote(QLatin1String(grew ? kMemory : kSlow));
        return;
    }
    // An apply of the Skin window that the program was stopped in before its window was painted is
    // not tried again at the next start; a note of another apply still under way stays.
    if ((m_use == InSkinWindow && AppStopping::IsSet() && !m_painted) || liveNotes() > 0)
        return;
    if (AppSettings::SkinNote() == QLatin1String(kApplying))
        AppSettings::StoreSkinNote(QString());
}
