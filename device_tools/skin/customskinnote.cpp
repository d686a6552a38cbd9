#include "device_tools/skin/customskinnote.h"

#include "device_tools/appsettings.h"
#include "device_tools/appstopping.h"
#include "device_tools/skin/applywatchdog.h"
#include "device_tools/skin/loadscale.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/writelog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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

bool &slowBoundScaled()
{
    static bool scaled = true;
    return scaled;
}

// A note names the sheet it is about: "<state>:<key of the sheet's text>". One without a key (an
// older build's) is about any sheet.
QString sheetKey(const QString &sheet)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(sheet.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString stateOf(const QString &note)
{
    return note.section(QLatin1Char(':'), 0, 0);
}

QString keyOf(const QString &note)
{
    return note.section(QLatin1Char(':'), 1);
}

QString noteOf(const char *state, const QString &key)
{
    return QLatin1String(state) + QLatin1Char(':') + key;
}

bool isVerdict(const QString &note)
{
    return stateOf(note) == QLatin1String(kSlow) || stateOf(note) == QLatin1String(kMemory);
}

} // namespace

void CustomSkinNote::setSlowBoundMs(qint64 ms)
{
    slowBoundMs() = ms;
    slowBoundScaled() = false;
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
    // A note about another sheet (an import that was refused) leaves the stored one alone.
    const QString key = keyOf(note);
    if (!key.isEmpty() && key != sheetKey(SkinLoader::readText(SkinLoader::customFilePath())))
        return;
    AppSettings::SkinType = SkinLoader::Default;
    AppSettings::Save();
    const QString state = stateOf(note);
    if (state == QLatin1String(kSlow))
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: applying it took longer than %d s of processor time",
                 int(slowBoundMs() / 1000));
    else if (state == QLatin1String(kMemory))
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: applying it grew the program's memory by more than %d MB",
                 int(memoryBoundBytes() >> 20));
    else
        WriteLog(__FILE__, __func__, __LINE__, 1,
                 "Custom skin set aside: the last run ended while applying it");
}

CustomSkinNote::CustomSkinNote(Use use, const QString &sheet)
    : m_use(use)
    , m_key(sheetKey(sheet))
{
    ++liveNotes();
    // A verdict on this sheet stays; one on another sheet is no longer the last apply's.
    const QString note = AppSettings::SkinNote();
    if (!isVerdict(note) || keyOf(note) != m_key)
        AppSettings::StoreSkinNote(noteOf(kApplying, m_key));
    // A stop past the memory bound leaves the note that names it.
    m_watchdog = std::make_unique<ApplyWatchdog>(slowBoundMs(), memoryBoundBytes(), [key = m_key](bool grew) {
        if (grew)
            AppSettings::StoreSkinNote(noteOf(kMemory, key));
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
    // Judged against the bound at the machine's present load.
    const qint64 spent = m_watchdog->spentMs();
    const bool slow
        = spent > slowBoundMs() && (!slowBoundScaled() || spent > slowBoundMs() * LoadScale::now());
    m_watchdog.reset();
    --liveNotes();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (grew || slow) {
        AppSettings::StoreSkinNote(noteOf(grew ? kMemory : kSlow, m_key));
        return;
    }
    // An apply of the Skin window that the program was stopped in before its window was painted is
    // not tried again at the next start; a note of another apply still under way stays.
    if ((m_use == InSkinWindow && AppStopping::IsSet() && !m_painted) || liveNotes() > 0)
        return;
    if (stateOf(AppSettings::SkinNote()) == QLatin1String(kApplying))
        AppSettings::StoreSkinNote(QString());
}
