#include "device_tools/skin/skinwindowguard.h"

#include "device_tools/appsettings.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/skin/customskinnote.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/writelog.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The sheet (SkinLoader::appliedCount) a window was last judged at.
const char kJudgedAt[] = "quorvexSheetJudgedAt";

const QSize kLeastBound(1920, 1080);

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The minimum sizes of a window's layouts computed afresh at their next query.
void invalidateLayouts(QWidget *window)
{
    for (QLayout *layout : window->findChildren<QLayout *>())
        layout->invalidate();
}

// The minimum sizes of a window's layouts computed afresh, and the window's minimum set from them.
void settle(QWidget *window)
{
    invalidateLayouts(window);
    if (QLayout *layout = window->layout())
        layout->activate();
}

// A window kept within its screen's available area once the sheet is set aside.
void keepOnScreen(QWidget *window)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    window->ensurePolished();
    settle(window);
    const QRect area = screen->availableGeometry();
    QRect geometry = window->geometry();
    geometry.setSize(geometry.size().boundedTo(area.size()).expandedTo(window->minimumSize()));
    geometry.moveLeft(
        qBound(area.left(), geometry.left(), qMax(area.left(), area.right() + 1 - geometry.width())));
    geometry.moveTop(
        qBound(area.top(), geometry.top(), qMax(area.top(), area.bottom() + 1 - geometry.height())));
    if (geometry != window->geometry())
        window->setGeometry(geometry);
}

} // namespace

QSize SkinWindowGuard::bound(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    return screen ? kLeastBound.expandedTo(screen->availableGeometry().size()) : kLeastBound;
}

bool SkinWindowGuard::fits(QWidget *window)
{
    window->setProperty(kJudgedAt, SkinLoader::appliedCount());
    window->ensurePolished();
    // The minimum size the layout's activation would give the window, computed afresh (a window not
    // shown yet takes no note of its children's new sizes) without resizing a window on the screen.
    invalidateLayouts(window);
    const QSize limit = bound(window);
    const auto within = [&limit](const QSize &size) {
        return size.width() <= limit.width() && size.height() <= limit.height();
    };
    QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A window without a layout (a menu, a tool tip) is shown at its size hint.
    if (!window->layout())
        least = least.expandedTo(window->sizeHint());
    if (!within(least))
        return false;
    // Content held at a fixed size (a popup's) is judged by its own minimum size.
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isWindow() && child->layout() && child->minimumSize() == child->maximumSize()
            && !within(child->minimumSizeHint()))
            return false;
    }
    return true;
}

bool SkinWindowGuard::windowsFit(QWidget *also)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !fits(window))
            return false;
    }
    return !also || fits(also->window());
}

bool SkinWindowGuard::tryCustom(QWidget *window, const std::function<void()> &apply)
{
    const SkinLoader::Look before = SkinLoader::look();
    std::vector<std::pair<QPointer<QWidget>, QRect>> placed;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible())
            placed.emplace_back(shown, shown->geometry());
    }
    auto note = std::make_unique<CustomSkinNote>(CustomSkinNote::InSkinWindow);
    apply();
    const bool fit = !SkinLoader::customApplied() || windowsFit(window);
    if (!fit) {
        SkinLoader::restore(before);
        // Some widgets lay their window out at once when restyled: a window grown at the sheet gets
        // its place back.
        for (const auto &shown : placed) {
            if (!shown.first)
                continue;
            settle(shown.first);
            if (shown.first->geometry() != shown.second)
                shown.first->setGeometry(shown.second);
        }
    }
    note.release()->endAfterPaint(window->window());
    return fit;
}

void SkinWindowGuard::applyStored(QWidget *window)
{
    if (AppSettings::SkinType != SkinLoader::Custom || !window) {
        SkinLoader::apply(AppSettings::SkinType);
        return;
    }
    if (tryCustom(window, [] { SkinLoader::apply(SkinLoader::Custom); }))
        return;
    setAside();
    showTooLargeTip();
}

void SkinWindowGuard::setAside()
{
    AppSettings::SkinType = SkinLoader::Default;
    AppSettings::Save();
    SkinLoader::apply(SkinLoader::Default);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            keepOnScreen(window);
    }
    WriteLog(__FILE__, __func__, __LINE__, 1,
             "Custom skin set aside: it makes a window larger than the screen");
}

QString SkinWindowGuard::tooLargeText()
{
    return tr("The skin makes a window larger than the screen!");
}

void SkinWindowGuard::showTooLargeTip()
{
    // Not from inside the show event: the box waits for its answer.
    QTimer::singleShot(0, qApp, [] { ShowMessageBox(tr("Warning"), tooLargeText(), 1, nullptr); });
}

void SkinWindowGuard::install()
{
    if (qApp->findChild<SkinWindowGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new SkinWindowGuard;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
}

bool SkinWindowGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType() || !SkinLoader::customApplied())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    const QVariant judgedAt = window->property(kJudgedAt);
    if (!window->isWindow() || (judgedAt.isValid() && judgedAt.toInt() == SkinLoader::appliedCount()))
        return false;
    if (fits(window))
        return false;
    // Shown at once: set aside before the window reaches the screen.
    setAside();
    keepOnScreen(window);
    showTooLargeTip();
    return false;
}
