// An IP assignment where no interface but loopback exists: the command cannot go out, so the
// camera stays registered, gets its online icon back and its row says "Failed to modify IP".
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formparamipconfig.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tests/device_tools/support/searchtabroute.h"
#include "tests/device_tools/support/settingsfolder.h"
#include "tools/simcam/simcamera.h"

#include "core_base/iputil.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Registers one simulated loopback camera with the Search tab, sends it an address through the IP
// popup and waits for the failure to reach the row. main() must first move the process into an
// empty network namespace, since the result depends on loopback being the only interface. The core
// is set up before the tab exists and shut down after the inner block has destroyed it.
class IpConfigLoopbackTest : public QObject
{
    Q_OBJECT

private slots:
    void commandNotSent()
    {
        SettingsFolder folder;
        WindowProbe probe;
        DeviceToolsApp::Init();
        DeviceToolsApp::SetMainWindow(&probe);
        SimCameraConfig config = SimCameraConfig::loopback(0);
        config.password = "loop-cam-1";
        DeviceToolsApp::SetAccount("admin", config.password);
        SimCamera camera(config);
        QVERIFY(camera.start());
        {
            FormTabSearch tab;
            RouteToSearchTab(&probe, &tab);
            DeviceSearchRecord record = MakeRecord(0, qPrintable(camera.ip()), camera.httpPort());
            MERZAN::ParseMac(qPrintable(config.mac), record.mac);
            DeviceToolsApp::OnSearchReply(&record, 0);
            const QString mac = config.mac.toUpper();
            QVERIFY(WaitFor([&] { return tab.model()->rowCount() == 1 && SearchTabOnline(&tab, 0); }));
            tab.model()->item(0, FormTabSearch::ColIndex)->setCheckState(Qt::Checked);

            // invokeMethod looks the slot up by name and returns false if there is none, so
            // renaming the slot fails the test here.
            QVERIFY(QMetaObject::invokeMethod(&tab, "on_pushButton_ipConfig_clicked"));
            // The popup deletes itself once the attempt ends; QPointer then turns null, which the
            // wait below relies on.
            QPointer<FormParamIPConfig> popup = tab.ipConfigPopup();
            QVERIFY(popup);
            const QList<std::pair<const char *, const char *>> fields
                = { { "lineEdit_startIP", "10.0.0.5" },
                    { "lineEdit_subnet", "255.255.255.0" },
                    { "lineEdit_gateway", "10.0.0.1" } };
            for (const auto &field : fields)
                popup->findChild<QLineEdit *>(field.first)->setText(field.second);
            popup->on_pushButton_ipConfig_clicked();
            QVERIFY(WaitFor([&] { return !popup; }, 5000));
            QVERIFY(WaitFor(
                [&] { return SearchTabText(&tab, 0, FormTabSearch::ColStatus) == "Failed to modify IP"; }));
            QVERIFY(WaitFor([&] { return SearchTabOnline(&tab, 0); }));
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            QVERIFY(device && device->IsNotify());
            QCOMPARE(SearchTabText(&tab, 0, FormTabSearch::ColIp), camera.ip());
            // The failed attempt must also give back its use of the broadcast sockets.
            QCOMPARE(DeviceToolsApp::BroadcastUsers(), 0);
        }
        DeviceToolsApp::Shutdown();
        DeviceToolsApp::SetMainWindow(nullptr);
    }
};

int main(int argc, char **argv)
{
    // A new namespace starts with loopback down, so it is brought up before the camera starts. If
    // either step fails, the test exits with 77 as skipped.
    if (unshare(CLONE_NEWNET) != 0 || std::system("ip link set lo up") != 0) {
        std::fprintf(stderr, "no network namespace: skipped\n");
        return 77;
    }
    QApplication app(argc, argv);
    IpConfigLoopbackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ip_config_loopback_test.moc"
