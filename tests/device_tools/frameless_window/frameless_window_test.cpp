/*
 * Tests FramelessWindow and its TitleBar from construction through content, dialog mode,
 * maximising and closing to the option menu and the skin editor. The title bar reaches the
 * application through callbacks set with the static TitleBar::setServices(), so they outlast a
 * single bar. FakeApp supplies callbacks that record what was asked of it; the menu tests install
 * them before building the bar, trigger an action and read the counters. They put back an empty
 * TitleBarServices at the end, because the callbacks hold the address of a local FakeApp. Window
 * state and deferred deletion can settle after the call that causes them, hence the QTRY macros
 * and flushDeletes().
 */
#include "device_tools/framelesshelper.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/titlebar.h"
#include "device_tools/uihelper.h"
#include "device_tools/widgets/appsizes.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// Stands in for the program's main window: the title bar closes content of this class name.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// Application side of the option menu, recorded.
struct FakeApp
{
    int language = TitleBar::English;
    bool upgrading = false;
    int saves = 0;
    QList<int> switched;
    int editorsMade = 0;
    int skinApplied = 0;

    // The lambdas capture this, so the FakeApp must stay alive for as long as the returned
    // services are installed. storeLanguage writes the field that languageCode reads, so a choice
    // made in the menu becomes the stored language.
    TitleBarServices services()
    {
        TitleBarServices s;
        s.languageCode = [this]() { return language; };
        s.storeLanguage = [this](int code) {
            language = code;
            ++saves;
        };
        s.anyUpgrading = [this]() { return upgrading; };
        s.switchLanguage = [this](int code) { switched << code; };
        s.createSkinEditor = [this]() {
            ++editorsMade;
            return new QWidget;
        };
        s.applyStoredSkin = [this]() { ++skinApplied; };
        return s;
    }
};

// Searches depth first: an action's own text is compared before its submenu is entered, and the
// first exact match wins. Tests therefore need not know how deeply an entry is nested. Gives
// nullptr if nothing matches.
QAction *findAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *inner = findAction(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

// Carries out pending deleteLater() calls without running the event loop, so timers and other
// posted events stay pending. oneSkinEditorAtATime() depends on that difference.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FramelessWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheShellWithItsNames()
    {
        FramelessWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("framelesswindow"));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("windowFrame")));
        QCOMPARE(window.size(), QSize(AppSizes::mainWidth, AppSizes::mainHeight));

        TitleBar *bar = window.findChild<TitleBar *>(QStringLiteral("titleBar"));
        QVERIFY(bar);
        QCOMPARE(bar->height(), 30);
        QCOMPARE(bar->titleLabel()->objectName(), QStringLiteral("whiteLabel"));
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Quorvex ") + UiHelper::appVersion());
        QVERIFY(!window.windowIcon().isNull());

        const struct
        {
            const char *name;
            ushort glyph;
        } buttons[] = { { "optionButton", 0xF0C9 },
                        { "minimizeButton", 0xF068 },
                        { "maximizeButton", 0xF096 },
                        { "restoreButton", 0xF2D2 },
                        { "closeButton", 0xF00D } };
        for (const auto &expected : buttons) {
            auto *button = bar->findChild<QPushButton *>(QString::fromLatin1(expected.name));
            QVERIFY2(button, expected.name);
            QCOMPARE(button->text(), QString(QChar(expected.glyph)));
            QCOMPARE(button->font().family(), QStringLiteral("FontAwesome"));
            QCOMPARE(button->font().pixelSize(), 14);
            QCOMPARE(button->size(), QSize(27, 22));
            QCOMPARE(button->focusPolicy(), Qt::TabFocus);
            // QFont::family() returns the requested name even if that font is not installed, so
            // the glyph itself has to be looked up as well.
            QVERIFY2(QFontMetrics(button->font()).inFont(QChar(expected.glyph)), expected.name);
        }

        // isVisible() is false for a child of an unshown window, so the button checks need the
        // window shown first.
        window.show();
        QVERIFY(bar->maximizeButton()->isVisible());
        QVERIFY(!bar->restoreButton()->isVisible());
    }

    void titleFollowsTheWindow()
    {
        FramelessWindow window;
        window.setWindowTitle(QStringLiteral("Add Device"));
        QCOMPARE(window.titleBar()->titleLabel()->text(), QStringLiteral("Add Device"));
    }

    void contentSizesTheWindow()
    {
        FramelessWindow window;
        auto *content = new QWidget;
        content->resize(300, 120);
        window.setContentWidget(content);
        QCOMPARE(content->parentWidget()->objectName(), QStringLiteral("windowFrame"));
        QCOMPARE(window.titleBar()->content(), content);
        // The window wraps the content: the 30-pixel title bar plus 2 gives 120 + 32 = 152, and
        // the width grows by 2.
        QCOMPARE(window.size(), QSize(302, 152));
    }

    void dialogModeKeepsOnlyClose()
    {
        FramelessWindow window;
        window.show();
        window.setDialogMode();
        TitleBar *bar = window.titleBar();
        QVERIFY(bar->isDialogMode());
        QVERIFY(!window.helper()->isResizable());
        QVERIFY(window.helper()->isMovable());
        // The second pass runs after a resize, which must not bring back the buttons that dialog
        // mode hid.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(!bar->optionButton()->isVisible());
            QVERIFY(!bar->minimizeButton()->isVisible());
            QVERIFY(!bar->maximizeButton()->isVisible());
            QVERIFY(!bar->restoreButton()->isVisible());
            QVERIFY(bar->closeButton()->isVisible());
            window.resize(640, 480);
        }

        // A double-click does not maximise a dialog.
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 15));
        QVERIFY(!window.isMaximized());
    }

    void doubleClickTogglesMaximise()
    {
        FramelessWindow window;
        window.show();
        TitleBar *bar = window.titleBar();
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 15));
        QTRY_VERIFY(window.isMaximized());
        QVERIFY(!bar->maximizeButton()->isVisible());
        QVERIFY(bar->restoreButton()->isVisible());

        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 15));
        QTRY_VERIFY(!window.isMaximized());
        QVERIFY(bar->maximizeButton()->isVisible());
        QVERIFY(!bar->restoreButton()->isVisible());
    }

    void buttonsFollowTheWindowState()
    {
        FramelessWindow window;
        window.show();
        TitleBar *bar = window.titleBar();
        bar->maximizeButton()->click();
        QTRY_VERIFY(window.isMaximized());
        bar->restoreButton()->click();
        QTRY_VERIFY(!window.isMaximized());
        // A state change from elsewhere also swaps the buttons.
        window.showMaximized();
        QTRY_VERIFY(bar->restoreButton()->isVisible());
        QVERIFY(!bar->maximizeButton()->isVisible());
        bar->minimizeButton()->click();
        QTRY_VERIFY(window.isMinimized());
    }

    void closeButtonClosesTheMainWindow()
    {
        FramelessWindow window;
        // Q_OBJECT makes the class name in its meta-object MainWindow instead of QWidget, which
        // sets it apart from the plain content used below. setContentWidget() reparents it into
        // the window, so it is allocated with new and not deleted here.
        auto *main = new MainWindow;
        window.setContentWidget(main);
        window.show();
        window.titleBar()->closeButton()->click();
        QVERIFY(!window.isVisible());
        QVERIFY(main->closes >= 1);

        // Other content is not closed.
        FramelessWindow popup;
        auto *content = new QWidget;
        popup.setContentWidget(content);
        popup.show();
        popup.titleBar()->closeButton()->click();
        QVERIFY(!popup.isVisible());
        // A child of a closed window is not visible, so isVisible() would prove nothing.
        // isHidden() tells whether the widget itself was hidden, as closing it would have done.
        QVERIFY(!content->isHidden());
    }

    void popupDeletesItselfOnClose()
    {
        // QPointer turns null when its object is destroyed, which is how the test sees that popup
        // and content are both gone. WA_DeleteOnClose takes the place of a delete here.
        QPointer<FramelessWindow> popup = new FramelessWindow;
        popup->setAttribute(Qt::WA_DeleteOnClose);
        // setWindowFlags() hides a window, so this comes before show().
        popup->setWindowFlags(popup->windowFlags() | Qt::Dialog);
        QPointer<QWidget> content = new QWidget;
        popup->setContentWidget(content);
        popup->show();
        popup->setDialogMode();
        popup->titleBar()->closeButton()->click();
        flushDeletes();
        QVERIFY(popup.isNull());
        QVERIFY(content.isNull());
    }

    void shownAgainAfterClose()
    {
        FramelessWindow window;
        window.show();
        window.close();
        window.show();
        QVERIFY(window.titleBar()->isVisible());
        // Detaching a FramelessHelper clears WA_Hover, so this would fail if closing the window
        // had detached its helper for good.
        QVERIFY(window.testAttribute(Qt::WA_Hover));
    }

    void optionMenuMarksTheStoredLanguage_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("englishChecked");
        QTest::addColumn<bool>("chineseChecked");
        QTest::newRow("English") << 31 << true << false;
        QTest::newRow("Chinese") << 25 << false << true;
        QTest::newRow("other code") << 7 << false << false;
    }

    void optionMenuMarksTheStoredLanguage()
    {
        QFETCH(int, stored);
        QFETCH(bool, englishChecked);
        QFETCH(bool, chineseChecked);
        FakeApp app;
        app.language = stored;
        TitleBar::setServices(app.services());
        TitleBar bar;
        // The caller owns the menu. Declared after bar, it is destroyed first, so a parent link to
        // bar could not delete it twice.
        QScopedPointer<QMenu> menu(bar.createOptionMenu());
        QAction *english = findAction(menu.data(), QStringLiteral("English"));
        QAction *chinese = findAction(menu.data(), QStringLiteral("Chinese"));
        QVERIFY(english && chinese);
        QCOMPARE(english->data().toInt(), 31);
        QCOMPARE(chinese->data().toInt(), 25);
        QCOMPARE(english->isChecked(), englishChecked);
        QCOMPARE(english->isCheckable(), englishChecked);
        QCOMPARE(chinese->isChecked(), chineseChecked);
        QVERIFY(findAction(menu.data(), QStringLiteral("Skin")));
        TitleBar::setServices(TitleBarServices());
    }

    void languageChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("upgrading");
        QTest::addColumn<QString>("choice");
        // 0 means that no switch is expected; the test turns it into an empty list.
        QTest::addColumn<int>("switchedTo");
        QTest::addColumn<int>("warnings");
        QTest::newRow("same language only saves") << 31 << false << "English" << 0 << 0;
        QTest::newRow("other language switches") << 31 << false << "Chinese" << 25 << 0;
        // The upgrade blocks only the switch: the choice of 31 is still stored and saves still
        // reaches 1. In the row below, 25 is chosen while 25 is stored, and the upgrade brings no
        // warning because there is nothing to switch.
        QTest::newRow("during an upgrade: warn, keep") << 25 << true << "English" << 0 << 1;
        QTest::newRow("same language during an upgrade") << 25 << true << "Chinese" << 0 << 0;
    }

    void languageChoice()
    {
        QFETCH(int, stored);
        QFETCH(bool, upgrading);
        QFETCH(QString, choice);
        QFETCH(int, switchedTo);
        QFETCH(int, warnings);
        FakeApp app;
        app.language = stored;
        app.upgrading = upgrading;
        TitleBar::setServices(app.services());
        MessageBoxRecorder boxes;
        TitleBar bar;
        QScopedPointer<QMenu> menu(bar.createOptionMenu());
        // Triggers the entry without opening the menu. The recorder already exists by then, so a
        // warning raised by the choice is counted.
        findAction(menu.data(), choice)->trigger();

        const int chosen = choice == QLatin1String("English") ? 31 : 25;
        QCOMPARE(app.saves, 1);
        QCOMPARE(app.language, chosen);
        QCOMPARE(app.switched, switchedTo ? QList<int> { switchedTo } : QList<int> {});
        QCOMPARE(boxes.count(), warnings);
        if (warnings) {
            QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
            QCOMPARE(boxes.last().text,
                     QStringLiteral(
                         "The device is upgrading. The changes will take effect after the next restart!"));
            QCOMPARE(boxes.last().type, 1);
        }
        TitleBar::setServices(TitleBarServices());
    }

    // The skin entry shares the menu with the languages, so its trigger must not be taken for a
    // language code: nothing is saved and one editor is made.
    void skinActionIsNotALanguage()
    {
        FakeApp app;
        TitleBar::setServices(app.services());
        TitleBar bar;
        QScopedPointer<QMenu> menu(bar.createOptionMenu());
        findAction(menu.data(), QStringLiteral("Skin"))->trigger();
        QCOMPARE(app.saves, 0);
        QCOMPARE(app.editorsMade, 1);
        TitleBar::setServices(TitleBarServices());
        flushDeletes();
    }

    void oneSkinEditorAtATime()
    {
        FakeApp app;
        TitleBar::setServices(app.services());
        FramelessWindow window;
        TitleBar *bar = window.titleBar();
        bar->changeSkin();
        bar->changeSkin();
        QCOMPARE(app.editorsMade, 1);

        auto *editorWindow = window.findChild<FramelessWindow *>();
        QVERIFY(editorWindow);
        QCOMPARE(editorWindow->windowTitle(), QStringLiteral("Skin"));
        QVERIFY(editorWindow->titleBar()->isDialogMode());
        // FakeApp returns a QWidget with no size set, so 700 by 500 must have been given to it by
        // the code that opened the editor.
        QCOMPARE(editorWindow->titleBar()->content()->size(), QSize(700, 500));
        QCOMPARE(app.skinApplied, 0);

        QPointer<FramelessWindow> host(editorWindow);
        editorWindow->titleBar()->closeButton()->click();
        flushDeletes();
        // The stored skin comes back once the window is gone, not while it is being destroyed.
        QVERIFY(host.isNull());
        // flushDeletes() ran only the deletion, so the count is still 0; QTRY_COMPARE then runs
        // the event loop, where the skin is applied.
        QCOMPARE(app.skinApplied, 0);
        QTRY_COMPARE(app.skinApplied, 1);
        bar->changeSkin();
        QCOMPARE(app.editorsMade, 2);
        TitleBar::setServices(TitleBarServices());
    }
};

QTEST_MAIN(FramelessWindowTest)
#include "frameless_window_test.moc"
