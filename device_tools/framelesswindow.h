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
    // The same in two steps, for a popup that is made with its window as parent: the window
    // (deleted on close, a dialog, titled, application-modal when modal), then the content shown in it.
    static FramelessWindow *makePopup(const QString &title, QWidget *parent, bool modal = true);
    void showPopupContent(QWidget *content, const QSize &size);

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
