/*
 * Draws and runs a window's own title bar: icon, title and window buttons. The buttons share one
 * slot, which tells them apart by sender and acts on the enclosing window, while events of the
 * objects this bar is installed on as a filter bring title, icon and maximized state back into it.
 * The option menu leads to the language and skin changes, which go through a set of functions
 * shared by all bars; one that was not supplied is skipped, so setServices should run before the
 * menu is used.
 */
#include "device_tools/titlebar.h"

#include "device_tools/framelesswindow.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/widgets/iconhelper.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

TitleBarServices &services()
{
    // Built at first use and empty until setServices, so callers test each function before calling
    // it.
    static TitleBarServices value;
    return value;
}

const int kGlyphPixelSize = 14;

} // namespace

TitleBar::TitleBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(30);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(20, 20);
    m_iconLabel->setScaledContents(true);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("whiteLabel"));
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The window buttons draw glyphs of the FontAwesome font.
    IconHelper::setFontIndex(1);
    IconHelper::iconFor(0xF000);
    m_optionButton = makeButton("optionButton", 0xF0C9);
    m_minimizeButton = makeButton("minimizeButton", 0xF068);
    m_maximizeButton = makeButton("maximizeButton", 0xF096);
    m_restoreButton = makeButton("restoreButton", 0xF2D2);
    m_closeButton = makeButton("closeButton", 0xF00D);
    // Maximize and restore share one place in the row; syncMaxRestore later shows the one that
    // fits the window's state.
    m_restoreButton->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(m_iconLabel);
    layout->addSpacing(5);
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_optionButton, 0);
    layout->addWidget(m_minimizeButton, 0);
    layout->addWidget(m_maximizeButton, 0);
    layout->addWidget(m_restoreButton, 0);
    layout->addWidget(m_closeButton, 0);
}

TitleBar::~TitleBar()
{
    // An editor that outlives this bar must not call back into it.
    if (m_skinEditor)
        disconnect(m_skinEditor, nullptr, this, nullptr);
}

void TitleBar::setServices(const TitleBarServices &value)
{
    services() = value;
}

// The object name lets a style sheet address the button. Tab focus alone means that a click does
// not take the keyboard focus from the widget being edited.
QPushButton *TitleBar::makeButton(const char *objectName, int character)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedSize(27, 22);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFlat(false);
    IconHelper::setButtonIcon(button, character, kGlyphPixelSize);
    connect(button, &QPushButton::clicked, this, &TitleBar::onClicked);
    return button;
}

void TitleBar::setContent(QWidget *content)
{
    m_content = content;
}

void TitleBar::setDialogMode()
{
    m_minimizeButton->hide();
    m_maximizeButton->hide();
    m_restoreButton->hide();
    m_optionButton->hide();
    // Without this flag the next resize would let syncMaxRestore show one of the two hidden
    // buttons again, and a double click would still maximize the window.
    m_dialogMode = true;
}

bool TitleBar::hasWindow() const
{
    return window()->isWindow();
}

void TitleBar::syncMaxRestore()
{
    if (!hasWindow() || m_dialogMode)
        return;
    const bool maximized = window()->isMaximized();
    m_maximizeButton->setVisible(!maximized);
    m_restoreButton->setVisible(maximized);
}

// Returning true ends the event here, so the watched object does not handle it itself. Title and
// icon are read from the watched widget; for a watched object that is no widget these two events
// only refresh the maximize and restore buttons.
bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        if (watched->isWidgetType()) {
            m_titleLabel->setText(static_cast<QWidget *>(watched)->windowTitle());
            return true;
        }
        syncMaxRestore();
        return true;
    case QEvent::WindowIconChange:
        if (watched->isWidgetType()) {
            const QIcon icon = static_cast<QWidget *>(watched)->windowIcon();
            m_iconLabel->setPixmap(icon.pixmap(m_iconLabel->size()));
            return true;
        }
        syncMaxRestore();
        return true;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        syncMaxRestore();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TitleBar::onClicked()
{
    if (!hasWindow())
        return;
    QWidget *win = window();
    // sender() is set only while a signal is being delivered, so calling this slot directly would
    // match no button.
    QObject *button = sender();
    if (button == m_optionButton) {
        showOptionMenu(m_optionButton);
    } else if (button == m_minimizeButton) {
        win->showMinimized();
    } else if (button == m_maximizeButton) {
        // The buttons are swapped by hand here; a later resize or state event through eventFilter
        // sets them again from the window's real state.
        m_maximizeButton->hide();
        m_restoreButton->show();
        win->showMaximized();
    } else if (button == m_restoreButton) {
        m_maximizeButton->show();
        m_restoreButton->hide();
        win->showNormal();
    } else if (button == m_closeButton) {
        win->hide();
        // The content is closed before the window around it, and only if it is the main window;
        // other content just goes with its window.
        closeMainContent();
        win->close();
    }
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *)
{
    if (!hasWindow() || m_dialogMode)
        return;
    // The button's own signal is emitted rather than onClicked called, so that sender() there
    // yields the button. This works for the hidden one too.
    if (window()->isMaximized())
        emit m_restoreButton->clicked(false);
    else
        emit m_maximizeButton->clicked(false);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass gets no style sheet background or border unless it draws PE_Widget
    // itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void TitleBar::closeEvent(QCloseEvent *event)
{
    hide();
    closeMainContent();
    QWidget::closeEvent(event);
}

void TitleBar::closeMainContent()
{
    // Closing the main window ends the program.
    if (m_content && m_content->inherits("MainWindow"))
        m_content->close();
}

QMenu *TitleBar::createOptionMenu()
{
    // The menu has no parent, so the caller must delete it; the submenu and the actions go with
    // it.
    auto *menu = new QMenu;
    QMenu *languageMenu = menu->addMenu(tr("Language"));
    QAction *english = languageMenu->addAction(tr("English"));
    english->setData(int(English));
    QAction *chinese = languageMenu->addAction(tr("Chinese"));
    chinese->setData(int(Chinese));
    // Only the current language becomes checkable and shows a mark; a code that matches neither
    // leaves both plain.
    if (services().languageCode) {
        const int code = services().languageCode();
        for (QAction *action : { english, chinese }) {
            if (action->data().toInt() == code) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }

    auto *skin = new QAction(tr("Skin"), menu);
    menu->addAction(skin);
    connect(skin, &QAction::triggered, this, &TitleBar::changeSkin);
    // The top menu's triggered signal also reports actions of its submenu, so one connection
    // serves both languages. The skin action arrives there as well, without data of its own.
    connect(menu, &QMenu::triggered, this, &TitleBar::changeLanguage);
    menu->setWindowFlags(Qt::Popup | Qt::NoDropShadowWindowHint);
    return menu;
}

void TitleBar::showOptionMenu(QWidget *button)
{
    QMenu *menu = createOptionMenu();
    menu->exec(button->mapToGlobal(QPoint(0, button->height())));
    // exec() returns once the menu is closed; deletion then waits for the event loop.
    menu->deleteLater();
}

void TitleBar::changeLanguage(QAction *action)
{
    const int code = action->data().toInt();
    if (code != English && code != Chinese)
        return;
    const TitleBarServices &app = services();
    // Read before the new code is stored, since afterwards the old one could be lost. Without the
    // function, -1 stands for an unknown language.
    const int previous = app.languageCode ? app.languageCode() : -1;
    if (app.storeLanguage)
        app.storeLanguage(code);
    // Choosing the current language again stores it but switches nothing. During an upgrade a new
    // choice is stored too, and only the switch is left out.
    if (code == previous)
        return;
    if (app.anyUpgrading && app.anyUpgrading()) {
        ShowMessageBox(tr("Warning"),
                       tr("The device is upgrading. The changes will take effect after the next restart!"), 1,
                       this);
        return;
    }
    if (app.switchLanguage)
        app.switchLanguage(code);
}

void TitleBar::changeSkin()
{
    // One editor at a time: while one is open, choosing the menu entry again does nothing.
    if (m_skinEditor || !services().createSkinEditor)
        return;
    QWidget *editor = services().createSkinEditor();
    if (!editor)
        return;
    m_skinEditor = editor;
    // Queued: the editor and its window are gone before the application is restyled. Restyled
    // from inside their destruction, Qt's style sheet cache would take in the half-destroyed
    // window and reach it again, freed, at the next restyle.
    connect(
        editor, &QObject::destroyed, this,
        []() {
            if (services().applyStoredSkin)
                services().applyStoredSkin();
        },
        Qt::QueuedConnection);

    FramelessWindow::showPopup(editor, tr("Skin"), QSize(700, 500), this, false);
}
