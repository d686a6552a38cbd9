// The Search tab's firmware package: drag and drop, "Browse..." with its header check, and the
// checks of "Upgrade Firmware" before any upload starts.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
#include "tests/device_tools/support/firmwarepackage.h"
#include "tests/device_tools/support/firmwarepackagesizes.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tests/device_tools/support/settingsfolder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <memory>

// The tab's drag and drop handlers, called as the window system would call them.
class DropTab : public FormTabSearch
{
public:
    using FormTabSearch::dragEnterEvent;
    using FormTabSearch::dropEvent;
};

// Each test starts with a known package path and watches three places: the path field, the
// settings file and the message boxes. The file dialog is replaced through the FileChooser hook,
// while drag and drop events are built by hand and passed straight to the handlers that DropTab
// makes public.
class SearchFirmwareTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SettingsFolder> m_public;
    std::unique_ptr<DropTab> m_tab;

    QLineEdit *pathField() const { return m_tab->findChild<QLineEdit *>("lineEdit_update_file"); }
    // Opens the settings file anew on each call, so it sees what was stored and not what the tab
    // holds in memory. A missing key gives an empty string, which browse() expects after a refused
    // or cancelled choice.
    static QString stored()
    {
        return QSettings(AppSettings::ConfigFile, QSettings::IniFormat)
            .value("UpgradeFilePath/UpgradeFilePath")
            .toString();
    }
    // Returns an empty path if the file cannot be opened or written in full; the caller has to
    // check it, since an empty path also stands for a cancelled dialog.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_public->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // A file that cannot be read gives empty bytes, which differ from the non-empty contents
    // browse() compares with, so the failure does not go unnoticed.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static std::unique_ptr<QMimeData> urls(const QStringList &files)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> list;
        for (const QString &file : files)
            list << QUrl::fromLocalFile(file);
        // An empty list sets no URLs at all, so the data has no URL format rather than an empty
        // one.
        if (!files.isEmpty())
            data->setUrls(list);
        return data;
    }
    // Ticks row 0 without a search, so it must be the first camera added to a new tab. The MAC is
    // the one belonging to the record's last byte 0x55.
    void tickCamera()
    {
        const DeviceSearchRecord record = MakeRecord(0x55, "127.0.0.3");
        DeviceToolsApp::AddOrUpdateDevice(&record, 80);
        m_tab->AddOrUpdateDevice("00:1A:2B:3C:4D:55");
        m_tab->model()->item(0, FormTabSearch::ColIndex)->setCheckState(Qt::Checked);
    }

private slots:
    void initTestCase()
    {
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::Init();
    }
    void cleanupTestCase() { DeviceToolsApp::Shutdown(); }
    void init()
    {
        m_public = std::make_unique<SettingsFolder>();
        // Set before the tab is built, because the tab takes its initial path from here. It is
        // assigned in memory only, so stored() stays empty until a package is taken.
        AppSettings::UpgradeFilePath = "/firmware/before.dev";
        m_tab = std::make_unique<DropTab>();
    }
    void cleanup()
    {
        // The hooks capture locals of the test by reference, which are gone by now, so the hook is
        // removed before anything else.
        FileChooser::SetHook(nullptr);
        m_tab.reset();
        DeviceToolsApp::RemoveAllDevice();
    }

    void dragEnter_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("dev") << QStringList { "/pkg/a.dev" } << true;
        // The suffix has to be compared without regard to case.
        QTest::newRow("upper case") << QStringList { "/pkg/FIRMWARE.DEV" } << true;
        QTest::newRow("two files") << QStringList { "/pkg/a.dev", "/pkg/b.dev" } << false;
        QTest::newRow("bin") << QStringList { "/pkg/a.bin" } << false;
        QTest::newRow("no urls") << QStringList() << false;
    }
    void dragEnter()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, accepted);
        const auto data = urls(files);
        // Plain text that looks like a package name must not be enough without a URL.
        if (files.isEmpty())
            data->setText("a.dev");
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Starts from refused, so an accepted event can only be the handler's doing.
        event.setAccepted(false);
        m_tab->dragEnterEvent(&event);
        QCOMPARE(event.isAccepted(), accepted);
    }

    // A drop takes the path without reading the file, which need not exist.
    void dropTakesThePath()
    {
        MessageBoxRecorder boxes;
        const QString path = m_public->filePath("absent.dev");
        const auto data = urls({ path });
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        m_tab->dropEvent(&event);
        QCOMPARE(pathField()->text(), path);
        QCOMPARE(stored(), path);
        QCOMPARE(boxes.count(), 0);
    }

    void browse_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("taken");
        // The smallest header used here is 48 bytes beginning with "ABUF"; the valid row adds 100
        // bytes of content, which makes a file of 148 bytes.
        QByteArray valid(48, '\0');
        valid.replace(0, 4, "ABUF");
        QByteArray wrongMagic = valid;
        wrongMagic.replace(0, 4, "ABUX");
        // The magic is right and only the length is short, so the parse message must come from the
        // size. The next row has the full 48 bytes and one wrong letter, which leads to the other
        // message.
        QTest::newRow("ten bytes") << QByteArray("ABUF123456") << "Failed to parse file!" << false;
        QTest::newRow("wrong magic") << wrongMagic << "Not upgrade package file!" << false;
        QTest::newRow("cancelled") << QByteArray() << QString() << false;
        QTest::newRow("valid") << valid + QByteArray(100, 'x') << QString() << true;
    }
    void browse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(bool, taken);
        // Empty bytes write no file and leave the path empty, and the hook returns that as the
        // dialog does when cancelled.
        const QString path = bytes.isEmpty() ? QString() : writeFile("package.dev", bytes);
        QVERIFY(bytes.isEmpty() || !path.isEmpty());
        QStringList asked;
        FileChooser::SetHook(
            [&](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
                asked << caption << dir << filter;
                return path;
            });
        MessageBoxRecorder boxes;
        m_tab->findChild<QToolButton *>("toolButton_firmwareUpgrade")->click();
        // The dialog is offered the current path as its starting point. A second call of the hook
        // would add three more entries, so this also proves that it was asked just once.
        QCOMPARE(asked,
                 QStringList({ "Velmora", "/firmware/before.dev", "Update Files (*.dev);;All File (*.*)" }));
        if (message.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QString("Velmora"));
            QCOMPARE(boxes.last().text, message);
            QCOMPARE(boxes.last().type, 1);
        }
        QCOMPARE(pathField()->text(), taken ? path : QString("/firmware/before.dev"));
        QCOMPARE(stored(), taken ? path : QString());
        // Checking the header must leave the package's contents as they were.
        if (!path.isEmpty())
            QCOMPARE(readFile(path), bytes);
    }

    // The upload announces a package's size in 32 bits: from 4 GiB on "Browse..." refuses it.
    void browseSize_data() { AddPackageSizeRows(); }
    void browseSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, message);
        const QString path = m_public->filePath("sparse.dev");
        QVERIFY(WriteSparseFirmwarePackage(path, size));
        FileChooser::SetHook(
            [&](QWidget *, const QString &, const QString &, const QString &) { return path; });
        MessageBoxRecorder boxes;
        m_tab->findChild<QToolButton *>("toolButton_firmwareUpgrade")->click();
        // Removed before the checks, since a failing QCOMPARE returns at once and would leave the
        // large file behind. The result is kept and verified last.
        const bool removed = QFile::remove(path);
        QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(boxes.last().text, message);
        QCOMPARE(pathField()->text(), message.isEmpty() ? path : QString("/firmware/before.dev"));
        QVERIFY(removed);
    }

    // The checks before an upload, in their order: ticks, then the path, then the file.
    void upgradeChecks_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The path is empty here as well, yet the message is about the device: that shows the
        // ticks are checked before the path.
        QTest::newRow("nothing ticked") << false << QString() << "ERROR"
                                        << "Please check the device!";
        QTest::newRow("empty path") << true << QString() << "ERROR"
                                    << "Please select the upgrade package!";
        QTest::newRow("cannot open") << true << "/no/such/package.dev"
                                     << "Velmora"
                                     << "File opening failed!";
    }
    void upgradeChecks()
    {
        QFETCH(bool, tick);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, message);
        if (tick)
            tickCamera();
        // Writes the field directly and so goes round the header check of "Browse...". It also
        // replaces the path from init(), without which the empty path row would test nothing.
        pathField()->setText(path);
        MessageBoxRecorder boxes;
        m_tab->findChild<QPushButton *>("pushButton_firmwareUpgrade")->click();
        // A single box shows that the first failed check ends the upgrade and the later ones add
        // no message.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().text, message);
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the tab needs as a widget.
QTEST_MAIN(SearchFirmwareTest)

#include "search_firmware_test.moc"
