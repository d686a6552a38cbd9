#pragma once

#include <QSlider>

// A slider whose value jumps to where the left button is pressed, announced by clicked(); the
// press then goes on as an ordinary one, so the handle can be dragged at once.
class Slider : public QSlider
{
    Q_OBJECT
public:
    explicit Slider(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
