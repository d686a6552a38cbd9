#pragma once

// The Export tab tests over the fake protocol layer: the core (no network), cameras
// registered by a discovery answer that log in to the fake layer and then get preset records,
// the helpers of exportfiles.h.

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "tests/device_tools/export_tab/exportfiles.h"
#include "tests/device_tools/core_support/coresession.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/devicetreeprobe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

// The records a login would keep, as the tab reads them.
struct ExportRecords
{
    SysCapability capability {};
    NSD_SYS_INFO_S sysInfo {};
    NSD_SYS_MODULE_S module {};
    int32_t ai[4] = {}; // ai_vg, ai_region, ai_face, ai_pv
};

class ExportTabFixture
{
public:
    // The core (account "admin"/"secret") with its per-user folder in a temporary folder.
    void Start()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        FakeNetSdk::Instance().Reset();
        StartCore(&m_probe);
        AppSettings::ConfigFile = DeviceToolsApp::GetUserFolder() + QStringLiteral("/config.ini");
    }
    void Stop() { StopCore(); }
    static bool Clear()
    {
        DeviceToolsApp::SetCurrentMac(QString());
        DeviceToolsApp::RemoveAllDevice();
        FakeNetSdk::Instance().Reset();
        return WaitFor([] { return DeviceObject::LiveCount() == 0; });
    }

    // A camera at 127.0.1.<n> listed by the tab; logged in to the fake layer unless loggedIn is
    // false, then given the records.
    static DevicePtr Add(FormTabParamExport &tab, uint8_t n, const ExportRecords &records = {},
                         const char *version = "V1.0.4.6-build:20250901000000", bool loggedIn = true)
    {
        const QByteArray ip = QStringLiteral("127.0.1.%1").arg(n).toLatin1();
        if (loggedIn) {
            FakeCamera camera;
            camera.ip = QString::fromLatin1(ip);
            camera.version = QString::fromLatin1(version);
            FakeNetSdk::Instance().SetCamera(camera);
        }
        const DeviceSearchRecord record = MakeRecord(n, ip.constData(), 80, version);
        DeviceToolsApp::OnSearchReply(&record, 0);
        const QString mac = DeviceToolsApp::FormatMac(record.mac);
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (!device)
            return device;
        if (loggedIn && !WaitFor([&] { return device->IsLogin(); }))
            return {};
        if (!loggedIn)
            WaitFor([&] { return device->GetLastResult() != 0; }, 3000);
        device->PresetLoginRecordsForTest(records.capability, records.sysInfo, records.module, records.ai);
        tab.AddOrUpdateDevice(mac);
        return device;
    }

    static QTreeWidget *Tree(QWidget &tab) { return DeviceTreeOf(&tab); }
    static QTreeWidgetItem *Root(QWidget &tab) { return DeviceTreeRoot(&tab); }
    static QTreeWidgetItem *Item(QWidget &tab, const QString &mac) { return DeviceItemOf(&tab, mac); }
    static void ClickItem(QWidget &tab, QTreeWidgetItem *item) { ClickDeviceItem(&tab, item); }
    static void Click(QWidget &tab, const DevicePtr &device) { ClickItem(tab, Item(tab, device->GetMac())); }

private:
    QTemporaryDir m_public;
    WindowProbe m_probe;
};
