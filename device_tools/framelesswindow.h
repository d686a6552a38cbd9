#pragma once

#include <QWidget>

namespace Ui {
class FramelessWindow;
}

class FramelessHelper;
class TitleBar;

// Top-level window without the system frame: its own title bar above one content widget,
// moved and resized by mouse through a FramelessHelper.
class FramelessWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FramelessWindow(QWidget *parent = nullptr);
    ~FramelessWindow() override;

    // A popup around content: deleted on close, a dialog, content fixed at size, centred,
    // shown and put into dialog mode; application-modal when modal.
    static FramelessWindow *showPopup(QWidget *content, const QString &title, const QSize &size,
                                      QWidget *parent, bool modal = true);

    void setContentWidget(QWidget *content);
    void setDialogMode();
    void hideOptionButton();

    TitleBar *titleBar() const { return m_titleBar; }
    FramelessHelper *helper() const { return m_helper; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::FramelessWindow *ui;
    TitleBar *m_titleBar;
    FramelessHelper *m_helper;
};
