// The "HTTPS" page against simulated cameras: the file lists by firmware, what the selections
// save, uploads (size limit, extension, the ports record's HTTP port, every ticked camera),
// deletion and save on the current camera only, and outcomes as the camera gives them.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/network/formparamhttps.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kGet[] = "/cgi/network.cgi?get=https";
const char kSet[] = "/cgi/network.cgi?set=https";
const char kList[] = "/cgi/event.cgi?act=https_file_list";
const char kAdd[] = "/cgi/event.cgi?act=https_file_add";
const char kDelete[] = "/cgi/event.cgi?act=https_file_del";
const char kNewFirmware[] = "V1.0.5.0-build:20250701080801";

QByteArray HttpsBody(const QByteArray &crt, const QByteArray &key, const QByteArray &pwd)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<https crt_path=\"" + crt + "\" key_path=\""
        + key + "\" key_pwd_path=\"" + pwd + "\">\n</https>\n</root>\n";
}

struct Page : PageUnderTest<FormParamHttps>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *List(const char *name) { return Widget<QComboBox>(name); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
};

// The lists the camera was asked for, by the type each request named.
QStringList ListedTypes(SimCamera &camera)
{
    QStringList types;
    for (const SimLogEntry &entry : camera.log().http(kList))
        types << QRegularExpression("type='(\\d)'").match(QString::fromUtf8(entry.data)).captured(1);
    return types;
}

// A port free on both loopback addresses of a pair of cameras.
quint16 PortFreeOnPair()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTcpServer first;
        QTcpServer second;
        if (first.listen(QHostAddress("127.0.0.2"), 0)
            && second.listen(QHostAddress("127.0.0.3"), first.serverPort()))
            return first.serverPort();
    }
    return 0;
}

} // namespace

class HttpsPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    QTemporaryDir m_files;

    // A file of size bytes (a byte pattern that covers every value) under the test's folder.
    QString MakeFile(const QString &name, int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        const QString path = QDir(m_files.path()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
            return QString();
        return path;
    }
    static QByteArray Content(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Choose(const QString &path)
    {
        FileChooser::SetHook(
            [path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    }

private slots:
    void initTestCase()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        QVERIFY(m_files.isValid());
    }
    void cleanup() { FileChooser::SetHook(nullptr); }

    // An older camera shows three rows; an empty name is skipped and three elements at most are
    // read; a path that no file matches is an extra empty item, selected.
    void listsOfAnOlderCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Widget<QWidget>("widget_pwd")->isVisible());
        QCOMPARE(ComboItems(p.List("comboBox_crt")), (QStringList { "server.crt", "backup.crt" }));
        QCOMPARE(p.List("comboBox_crt")->currentText(), QString("server.crt"));
        QCOMPARE(p.List("comboBox_key")->currentText(), QString("server.key"));
        QCOMPARE(ComboItems(p.List("comboBox_pwd")), (QStringList { "server.pwd", "" }));
        QCOMPARE(p.List("comboBox_pwd")->currentIndex(), 1);
        QCOMPARE(ListedTypes(fleet.Camera(0)), (QStringList { "0", "1", "2" }));
    }

    // A newer camera hides the password row, is never asked for that list, and keeps the
    // key-password file it reported, whatever an older camera left in the hidden list.
    void newerCameraKeepsItsPasswordFile()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            if (position == 1) {
                config.firmware = kNewFirmware;
                config.fixtureBodies[kGet] = HttpsBody("server.crt", "server.key", "kept.pwd");
            }
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.MakeCurrent(1);
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QWidget>("widget_pwd")->isVisible());
        QCOMPARE(ListedTypes(fleet.Camera(1)), (QStringList { "0", "1" }));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry write = fleet.Camera(1).log().http(kSet).last();
        QCOMPARE(
            write.data,
            QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<https crt_path='server.crt' "
                       "key_path='server.key' key_pwd_path='kept.pwd'>\n</https>\n</root>\n"));
    }

    // No certificate in use: the empty item is selected and a save writes an empty path.
    void emptyCertificateSavesEmpty()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = HttpsBody("", "server.key", "");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(ComboItems(p.List("comboBox_crt")), (QStringList { "server.crt", "backup.crt", "" }));
        QCOMPARE(p.List("comboBox_crt")->currentIndex(), 2);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenAttribute(write, "crt_path"), QString());
        QCOMPARE(WrittenAttribute(write, "key_path"), QString("server.key"));
    }

    // A path the lists lack is one more item carrying it, selected; an untouched save sends the
    // paths as the camera reported them.
    void unlistedPathsSavedBack_data()
    {
        QTest::addColumn<QByteArray>("crt");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QStringList>("crtItems");
        QTest::addColumn<QStringList>("keyItems");
        // The camera keeps four certificates; the list reader takes three elements, one nameless.
        QTest::newRow("key outside the list")
            << QByteArray("server.crt") << QByteArray("other.key")
            << QStringList { "server.crt=server.crt", "backup.crt=backup.crt" }
            << QStringList { "server.key=server.key", "other.key=other.key" };
        QTest::newRow("fourth certificate")
            << QByteArray("old.crt") << QByteArray("server.key")
            << QStringList { "server.crt=server.crt", "backup.crt=backup.crt", "old.crt=old.crt" }
            << QStringList { "server.key=server.key" };
    }
    void unlistedPathsSavedBack()
    {
        QFETCH(QByteArray, crt);
        QFETCH(QByteArray, key);
        QFETCH(QStringList, crtItems);
        QFETCH(QStringList, keyItems);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = HttpsBody(crt, key, "server.pwd");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_crt"), crtItems);
        QCOMPARE(p.Items("comboBox_key"), keyItems);
        QCOMPARE(p.List("comboBox_crt")->currentText(), QString::fromUtf8(crt));
        QCOMPARE(p.List("comboBox_key")->currentText(), QString::fromUtf8(key));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenAttribute(write, "crt_path"), QString::fromUtf8(crt));
        QCOMPARE(WrittenAttribute(write, "key_path"), QString::fromUtf8(key));
        QCOMPARE(WrittenAttribute(write, "key_pwd_path"), QString("server.pwd"));
    }

    // 10239 bytes go to every ticked camera as 20478 hex characters, at the HTTP port of the
    // current camera's ports record, not the port it is logged in on; the path is remembered.
    void uploadToTicked()
    {
        const quint16 http = PortFreeOnPair();
        QVERIFY(http != 0);
        PageFleet fleet;
        fleet.loginOnSecondPort = true;
        QVERIFY(fleet.Start({ 0, 1 }, [http](int, SimCameraConfig &config) { config.httpPort = http; }));
        fleet.MakeCurrent(0);
        fleet.Device(1)->SetChecked(true);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const QString path = MakeFile("site.CRT", FormParamHttps::kMaxFileBytes);
        Choose(path);
        p.Click("pushButton_crtUpload");
        QCOMPARE(p.Tip()->text(), QString("Add success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> adds = fleet.Camera(camera).log().http(kAdd);
            QCOMPARE(adds.size(), 1);
            QCOMPARE(adds.first().method, QString("POST"));
            QCOMPARE(adds.first().bodySize, qint64(20478));
            QCOMPARE(adds.first().localPort, http);
            QVERIFY(http != fleet.Camera(camera).altHttpPort());
            QCOMPARE(fleet.Camera(camera).httpsFiles().content("site.CRT"), Content(path));
        }
        QCOMPARE(AppSettings::UploadHttpsFilePath, path);
    }

    // Refusals before anything is sent: too large, a wrong extension, nothing ticked.
    void uploadRefusals()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        AppSettings::UploadHttpsFilePath = "/kept";

        Choose(MakeFile("big.crt", FormParamHttps::kMaxFileBytes + 1));
        p.Click("pushButton_crtUpload");
        QCOMPARE(p.Tip()->text(), QString("The file is too large!"));

        Choose(MakeFile("notes.txt", 10));
        p.Click("pushButton_crtUpload");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Velmora"));
        QCOMPARE(boxes.last().text, QString("Selected file is not a xxx.crt file!"));
        QCOMPARE(boxes.last().type, 1);

        Choose(MakeFile("server.key", 10));
        p.Click("pushButton_crtUpload");
        QCOMPARE(boxes.last().text, QString("Selected file is not a xxx.crt file!"));

        DeviceToolsApp::SetAllChecked(false);
        p.Click("pushButton_keyUpload");
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Writes(0, kAdd), 0);
        QCOMPARE(AppSettings::UploadHttpsFilePath, QString("/kept"));
    }

    // Delete and save reach the current camera alone; a delete of a file the server uses shows
    // the restart tip first, then the outcome.
    void deleteAndSaveOnCurrentOnly()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.List("comboBox_crt")->setCurrentIndex(1);
        p.Click("pushButton_crtDelete");
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(
            fleet.Camera(0).log().http(kDelete).last().data,
            QByteArray(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file name='backup.crt' /></root>"));
        QVERIFY(!fleet.Camera(0).httpsFiles().contains("backup.crt"));
        QCOMPARE(fleet.Writes(1, kDelete), 0);
        QVERIFY(WaitFor([&] {
            return p.page.IsLoaded()
                && ComboItems(p.List("comboBox_crt")) == QStringList { "server.crt", "old.crt" };
        }));

        p.List("comboBox_crt")->setCurrentIndex(1);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "crt_path"), QString("old.crt"));
        QCOMPARE(fleet.Writes(1, kSet), 0);
    }

    // A refusing camera gives the failure tip; a camera that drops a changed save unanswered
    // (its web server restarting) leaves the restart tip showing.
    void outcomes()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).setFault(kDelete, *SimFault::parse("code:532424"));
        p.Click("pushButton_keyDelete");
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QVERIFY(fleet.Camera(0).httpsFiles().contains("server.key"));
        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGet).size() == 2; })); // the reload

        fleet.Camera(0).setFault(kSet, *SimFault::parse("code:532225"));
        p.Save(); // unchanged
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGet).size() == 3; })); // the reload
        p.List("comboBox_crt")->setCurrentIndex(1); // changed
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGet).size() == 4; })); // the reload

        fleet.Camera(0).setFault(kSet, *SimFault::parse("close"));
        p.List("comboBox_crt")->setCurrentIndex(1);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Server is restarting..."));
        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGet).size() == 5; }));
        QTest::qWait(100);
        QCOMPARE(p.Tip()->text(), QString("Server is restarting..."));
    }

    // Nothing is sent before a load for the current camera succeeded.
    void writesNeedALoad()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        Choose(MakeFile("a.crt", 10));
        for (const char *button : { "pushButton_save", "pushButton_crtUpload", "pushButton_keyDelete" }) {
            p.Tip()->clear();
            p.Click(button);
            QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        }
        QVERIFY(fleet.Camera(0).log().http(kSet).isEmpty() && fleet.Camera(0).log().http(kAdd).isEmpty()
                && fleet.Camera(0).log().http(kDelete).isEmpty());
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(HttpsPageTest)
#include "https_page_test.moc"
