#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <vector>

// A custom sheet is judged by the windows it makes: a top-level window's minimum size with the
// sheet (polished, its layout activated), and that of content held at a fixed size inside it, must
// fit the larger of its screen's available area and 1920 x 1080. Windows shown after an apply are
// judged when first shown at that sheet, by one application-wide filter on the show event: one that
// would not fit sets the sheet aside before it is shown, and is kept on its screen. A widget shown
// in a window already shown has its window judged again once the event loop is free (once however
// many of its widgets show), with that widget laid out.
class SkinWindowGuard : public QObject
{
    Q_OBJECT
public:
    // The largest minimum size a window may have at a custom sheet.
    static QSize bound(const QWidget *window);
    // Whether the window fits at the current sheet; it counts as judged at this sheet.
    static bool fits(QWidget *window);
    // Whether every visible top-level window, and the window of `also`, fit.
    static bool windowsFit(QWidget *also);

    // The one path of a custom sheet applied in the program: `apply`, which applies `sheet`, is
    // noted and watched until `window` has been painted (CustomSkinNote), then the windows are
    // judged. When one would not fit, the look from before is applied again and false returned.
    static bool tryCustom(QWidget *window, const QString &sheet, const std::function<void()> &apply);
    // The stored skin applied again (the Skin window has closed): Custom through tryCustom, set
    // aside when a window would not fit.
    static void applyStored(QWidget *window);
    // Sets a custom sheet that makes a window too large aside: Default applied and stored, the
    // windows shown kept on their screen, one log line.
    static void setAside();
    static QString tooLargeText();
    // The tip outside the Skin window: a warning box, once the show event is over. (The main window
    // has no tip line, and a tool tip goes with the focus change of the window being shown.)
    static void showTooLargeTip();

    // The application-wide filter, installed once.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widgets shown in a window already shown, waiting for their window's judgement.
    struct Shown
    {
        QPointer<QWidget> window;
        int windowShows = 0; // windowShows() when noted: a window shown since was judged whole
        std::vector<QPointer<QWidget>> widgets;
    };
    void noteShown(QWidget *widget);
    void judgeShown();

    std::vector<Shown> m_shown;
};
