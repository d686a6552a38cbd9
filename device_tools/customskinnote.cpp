#include "device_tools/customskinnote.h"

#include "device_tools/appsettings.h"
#include "device_tools/skinloader.h"
#include "device_tools/writelog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>

namespace {

const char kApplying[] = "applying";
const char kSlow[] = "slow";

CustomSkinNote::Clock &timeSource()
{
    static CustomSkinNote::Clock now = [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
    return now;
}

} // namespace

void CustomSkinNote::setClock(Clock now)
{
    timeSource() = std::move(now);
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
                 "Custom skin set aside: applying it at the last start took longer than %d s",
                 int(kSlowStartMs / 1000));
    else
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: the last start did not finish with it");
}

CustomSkinNote::CustomSkinNote(bool timed)
    : m_before(AppSettings::SkinNote())
    , m_timed(timed)
    , m_startMs(timeSource()())
{
    AppSettings::StoreSkinNote(QLatin1String(kApplying));
}

CustomSkinNote::~CustomSkinNote()
{
    if (!m_ended)
        end();
}

void CustomSkinNote::cancel()
{
    finish(m_before);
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
        QMetaObject::invokeMethod(this, &CustomSkinNote::end, Qt::QueuedConnection);
    }
    return false;
}

void CustomSkinNote::end()
{
    const bool slow = m_timed && timeSource()() - m_startMs > kSlowStartMs;
    finish(slow ? QLatin1String(kSlow) : QString());
}

void CustomSkinNote::finish(const QString &note)
{
    if (m_ended)
        return;
    m_ended = true;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    AppSettings::StoreSkinNote(note);
}
