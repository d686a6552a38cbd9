// Popup editors of a page: at most one per kind, the page told when one closes.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/framelesswindow.h"
#include "device_tools/pages/pagepopups.h"
#include "device_tools/uihelper.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

class PagePopupsTest : public QObject
{
    Q_OBJECT

private slots:
    void onePerKindAndCallback()
    {
        QWidget page;
        page.show();
        // Held by pointer so that it can be destroyed before its popups further down.
        auto popups = std::make_unique<PagePopups>(&page);
        int made = 0;
        int closed = 0;
        // Counts its calls, which shows whether Open built an editor or turned the request down
        // first.
        auto make = [&] {
            ++made;
            return new QLabel(QStringLiteral("editor"));
        };
        const QRect screen = UiHelper::screenRect(true);

        QWidget *editor = popups->Open("schedule", make, "Schedule", PagePopups::ScreenShare(0.5, 0.25),
                                       [&] { ++closed; });
        QVERIFY(editor);
        QCOMPARE(popups->Editor("schedule"), editor);
        // Shares are fractions of the screen, width first: on 1920 x 1080, 0.5 and 0.25 give 960 x
        // 270.
        QCOMPARE(editor->size(), QSize(screen.width() / 2, screen.height() / 4));
        auto *window = qobject_cast<FramelessWindow *>(editor->window());
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), &page);
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->windowFlags() & Qt::Dialog);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->windowTitle(), QString("Schedule"));
        QCOMPARE(OpenPopups<QLabel>(), QList<QLabel *>({ static_cast<QLabel *>(editor) }));

        // The same kind again makes nothing; another kind opens beside it.
        QVERIFY(!popups->Open("schedule", make, "Schedule", PagePopups::ScreenShare(0.5, 0.5)));
        // The refused Open returned null without calling make, so no stray editor was left behind.
        QCOMPARE(made, 1);
        QWidget *area = popups->Open("area", make, "Area", PagePopups::ScreenShare(0.5, 0.5));
        QVERIFY(area);
        QCOMPARE(made, 2);

        window->close();
        // WA_DeleteOnClose deletes the window later, from the event loop, so this waits instead of
        // checking at once.
        QTRY_VERIFY(!popups->Editor("schedule"));
        QCOMPARE(closed, 1);
        // Closing frees the kind, so a new editor can be made for it.
        QVERIFY(popups->Open("schedule", make, "Schedule", PagePopups::ScreenShare(0.5, 0.5)));
        QCOMPARE(made, 3);

        // Popups deleted after the opener call nothing back.
        QPointer<QWidget> open = popups->Editor("area");
        // Destroying the opener doesn't take the open windows with it; the next line still reaches
        // this one through its editor. The QPointer turns null when the editor is deleted with its
        // window.
        popups.reset();
        delete open->window();
        QVERIFY(!open);
        QCOMPARE(closed, 1);
    }
};

QTEST_MAIN(PagePopupsTest)
#include "page_popups_test.moc"
