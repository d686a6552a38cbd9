/*
 * Builds a frameless top-level window from a title bar, a content layout and a FramelessHelper
 * that handles the mouse. Closing detaches the helper and closes the title bar, and showing
 * attaches and shows them again, so one window can go through several rounds. Popups are the same
 * window with dialog flags, made first and then filled, shown and switched to a fixed size.
 */
#include "device_tools/framelesswindow.h"
#include "ui_framelesswindow.h"

#include "device_tools/framelesshelper.h"
#include "device_tools/titlebar.h"
#include "device_tools/uihelper.h"
#include "device_tools/widgets/appsizes.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

FramelessWindow::FramelessWindow(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FramelessWindow)
{
    ui->setupUi(this);
    // Set before the helper attaches, so the flags it saves already include the frameless hint.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("framelesswindow"));

    m_titleBar = new TitleBar(this);
    // Qt runs the filter installed last first, so the helper attached below sees the window's
    // events before the title bar does.
    installEventFilter(m_titleBar);

    resize(AppSizes::mainWidth, AppSizes::mainHeight);
    setWindowTitle(QStringLiteral("Quorvex ") + UiHelper::appVersion());
    // The icon is a resource of this static library.
    static const bool resourcesReady = []() {
        Q_INIT_RESOURCE(tavelin);
        return true;
    }();
    Q_UNUSED(resourcesReady);
    setWindowIcon(QIcon(QStringLiteral(":/tavelin/tavelin.ico")));

    // Index 0 keeps the title bar on top; setContentWidget() appends below it.
    ui->contentLayout->insertWidget(0, m_titleBar);

    m_helper = new FramelessHelper(this);
    m_helper->attach(this);
}

FramelessWindow::~FramelessWindow()
{
    // Frees only the struct of pointers; the widgets are children of this window and go with it.
    delete ui;
}

FramelessWindow *FramelessWindow::showPopup(QWidget *content, const QString &title, const QSize &size,
                                            QWidget *parent, bool modal)
{
    FramelessWindow *window = makePopup(title, parent, modal);
    window->showPopupContent(content, size);
    return window;
}

FramelessWindow *FramelessWindow::makePopup(const QString &title, QWidget *parent, bool modal)
{
    auto *window = new FramelessWindow(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        window->setWindowModality(Qt::ApplicationModal);
    // Qt::Dialog makes it a window of its own despite its parent. It is added after the helper
    // saved the flags, but WA_DeleteOnClose keeps restore() from taking it away on close.
    window->setWindowFlags(window->windowFlags() | Qt::Dialog);
    window->setWindowTitle(title);
    return window;
}

void FramelessWindow::showPopupContent(QWidget *content, const QSize &size)
{
    setContentWidget(content);
    content->setFixedSize(size);
    resize(size);
    UiHelper::centerWidget(this);
    show();
    setDialogMode();
}

void FramelessWindow::setContentWidget(QWidget *content)
{
    ui->contentLayout->setContentsMargins(0, 0, 0, 0);
    ui->contentLayout->addWidget(content);
    m_titleBar->setContent(content);
    // Content of 400 by 300 under a title bar 30 high gives a window of 402 by 332.
    resize(content->width() + 2, content->height() + m_titleBar->height() + 2);
}

void FramelessWindow::setDialogMode()
{
    m_titleBar->setDialogMode();
    m_helper->setResizable(false);
}

void FramelessWindow::hideOptionButton()
{
    m_titleBar->optionButton()->hide();
}

// A plain QWidget subclass does not draw a style sheet's background or border by itself, so the
// style is asked to do it here.
void FramelessWindow::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// Detaching comes before Qt deletes a window that has WA_DeleteOnClose. A second close is
// harmless, since detach() ignores a window that is not attached.
void FramelessWindow::closeEvent(QCloseEvent *event)
{
    m_helper->detach(this);
    m_titleBar->close();
    event->accept();
}

void FramelessWindow::showEvent(QShowEvent *event)
{
    // A window shown again after a close gets its title bar and mouse handling back.
    m_helper->attach(this);
    m_titleBar->show();
    QWidget::showEvent(event);
}
