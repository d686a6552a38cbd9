#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ApplyWatchdog;
class QWidget;

// A note in the settings while a custom sheet is being applied, so that a start that did not finish
// with one, or took too long, is not repeated: the next start finds the note and sets the custom
// skin aside. The note ends once a window has been painted with the sheet, or with this object.
// Meanwhile a stop marked once the apply has spent more than the slow bound of the window thread's
// processor time ends the program at once, leaving the note.
class CustomSkinNote : public QObject
{
    Q_OBJECT
public:
    // A start whose apply spends more of the window thread's processor time is set aside by the
    // next start too.
    static constexpr qint64 kSlowStartMs = 10000;
    // Tests lower the bound.
    static void setSlowBoundMs(qint64 ms);

    // At start, before the stored skin is applied: a note the last start left sets a stored Custom
    // skin aside (Default stored, the custom file kept, one log line); the note is removed.
    static void setAsideIfNoted();

    enum Use {
        AtStart, // an apply past the slow bound leaves a note for the next start
        AtImport, // a stop before the note ends leaves it
    };
    // Notes that a custom sheet is being applied.
    explicit CustomSkinNote(Use use);
    // Ends the note if nothing else did.
    ~CustomSkinNote() override;

    // The note ends once `window` has been painted; this object belongs to the window from here on.
    void endAfterPaint(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    Use m_use = AtStart;
    std::unique_ptr<ApplyWatchdog> m_watchdog; // null once the note has ended
    QPointer<QWidget> m_window;
};
