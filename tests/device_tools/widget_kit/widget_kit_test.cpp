/*
 * Tests the small helpers behind the windows: the main size by screen width, dragging by the
 * canMove property, base64 for text and pictures, QR codes and icons. A function ending in _data
 * fills a table, and Qt Test runs the function of the same name once for each row. The sizes in
 * AppSizes and the AppInit object are shared by the whole process, so the tests that use them set
 * them up first.
 */
#include "device_tools/widgets/appinit.h"
#include "device_tools/widgets/appsizes.h"
#include "device_tools/widgets/base64convert.h"
#include "device_tools/widgets/deviceicons.h"
#include "device_tools/widgets/qrcodeimage.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <qrencode.h>

#include "tests/device_tools/support/sendmouse.h"

class WidgetKitTest : public QObject
{
    Q_OBJECT

private slots:
    // 1440 is the first width that gets the taller window: 1439 keeps 750, 1440 gives 800.
    void mainSizeFollowsScreenWidth_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1439") << 1439 << QSize(1200, 750);
        QTest::newRow("1440") << 1440 << QSize(1200, 800);
        QTest::newRow("2560") << 2560 << QSize(1200, 800);
        QTest::newRow("1024") << 1024 << QSize(1200, 750);
    }

    void mainSizeFollowsScreenWidth()
    {
        QFETCH(int, screenWidth);
        QFETCH(QSize, size);
        // These outlast a row, so without the reset the row 1024 would start from the 800 left by
        // 2560.
        AppSizes::mainWidth = 1200;
        AppSizes::mainHeight = 750;
        AppSizes::adjustForWidth(screenWidth);
        QCOMPARE(QSize(AppSizes::mainWidth, AppSizes::mainHeight), size);
    }

    void dragFollowsCanMove_data()
    {
        QTest::addColumn<QVariant>("canMove");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("no property") << QVariant() << int(Qt::LeftButton) << QPoint(200, 200);
        QTest::newRow("property false") << QVariant(false) << int(Qt::LeftButton) << QPoint(200, 200);
        // The pointer goes from (210, 210) to (240, 260), so the window shifts by (30, 50) from
        // (200, 200).
        QTest::newRow("property true") << QVariant(true) << int(Qt::LeftButton) << QPoint(230, 250);
        QTest::newRow("right button does not drag")
            << QVariant(true) << int(Qt::RightButton) << QPoint(200, 200);
    }

    void dragFollowsCanMove()
    {
        QFETCH(QVariant, canMove);
        QFETCH(int, button);
        QFETCH(QPoint, expected);
        AppInit::instance()->start();
        QCOMPARE(AppInit::instance(), AppInit::instance());

        QWidget widget;
        // Without a frame, pos() and the geometry's corner are the same point.
        widget.setWindowFlags(Qt::FramelessWindowHint);
        widget.setGeometry(200, 200, 100, 80);
        if (canMove.isValid())
            widget.setProperty("canMove", canMove);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        const auto pressed = Qt::MouseButton(button);
        // The last two arguments are the button that changed and those held afterwards, so a move
        // names no changed button.
        sendMouse(&widget, QEvent::MouseButtonPress, QPoint(210, 210), pressed, pressed);
        sendMouse(&widget, QEvent::MouseMove, QPoint(240, 260), Qt::NoButton, pressed);
        QCOMPARE(widget.pos(), expected);
        sendMouse(&widget, QEvent::MouseButtonRelease, QPoint(240, 260), pressed, Qt::NoButton);

        // After the release further moves leave it where it is.
        const QPoint before = widget.pos();
        sendMouse(&widget, QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::NoButton);
        QCOMPARE(widget.pos(), before);
    }

    void releaseOfAnyButtonEndsADrag()
    {
        AppInit::instance()->start();
        QWidget widget;
        widget.setWindowFlags(Qt::FramelessWindowHint);
        widget.setGeometry(200, 200, 100, 80);
        widget.setProperty("canMove", true);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        sendMouse(&widget, QEvent::MouseButtonPress, QPoint(210, 210), Qt::LeftButton, Qt::LeftButton);
        sendMouse(&widget, QEvent::MouseButtonRelease, QPoint(210, 210), Qt::RightButton, Qt::LeftButton);
        // With the left button still held, a drag that had survived would put the window at (250,
        // 250).
        sendMouse(&widget, QEvent::MouseMove, QPoint(260, 260), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(widget.pos(), QPoint(200, 200));
    }

    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("admin:12345");
        QTest::newRow("chinese") << QStringLiteral("设备升级中");
        QTest::newRow("padding two") << QStringLiteral("ab");
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x93\xB7 cam");
    }

    void textRoundTrip()
    {
        QFETCH(QString, text);
        QCOMPARE(base64ToText(textToBase64(text)), text);
    }

    void textConversions()
    {
        QCOMPARE(textToBase64(QStringLiteral("ab")), QStringLiteral("YWI="));
        // Decoding stops at the first zero byte.
        QCOMPARE(base64ToText(QStringLiteral("YWIAY2Q=")), QStringLiteral("ab"));
        QCOMPARE(base64ToText(QStringLiteral("!!!")), QString());
    }

    // A camera's cloud id: the standard alphabet, other characters skipped, the text ended by
    // the first zero byte.
    void cloudIdDecoding_data()
    {
        QTest::addColumn<QString>("base64");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard") << "VlNNLTAwMDEyMw=="
                                  << "VSM-000123";
        // Without the blanks, the line break, the tab and the star this is the string of the row
        // above.
        QTest::newRow("blanks and foreign characters") << " VlNN LTAw\nMDEy*Mw==\t"
                                                       << "VSM-000123";
        QTest::newRow("zero byte ends it") << "YWJjAGRlZg=="
                                           << "abc";
        // Six bytes, E4 B8 AD and E6 96 87, make two characters.
        QTest::newRow("UTF-8") << "5Lit5paH" << QString::fromUtf8("\u4e2d\u6587");
        QTest::newRow("empty") << ""
                               << "";
    }
    void cloudIdDecoding()
    {
        QFETCH(QString, base64);
        QFETCH(QString, text);
        QCOMPARE(base64ToText(base64), text);
    }

    // The QR code fills the picture edge to edge: each module's centre has the module's colour;
    // the picture decodes back to the text.
    void qrCodeMatchesItsMatrix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modules");
        // A symbol of version v has 17 + 4 * v modules a side: 25 for version 2, 33 for version 4.
        QTest::newRow("abc, version 2") << "abc" << 25;
        QTest::newRow("41 bytes, version 4") << "VSM-000123-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123" << 33;
    }
    void qrCodeMatchesItsMatrix()
    {
        QFETCH(QString, text);
        QFETCH(int, modules);
        const QSize size(200, 200);
        const QImage image = qrCodeImage(text, size);
        QCOMPARE(image.size(), size);
        // Version 2 is a lower limit that libqrencode raises for longer text; abc alone would fit
        // version 1. The last 1 keeps lower case letters apart from capitals.
        QRcode *code = QRcode_encodeString(text.toUtf8().constData(), 2, QR_ECLEVEL_H, QR_MODE_8, 1);
        QVERIFY(code);
        // The loops below index data by modules, so the widths must agree first.
        QCOMPARE(code->width, modules);
        const double side = 200.0 / modules;
        int wrong = 0;
        for (int r = 0; r < modules; ++r) {
            for (int c = 0; c < modules; ++c) {
                // Only the lowest bit is the colour; the others tell what kind of module it is.
                const bool dark = code->data[r * modules + c] & 1;
                // With 25 modules a side is 8 pixels and the first centre is pixel 4, well away
                // from rounding at the edges.
                const QRgb centre = image.pixel(int((c + 0.5) * side), int((r + 0.5) * side));
                if (centre != (dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255)))
                    ++wrong;
            }
        }
        // Freed before the comparison, which returns from the test when it fails.
        QRcode_free(code);
        QCOMPARE(wrong, 0);

        const QString zbar = QStandardPaths::findExecutable("zbarimg");
        if (zbar.isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        // The scanner needs a light margin, as the page gives the label.
        QImage framed(size + QSize(80, 80), QImage::Format_RGB32);
        framed.fill(Qt::white);
        // The temporary painter ends with this statement, so the picture is complete before it is
        // saved.
        QPainter(&framed).drawImage(40, 40, image);
        QTemporaryDir dir;
        const QString file = dir.filePath("code.png");
        QVERIFY(framed.save(file));
        QProcess scan;
        // The order counts: all code types are switched off, then QR alone is switched on. --raw
        // leaves out the type's name before the text.
        scan.start(zbar, { "--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", file });
        QVERIFY(scan.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(scan.readAllStandardOutput()).trimmed(), text);
    }

    void qrCodeOfNothing()
    {
        QVERIFY(qrCodeImage(QString(), QSize(200, 200)).isNull());
        QVERIFY(qrCodeImage(QString(3000, 'x'), QSize(200, 200)).isNull()); // beyond version 40
    }

    void imageRoundTrip()
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QByteArray base64 = imageToBase64(image);
        QVERIFY(QByteArray::fromBase64(base64).startsWith("\xFF\xD8")); // JPEG
        QCOMPARE(imageToBase64Text(image), QString::fromLatin1(base64));

        for (const QImage &back : { base64ToImage(base64), base64TextToImage(QString::fromLatin1(base64)) }) {
            QCOMPARE(back.size(), image.size());
            // JPEG loses detail, so the colour may be off by up to 11 in red and green.
            const QColor centre = back.pixelColor(16, 12);
            QVERIFY(qAbs(centre.red() - 200) < 12 && qAbs(centre.green() - 40) < 12);
        }
        // Valid base64 of the words "not a picture", so it is the image decoding that fails.
        QVERIFY(base64ToImage(QByteArray("bm90IGEgcGljdHVyZQ==")).isNull());
        QVERIFY(base64TextToImage(QString()).isNull());
    }

    void deviceIconsLoad()
    {
        // Online and offline must look different at list size.
        const QImage online = DeviceIcons::netState(1).pixmap(16, 16).toImage();
        const QImage offline = DeviceIcons::netState(0).pixmap(16, 16).toImage();
        QVERIFY(!online.isNull() && !offline.isNull());
        QVERIFY(online != offline);
        // State 7 looks like state 1, so a nonzero value other than 1 does not fall back to
        // offline.
        QCOMPARE(DeviceIcons::netState(7).pixmap(16, 16).toImage(), online);
        QVERIFY(!DeviceIcons::group().pixmap(16, 16).isNull());
    }
};

// QTEST_MAIN makes the QApplication that widgets and pixmaps need. The moc file comes last because
// the class is declared in this source file.
QTEST_MAIN(WidgetKitTest)
#include "widget_kit_test.moc"
