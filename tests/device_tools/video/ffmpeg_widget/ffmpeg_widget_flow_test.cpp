// The video widget's tool bar, full screen by double click, Escape and drops, without a camera:
// the addresses lie on loopback where nothing answers.
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"

#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The last number of the path is the stream. It is 2 here, so that the change to stream 1 in full
// screen shows up in the address.
const QString kUrl = QStringLiteral("rtsp://u:p@127.0.0.2:9/media/live/1/2");

// Drops delivered straight to the handler: outside a real drag the application hands none on.
class DropWidget : public FFmpegWidget
{
public:
    using FFmpegWidget::dropEvent;
};

} // namespace

// Each test makes its own widget and reads the outcome from its address, its flags and whether its
// thread runs. No test needs a picture from a camera; the only picture loaded is a still file
// written by the drop test.
class FFmpegWidgetFlowTest : public QObject
{
    Q_OBJECT
private slots:
    void doubleClickTable_data();
    void doubleClickTable();
    void escapeOutsideFullScreenChangesNothing();
    void dropsRestartOnTheirAddress();
    void dropAddressOfATree();
    void toolBarStyleAndGeometry();
};

// Each setup changes one thing in a widget that would otherwise go to full screen. Of the editing
// modes, only the rectangle leaves the double click free for it.
void FFmpegWidgetFlowTest::doubleClickTable_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("full");
    QTest::newRow("plain") << "" << true;
    QTest::newRow("frame delegate") << "delegate" << false;
    QTest::newRow("no address") << "empty" << false;
    QTest::newRow("full screen off") << "noFull" << false;
    QTest::newRow("polygon mode") << "polygon" << false;
    QTest::newRow("grid mode") << "grid" << false;
    QTest::newRow("line mode") << "line" << false;
    QTest::newRow("osd mode") << "osd" << false;
    QTest::newRow("rectangle mode") << "rect" << true;
}

// Runs one double click for each setup, and where full screen is entered a second one to come
// back.
void FFmpegWidgetFlowTest::doubleClickTable()
{
    QFETCH(QString, setup);
    QFETCH(bool, full);
    QWidget host;
    // Owned by the host, which deletes it at the end of the test as long as it is still its child.
    // In full screen the widget becomes a window of its own, and the way back makes it a child
    // again.
    auto *widget = new FFmpegWidget(&host);
    widget->setGeometry(0, 0, 320, 180);
    // All switches are set in each row, on or off by comparing the name, so the rows differ in
    // nothing but the one setting.
    widget->setUrl(setup == "empty" ? QString() : kUrl);
    widget->setLastStreamId(2);
    widget->setWindowDelegate(setup == "delegate");
    widget->setDBClickFullWndFlag(setup != "noFull");
    widget->setAreaPolygonEnable(setup == "polygon");
    widget->setMotionGridEnable(setup == "grid");
    widget->setAreaLineEnable(setup == "line");
    widget->setOsdItemsEnable(setup == "osd");
    widget->setAreaRectEnable(setup == "rect");
    host.resize(320, 180);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(widget->isFullScreenShown(), full);
    QCOMPARE(widget->isWindow(), full);
    // A refused double click must change nothing: the address is the one set above and no playing
    // has started.
    if (!full) {
        QCOMPARE(widget->getUrl(), setup == "empty" ? QString() : kUrl);
        QVERIFY(!widget->getThread()->isRunning());
        return;
    }
    // Full screen changes from stream 2 to stream 1 and starts again on the new address, hence the
    // loading text.
    QCOMPARE(RtspAddress(widget->getUrl()).getStream(), 1);
    QCOMPARE(widget->getBgText(), QString("Loading..."));
    // A second double click comes back on the remembered stream.
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!widget->isFullScreenShown());
    QVERIFY(!widget->isWindow());
    // The stream number 2 given to setLastStreamId turns the address back into the original one.
    QCOMPARE(widget->getUrl(), kUrl);
    widget->close();
}

// Escape may only act in full screen. Here it must neither change the address nor start the
// thread.
void FFmpegWidgetFlowTest::escapeOutsideFullScreenChangesNothing()
{
    FFmpegWidget widget;
    widget.setUrl(kUrl);
    widget.show();
    QTest::keyClick(&widget, Qt::Key_Escape);
    QVERIFY(!widget.isFullScreenShown());
    QCOMPARE(widget.getUrl(), kUrl);
    QVERIFY(!widget.getThread()->isRunning());
}

// A dropped file replaces the address, is reported once through fileDrag and is then opened. A
// green picture in a temporary folder stands for the file, so something can really be loaded.
void FFmpegWidgetFlowTest::dropsRestartOnTheirAddress()
{
    QTemporaryDir dir;
    const QString still = dir.filePath("still.png");
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(still));

    DropWidget widget;
    widget.setUrl(kUrl);
    QSignalSpy dragged(&widget, &FFmpegWidget::fileDrag);
    QMimeData urls;
    urls.setUrls({ QUrl::fromLocalFile(still) });
    // The event keeps only a pointer to the mime data, which therefore has to outlive the call of
    // the handler.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &urls, Qt::LeftButton, {});
    widget.dropEvent(&drop);
    QCOMPARE(widget.getUrl(), still);
    QCOMPARE(dragged.size(), 1);
    QCOMPARE(dragged.at(0).at(0).toString(), still);
    // The restart comes later from the event loop, so the check is repeated until the picture is
    // there or the time runs out.
    QTRY_VERIFY(!widget.getImage().isNull()); // the still picture, after the restart's delay

    // Plain text: nothing.
    QTest::qWait(1100); // the drag mark clears
    widget.setUrl(kUrl);
    QMimeData text;
    // The text looks like an address, but only its kind counts: without a URL or a tree item
    // behind it, the drop is ignored and no signal is sent.
    text.setText("rtsp://elsewhere");
    QDropEvent other(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    widget.dropEvent(&other);
    QCOMPARE(widget.getUrl(), kUrl);
    QCOMPARE(dragged.size(), 1);
}

// For items dragged from a tree the address comes from the current item's user data, not from the
// mime data, whose single byte only makes the format present. A top-level item gives an empty
// address even though it holds data, and so does a source that is null or not a tree.
void FFmpegWidgetFlowTest::dropAddressOfATree()
{
    QTreeWidget tree;
    auto *top = new QTreeWidgetItem(&tree, { "camera" });
    top->setData(0, Qt::UserRole, "top-level");
    auto *child = new QTreeWidgetItem(top, { "stream" });
    child->setData(0, Qt::UserRole, kUrl);
    QMimeData items;
    items.setData("application/x-qabstractitemmodeldatalist", QByteArray("x"));
    tree.setCurrentItem(child);
    QCOMPARE(FFmpegWidget::dropAddress(&items, &tree), kUrl);
    tree.setCurrentItem(top);
    QCOMPARE(FFmpegWidget::dropAddress(&items, &tree), QString());
    QCOMPARE(FFmpegWidget::dropAddress(&items, nullptr), QString());
    QLabel notATree;
    QCOMPARE(FFmpegWidget::dropAddress(&items, &notATree), QString());
}

void FFmpegWidgetFlowTest::toolBarStyleAndGeometry()
{
    FFmpegWidget widget;
    QCOMPARE(widget.getFlowPanel()->styleSheet(),
             QString("#flowPanel{background:rgba(0,0,0,150);border:none;}"
                     "QPushButton{border:none;padding:0px;background:rgba(0,0,0,0);}"
                     "QPushButton:pressed{color:#5ec7d9;}"));
    // findChildren returns the buttons in the order they were added to the panel, so this checks
    // their order as well as their names.
    const QStringList names { "btnFlowVideo", "btnFlowSnap", "btnFlowSound", "btnFlowAlarm", "btnFlowClose" };
    QStringList found;
    for (QPushButton *button : widget.getFlowPanel()->findChildren<QPushButton *>())
        found << button->objectName();
    QCOMPARE(found, names);
    widget.setBorderWidth(3);
    widget.resize(300, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The panel lies inside the border: it starts at (3, 3) and is 300 - 2 * 3 = 294 wide. Showing
    // the widget sets this geometry but leaves the panel hidden.
    QCOMPARE(widget.getFlowPanel()->geometry(), QRect(3, 3, 294, 20));
    QVERIFY(widget.getFlowPanel()->isHidden());
    // btnClicked is overloaded, so the version with the name has to be picked explicitly.
    QSignalSpy clicked(&widget, qOverload<const QString &>(&FFmpegWidget::btnClicked));
    // click() works on a button whose panel is hidden, so no hovering is needed. The signal
    // carries the button's object name.
    widget.getFlowPanel()->findChild<QPushButton *>("btnFlowSnap")->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QString("btnFlowSnap"));
}

QTEST_MAIN(FFmpegWidgetFlowTest)
#include "ffmpeg_widget_flow_test.moc"
