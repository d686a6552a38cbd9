#pragma once

#include <QObject>

// Application-wide event filter that lets the user drag any widget whose dynamic property
// "canMove" is true with the left mouse button.
class AppInit : public QObject
{
    Q_OBJECT
public:
    static AppInit *instance();

public slots:
    void start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AppInit(QObject *parent = nullptr);
};
