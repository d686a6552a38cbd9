// The firmware-upgrade page, constructed on its own: what "Browse..." accepts and refuses
// (through the file-chooser hook), the checks before "Upgrade Firmware" and the upload it starts
// on a ticked simulated camera.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/firmwarepackage.h"
#include "tests/device_tools/support/firmwarepackagesizes.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/system/formparamupgrade.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// An unreadable file gives an empty array, so the comparison before and after also holds for a
// cancelled dialog or a missing file. The hash serves just to notice a changed byte.
QByteArray Digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                          : QByteArray();
}

// Drives the page through its real buttons, so a test takes the same path as a user's click. The
// controls are looked up by object name.
struct Page
{
    Page() { page.show(); }
    template<class W> W *Widget(const char *name) { return PageWidget<W>(&page, name); }
    QLineEdit *Path() { return Widget<QLineEdit>("lineEdit_update_file"); }
    QLabel *Tip() { return Widget<QLabel>("label_tipMessage"); }
    void Browse() { Widget<QToolButton>("toolButton_firmwareUpgrade")->click(); }
    void Upgrade() { Widget<QPushButton>("pushButton_firmwareUpgrade")->click(); }
    FormParamUpgrade page;
};

} // namespace

class UpgradePageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    QTemporaryDir m_files;

    // Ends the program on failure because it returns a path: QVERIFY leaves with a plain return
    // and fits void functions only.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }
    // Runs after each test and each row. The hooks below capture local variables by reference, so
    // one left in place would point at variables that are gone.
    void cleanup() { FileChooser::SetHook(nullptr); }

    // What "Browse..." does with the chosen file; the path field changes only on acceptance and
    // no file is ever changed.
    void browse_data()
    {
        QTest::addColumn<QString>("file"); // empty: the dialog was cancelled
        QTest::addColumn<QString>("message"); // empty: accepted
        QByteArray abux = FirmwarePackageBytes(48);
        // Changes just the fourth byte of a package that is long enough, so the refusal must come
        // from the file's marking and not from its length.
        abux[3] = 'X';
        QByteArray header = FirmwarePackageBytes(48);
        header[20] = 0; // a header the camera's own tools would rewrite
        QTest::newRow("cancelled") << QString() << "File opening failed!";
        QTest::newRow("missing") << m_files.filePath("missing.dev") << "File opening failed!";
        // 47 and 48 bytes lie on either side of the shortest accepted length. Write creates the
        // files while the table is being built, and m_files keeps them until the whole object
        // goes.
        QTest::newRow("47 bytes") << Write("short.dev", FirmwarePackageBytes(47)) << "Failed to parse file!";
        QTest::newRow("ABUX") << Write("abux.dev", abux) << "Not upgrade package file!";
        // The name does not end in .dev, yet the file is accepted: the page judges the content.
        QTest::newRow("48 bytes, any name") << Write("firmware.bin", header) << QString();
        QTest::newRow("large") << Write("large.dev", FirmwarePackageBytes(200000)) << QString();
    }

    void browse()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        MessageBoxRecorder boxes;
        QString startDir;
        // The hook takes the place of the dialog, and its result is the chosen path, empty for a
        // cancelled one. Inside it a wrong caption or filter is reported as a warning, because
        // QCOMPARE cannot be used in a function that returns a string.
        FileChooser::SetHook(
            [&](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
                startDir = dir;
                if (caption != "Velmora" || filter != "Update Files (*.dev);;All File (*.*)")
                    qWarning("unexpected dialog: %s / %s", qPrintable(caption), qPrintable(filter));
                return file;
            });
        const QByteArray before = Digest(file);
        Page p;
        // A path already in the field tells a refusal that keeps it from one that clears it.
        p.Path()->setText("earlier.dev");
        p.Browse();
        QCOMPARE(startDir, AppSettings::DocumentsPath());
        if (message.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(p.Path()->text(), file);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QString("Velmora"));
            QCOMPARE(boxes.last().text, message);
            QCOMPARE(boxes.last().type, 0);
            QCOMPARE(p.Path()->text(), QString("earlier.dev"));
        }
        QCOMPARE(Digest(file), before);
    }

    // The upload announces a package's size in 32 bits: from 4 GiB on "Browse..." refuses it.
    void browseSize_data() { AddPackageSizeRows(); }
    void browseSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, message);
        // The file is sparse because a size around 4 GiB, one byte more than the largest 32-bit
        // number 4294967295, would otherwise have to be written out in full.
        const QString path = m_files.filePath("sparse.dev");
        QVERIFY(WriteSparseFirmwarePackage(path, size));
        FileChooser::SetHook(
            [&](QWidget *, const QString &, const QString &, const QString &) { return path; });
        MessageBoxRecorder boxes;
        Page p;
        p.Path()->setText("earlier.dev");
        p.Browse();
        // Removed before the comparisons, since a failing QCOMPARE leaves the function at once and
        // the large file would stay behind. The outcome is checked last, so it does not hide the
        // real result.
        const bool removed = QFile::remove(path);
        QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(boxes.last().text, message);
        QCOMPARE(p.Path()->text(), message.isEmpty() ? path : QString("earlier.dev"));
        QVERIFY(removed);
    }

    // The ticked cameras are asked for before the package; an empty path is an error.
    void upgradeChecks()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        Page p;
        // Neither a camera is ticked nor a package chosen, so the message that appears shows which
        // check comes first.
        DeviceToolsApp::SetAllChecked(false);
        p.Upgrade();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(boxes.last().type, 0);

        // Now the empty path is the sole obstacle. The second box has type 2 where the first had
        // 0, and the tip stays empty because nothing was started.
        DeviceToolsApp::SetAllChecked(true);
        p.Upgrade();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().title, QString("ERROR"));
        QCOMPARE(boxes.last().text, QString("Please select the upgrade package!"));
        QCOMPARE(boxes.last().type, 2);
        QCOMPARE(p.Tip()->text(), QString());
        QCOMPARE(fleet.Camera(0).log().connections("upload").size(), 0);
    }

    // A chosen package goes to the ticked camera; the page tells only that the upload started.
    void upgradeStartsTheUpload()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        const QString package = m_files.filePath("package.dev");
        QVERIFY(WriteFirmwarePackage(package, 4096));
        const QByteArray before = Digest(package);
        FileChooser::SetHook(
            [&](QWidget *, const QString &, const QString &, const QString &) { return package; });
        Page p;
        p.Browse();
        p.Upgrade();
        // Checked straight after the click, before the upload is awaited: the text tells of the
        // start and not of the outcome.
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(0,170,255);}"));
        // The first frame must be awaited before the end of the upgrade. Otherwise AnyUpgrading
        // could still be false because the upload had not begun, and the test would go on too
        // early.
        QTRY_VERIFY_WITH_TIMEOUT(!fleet.Camera(0).log().frames("upload").isEmpty(), 10000);
        // Keeps the simulated camera and the package alive until the upload is over; both are
        // still needed while it runs.
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceToolsApp::AnyUpgrading(), 20000);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Digest(package), before);
        // The tip clears itself after a while, so its text has to be compared above, before the
        // long waits.
        QTRY_COMPARE_WITH_TIMEOUT(p.Tip()->text(), QString(), 3000);
    }
};

// The page and its controls need a QApplication, which QTEST_MAIN creates before it runs the
// slots.
QTEST_MAIN(UpgradePageTest)
#include "upgrade_page_test.moc"
