#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// A note in the settings while a custom sheet is being applied, so that a start that did not finish
// with one, or took too long, is not repeated: the next start finds the note and sets the custom
// skin aside. The note ends once a window has been painted with the sheet, or with this object.
class CustomSkinNote : public QObject
{
    Q_OBJECT
public:
    // A steady time in milliseconds; tests put in another.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);
    // A start whose apply takes longer is set aside by the next start too.
    static constexpr qint64 kSlowStartMs = 10000;

    // At start, before the stored skin is applied: a note the last start left sets a stored Custom
    // skin aside (Default stored, the custom file kept, one log line); the note is removed.
    static void setAsideIfNoted();

    // Notes that a custom sheet is being applied. `timed` (at start): an apply that ends more than
    // kSlowStartMs later leaves a note for the next start.
    explicit CustomSkinNote(bool timed);
    // Ends the note if nothing else did.
    ~CustomSkinNote() override;

    // The sheet was not applied: the note goes back to what it was before.
    void cancel();
    // The note ends once `window` has been painted; this object belongs to the window from here on.
    void endAfterPaint(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();
    void finish(const QString &note);

    QString m_before; // the note this one replaced
    bool m_timed = false;
    qint64 m_startMs = 0;
    bool m_ended = false;
    QPointer<QWidget> m_window;
};
