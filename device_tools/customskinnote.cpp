/*
 * Guards the applying of a custom skin with a stored note that survives a start that never
 * finished. The constructor stores "applying" and creates the watchdog; end() clears the note or
 * turns it into "slow". endAfterPaint ties end() to the window's first paint, and the destructor
 * covers the other cases. setAsideIfNoted has to run before a new note is made, because it reads
 * and clears the one left behind.
 */
#include "device_tools/customskinnote.h"

#include "device_tools/applywatchdog.h"
#include "device_tools/appsettings.h"
#include "device_tools/appstopping.h"
#include "device_tools/skinloader.h"
#include "device_tools/writelog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

const char kApplying[] = "applying";
const char kSlow[] = "slow";

qint64 &slowBoundMs()
{
    static qint64 bound = CustomSkinNote::kSlowStartMs;
    return bound;
}

} // namespace

void CustomSkinNote::setSlowBoundMs(qint64 ms)
{
    slowBoundMs() = ms;
}

void CustomSkinNote::setAsideIfNoted()
{
    const QString note = AppSettings::SkinNote();
    if (note.isEmpty())
        return;
    // Cleared before the skin type is checked, so a leftover note also goes when another skin is
    // stored by now.
    AppSettings::StoreSkinNote(QString());
    if (AppSettings::SkinType != SkinLoader::Custom)
        return;
    AppSettings::SkinType = SkinLoader::Default;
    AppSettings::Save();
    if (note == QLatin1String(kSlow))
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: applying it at the last start took longer than %d s of processor "
                 "time",
                 int(slowBoundMs() / 1000));
    else
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: the last start did not finish with it");
}

CustomSkinNote::CustomSkinNote(Use use)
    : m_use(use)
{
    AppSettings::StoreSkinNote(QLatin1String(kApplying));
    m_watchdog = std::make_unique<ApplyWatchdog>(slowBoundMs());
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
}

bool CustomSkinNote::eventFilter(QObject *watched, QEvent *event)
{
    // Ended once the paint that reached a widget of the window is over.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
        && static_cast<QWidget *>(watched)->window() == m_window) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued because the filter sees the event before the widget does; a direct call would end
        // the note before anything was painted.
        QMetaObject::invokeMethod(this, &CustomSkinNote::end, Qt::QueuedConnection);
    }
    return false;
}

void CustomSkinNote::end()
{
    if (!m_watchdog)
        return;
    // Read before the reset: the null watchdog marks the note as ended, which makes a later call,
    // such as the destructor's, return early.
    const bool slow = m_watchdog->spentMs() > slowBoundMs();
    m_watchdog.reset();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // An import the program was stopped in is not tried again at the next start.
    if (m_use == AtImport && AppStopping::IsSet())
        return;
    AppSettings::StoreSkinNote(m_use == AtStart && slow ? QLatin1String(kSlow) : QString());
}
