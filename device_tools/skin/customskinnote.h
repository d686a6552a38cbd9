#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ApplyWatchdog;
class QWidget;

// A note in the settings while a custom sheet is being applied, so that an apply that did not
// finish, or cost too much, is not repeated: the next start finds the note and sets the custom skin
// aside. The note ends 5 s after a window has first been painted with the sheet (its layout and
// backing store settle there), or with this object. Until that first paint is over, a stop marked
// once the apply has spent more than the slow bound of the window thread's processor time, or grown
// the process's resident memory by more than the memory bound, ends the program at once
// (ApplyWatchdog), leaving the note ("memory" when that bound was passed); a later stop is an
// ordinary one, and the note ends with the apply's verdict.
class CustomSkinNote : public QObject
{
    Q_OBJECT
public:
    // An apply that spends more of the window thread's processor time, or grows the resident
    // memory by more, is set aside by the next start.
    static constexpr qint64 kSlowStartMs = 10000;
    static constexpr qint64 kMemoryBoundBytes = qint64(1) << 30;
    // How long the bounds still hold once the window has first been painted.
    static constexpr int kAfterPaintMs = 5000;
    // The slow bound is scaled by the machine's load (LoadScale) when the apply's verdict is taken.
    // Tests lower the bounds; a slow bound set so is not scaled.
    static void setSlowBoundMs(qint64 ms);
    static void setMemoryBoundBytes(qint64 bytes);

    // At start, before the stored skin is applied: a note the last run left sets a stored Custom
    // skin aside (Default stored, the custom file kept, one log line); the note is removed.
    static void setAsideIfNoted();

    enum Use {
        AtStart, // a stop is held until the apply is over and leaves no note
        // import, the Custom choice, colour edits and the apply when the Skin window closes: a stop
        // before the first paint leaves the note
        InSkinWindow,
    };
    // Notes that the custom sheet `sheet` is being applied: the note and its verdict are about that
    // text, and a start with another stored sheet takes no note of them.
    CustomSkinNote(Use use, const QString &sheet);
    // Ends the note if nothing else did.
    ~CustomSkinNote() override;

    // The note ends kAfterPaintMs after `window` has first been painted; this object belongs to the
    // window from here on.
    void endAfterPaint(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    Use m_use = AtStart;
    QString m_key; // of the sheet's text
    bool m_painted = false;
    std::unique_ptr<ApplyWatchdog> m_watchdog; // null once the note has ended
    QPointer<QWidget> m_window;
};
