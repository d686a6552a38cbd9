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
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The sheet (SkinLoader::appliedCount) a window was last judged at.
const char kJudgedAt[] = "quorvexSheetJudgedAt";

// When a window was last shown (a count of window shows).
const char kShownAt[] = "quorvexWindowShownAt";

const QSize kLeastBound(1920, 1080);

int &windowShows()
{
    static int shows = 0;
    return shows;
}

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

// A widget's layout and those of the widgets in it activated, from the outside in: each lays its
// widgets out within its own widget's size, shown or not.
void activateLayouts(QWidget *widget)
{
    if (QLayout *layout = widget->layout())
        layout->activate();
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            activateLayouts(static_cast<QWidget *>(child));
    }
}

// Every widget of every window, hidden pages and windows not shown yet included, laid out afresh at
// the sheet now applied: the sizes the layouts noted of each widget are dropped and every layout
// computed again.
void relayoutAll()
{
    // Twice: some widgets' minimum sizes follow their own size, which the first pass sets.
    for (int pass = 0; pass < 2; ++pass) {
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets)
            widget->updateGeometry();
        for (QWidget *widget : widgets) {
            if (QLayout *layout = widget->layout())
                layout->invalidate();
        }
        for (QWidget *window : QApplication::topLevelWidgets())
            activateLayouts(window);
        // Scroll areas size their content at its layout's request.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// A window given `geometry`; a maximised or full-screen one keeps its state, which a set geometry
// clears in the widget while the window system keeps it.
void place(QWidget *window, const QRect &geometry)
{
    const Qt::WindowStates state = window->windowState();
    if (geometry != window->geometry())
        window->setGeometry(geometry);
    if (window->windowState() != state)
        window->setWindowState(state);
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
    place(window, geometry);
}

} // namespace

QSize SkinWindowGuard::bound(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    return screen ? kLeastBound.expandedTo(screen->availableGeometry().size()) : kLeastBound;
}

namespace {

bool within(const QSize &size, const QSize &limit)
{
    return size.width() <= limit.width() && size.height() <= limit.height();
}

// The window's minimum size at the layouts' present state within the window's bound.
bool leastWithinBound(QWidget *window)
{
    QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A window without a layout (a menu, a tool tip) is shown at its size hint.
    if (!window->layout())
        least = least.expandedTo(window->sizeHint());
    return within(least, SkinWindowGuard::bound(window));
}

// Content held at a fixed size in `part` (a popup's) within its window's bound, by its own minimum
// size.
bool fixedContentWithinBound(QWidget *window, QWidget *part)
{
    const QSize limit = SkinWindowGuard::bound(window);
    QWidgetList parts = part->findChildren<QWidget *>();
    parts.append(part);
    for (const QWidget *child : qAsConst(parts)) {
        if (!child->isWindow() && child->layout() && child->minimumSize() == child->maximumSize()
            && !within(child->minimumSizeHint(), limit))
            return false;
    }
    return true;
}

} // namespace

bool SkinWindowGuard::fits(QWidget *window)
{
    window->setProperty(kJudgedAt, SkinLoader::appliedCount());
    window->ensurePolished();
    // The minimum size the layout's activation would give the window, computed afresh (a window not
    // shown yet takes no note of its children's new sizes) without resizing a window on the screen.
    invalidateLayouts(window);
    return leastWithinBound(window) && fixedContentWithinBound(window, window);
}

bool SkinWindowGuard::windowsFit(QWidget *also)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !fits(window))
            return false;
    }
    return !also || fits(also->window());
}

bool SkinWindowGuard::tryCustom(QWidget *window, const QString &sheet, const std::function<void()> &apply)
{
    const SkinLoader::Look before = SkinLoader::look();
    std::vector<std::pair<QPointer<QWidget>, QRect>> placed;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible())
            placed.emplace_back(shown, shown->geometry());
    }
    auto note = std::make_unique<CustomSkinNote>(CustomSkinNote::InSkinWindow, sheet);
    apply();
    const bool fit = !SkinLoader::customApplied() || windowsFit(window);
    if (!fit) {
        SkinLoader::restore(before);
        relayoutAll();
        // Some widgets lay their window out at once when restyled: a window grown at the sheet gets
        // its place back.
        for (const auto &shown : placed) {
            if (!shown.first)
                continue;
            settle(shown.first);
            place(shown.first, shown.second);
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
    if (tryCustom(window, SkinLoader::readText(SkinLoader::customFilePath()),
                  [] { SkinLoader::apply(SkinLoader::Custom); }))
        return;
    setAside();
    showTooLargeTip();
}

void SkinWindowGuard::setAside()
{
    AppSettings::SkinType = SkinLoader::Default;
    AppSettings::Save();
    SkinLoader::apply(SkinLoader::Default);
    relayoutAll();
    // Windows not shown yet that the sheet grew past the screen too.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QSize area = screenOf(window) ? screenOf(window)->availableGeometry().size() : kLeastBound;
        if (window->isVisible() || window->width() > area.width() || window->height() > area.height())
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
    if (!window->isWindow()) {
        noteShown(window);
        return false;
    }
    // The window's widgets were shown with it, before it.
    window->setProperty(kShownAt, ++windowShows());
    const QVariant judgedAt = window->property(kJudgedAt);
    if (judgedAt.isValid() && judgedAt.toInt() == SkinLoader::appliedCount())
        return false;
    if (fits(window))
        return false;
    // Shown at once: set aside before the window reaches the screen.
    setAside();
    keepOnScreen(window);
    showTooLargeTip();
    return false;
}

void SkinWindowGuard::noteShown(QWidget *widget)
{
    QWidget *window = widget->window();
    if (!window->isVisible())
        return;
    const bool queued = !m_shown.empty();
    auto noted = std::find_if(m_shown.begin(), m_shown.end(),
                              [window](const Shown &shown) { return shown.window == window; });
    if (noted == m_shown.end())
        noted = m_shown.insert(m_shown.end(), Shown { window, windowShows(), {} });
    noted->widgets.emplace_back(widget);
    if (!queued)
        QTimer::singleShot(0, this, &SkinWindowGuard::judgeShown);
}

void SkinWindowGuard::judgeShown()
{
    std::vector<Shown> shown;
    shown.swap(m_shown);
    for (const Shown &entry : shown) {
        QWidget *window = entry.window.data();
        if (!window || !window->isVisible() || !SkinLoader::customApplied()
            || window->property(kShownAt).toInt() > entry.windowShows)
            continue;
        // The widgets shown that are in no other shown one (a page shows with its widgets).
        QSet<QWidget *> shownSet;
        for (const QPointer<QWidget> &widget : entry.widgets) {
            if (widget && widget->isVisible())
                shownSet.insert(widget.data());
        }
        QWidgetList outermost;
        for (QWidget *widget : qAsConst(shownSet)) {
            QWidget *in = widget->parentWidget();
            while (in && in != window && !shownSet.contains(in))
                in = in->parentWidget();
            if (!in || in == window)
                outermost.append(widget);
        }
        // Each takes its new place in the layouts it is in; its own layout was activated as it
        // showed.
        QSet<QWidget *> done;
        for (QWidget *widget : qAsConst(outermost)) {
            for (QWidget *in = widget; in && in != window && !done.contains(in); in = in->parentWidget()) {
                done.insert(in);
                in->updateGeometry();
            }
        }
        bool fit = leastWithinBound(window);
        for (QWidget *widget : qAsConst(outermost)) {
            if (fit)
                fit = fixedContentWithinBound(window, widget);
        }
        // Content held at a fixed size that a shown widget is in.
        const QSize limit = bound(window);
        for (const QWidget *in : qAsConst(done)) {
            if (fit && in->layout() && in->minimumSize() == in->maximumSize())
                fit = within(in->minimumSizeHint(), limit);
        }
        if (fit)
            continue;
        setAside();
        showTooLargeTip();
        return;
    }
}
