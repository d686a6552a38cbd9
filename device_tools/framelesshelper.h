#pragma once

#include <QHash>
#include <QObject>

class QWidget;
class FramelessWidgetState;

// Moves and resizes frameless windows by mouse: drag within 40 pixels of an edge to move,
// drag the edge bands and corners to resize. Works as an event filter on the attached windows.
class FramelessHelper : public QObject
{
    Q_OBJECT
public:
    explicit FramelessHelper(QObject *parent = nullptr);
    ~FramelessHelper() override;

    void attach(QWidget *window);
    void detach(QWidget *window);

    void setMovable(bool movable);
    void setResizable(bool resizable);
    void setMoveBand(bool band);
    void setResizeBand(bool band);

    bool isMovable() const { return m_options.movable; }
    bool isResizable() const { return m_options.resizable; }

    // Option bits, shared with every attached window's state and read at each event.
    struct Options
    {
        bool movable = true;
        bool resizable = true;
        bool moveBand = false;
        bool resizeBand = false;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateBands();
    void forget(QObject *window);

    QHash<QWidget *, FramelessWidgetState *> m_states;
    Options m_options;
};
