#pragma once

// What the Configurations tab tests share: the core started over the fake protocol layer (no
// network), devices registered by a discovery answer whose logins fail so that their preset
// records stay, clicks on device items, and what the pages received, read without knowing
// whether a page is a stand-in or the real one.

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/devicetreeprobe.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <vector>

// The records a login would keep, as the tab's rules read them.
struct DeviceRecords
{
    SysCapability capability {};
    NSD_SYS_INFO_S sysInfo {};
    NSD_SYS_MODULE_S module {};
    int32_t ai[4] = {}; // ai_vg, ai_region, ai_face, ai_pv
};

// The capability record present with every flag set, and every other input non-zero: every
// optional page shown (with a firmware that passes the Wi-Fi gate).
inline DeviceRecords AllInputsSet()
{
    DeviceRecords r;
    SysCapability &c = r.capability;
    c.present = 1;
    for (uint8_t *flag : { &c.vmotion, &c.ddns, &c.rtp, &c.ip_filter, &c.wifi, &c.ftp, &c.nas, &c.smtp,
                           &c.rtsp, &c.rtmp, &c.https, &c.meari, &c.hik, &c.onvif, &c.mobile, &c.stitchcfg })
        *flag = 1;
    c.sdcard = 1;
    c.digitptz = 1;
    r.sysInfo.rs485 = 1;
    r.sysInfo.externaltype = 1;
    r.sysInfo.hwplatform = 1;
    for (int32_t &ai : r.ai)
        ai = 1;
    return r;
}

inline void SetModel(DeviceRecords *records, const char *model)
{
    std::memset(records->module.machine_type, 0, sizeof records->module.machine_type);
    std::strncpy(records->module.machine_type, model, sizeof records->module.machine_type - 1);
}

inline QString PageClass(const QWidget *page)
{
    return QString::fromLatin1(page->metaObject()->className());
}

inline QString PageMac(QObject *page)
{
    QString mac;
    QMetaObject::invokeMethod(page, "GetMac", Qt::DirectConnection, Q_RETURN_ARG(QString, mac));
    return mac;
}

// Counts RequestParam() of every page of a frame.
class PageLoads
{
public:
    explicit PageLoads(FormTabParam &frame)
    {
        for (QWidget *page : frame.pages()) {
            m_pages << PageClass(page);
            m_spies.emplace_back(new QSignalSpy(page, SIGNAL(RequestParam())));
        }
    }
    // The class of every page that was asked to load since the last call, once per request.
    QStringList Take()
    {
        QStringList loaded;
        for (size_t p = 0; p < m_spies.size(); ++p) {
            for (int i = 0; i < m_spies[p]->count(); ++i)
                loaded << m_pages[int(p)];
            m_spies[p]->clear();
        }
        return loaded;
    }

private:
    QStringList m_pages;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// Records named signals of pages in the order they arrive, as "Class::signal".
class SignalOrder : public QObject
{
    Q_OBJECT
public:
    void Watch(QObject *page, const char *signal) { connect(page, signal, this, SLOT(Record())); }
    QStringList Take()
    {
        QStringList taken;
        taken.swap(m_seen);
        return taken;
    }

private slots:
    void Record()
    {
        const QMetaMethod method = sender()->metaObject()->method(senderSignalIndex());
        m_seen << QStringLiteral("%1::%2").arg(sender()->metaObject()->className(),
                                               QString::fromLatin1(method.name()));
    }

private:
    QStringList m_seen;
};

class ConfigTabFixture
{
public:
    // The core with its per-user folder in a temporary folder.
    void Start()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::Init();
        DeviceToolsApp::SetMainWindow(&m_probe);
        DeviceToolsApp::SetAccount("admin", "secret");
    }
    void Stop()
    {
        DeviceToolsApp::Shutdown();
        DeviceToolsApp::SetMainWindow(nullptr);
    }
    // Empties the registry and waits until every device is gone.
    static bool Clear()
    {
        DeviceToolsApp::RemoveAllDevice();
        return WaitFor([] { return DeviceObject::LiveCount() == 0; });
    }

    // A device found by discovery at 127.0.1.<n> (nothing answers there in the fake layer), listed
    // by the frame, with the records given.
    static DevicePtr Add(FormTabParam &frame, uint8_t n, const DeviceRecords &records = {},
                         const char *version = "V1.0.3.30-build:20250101000000")
    {
        const QByteArray ip = QStringLiteral("127.0.1.%1").arg(n).toLatin1();
        const DeviceSearchRecord record = MakeRecord(n, ip.constData(), 9, version);
        DeviceToolsApp::OnSearchReply(&record, 0);
        const QString mac = DeviceToolsApp::FormatMac(record.mac);
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (device)
            device->PresetLoginRecordsForTest(records.capability, records.sysInfo, records.module,
                                              records.ai);
        frame.AddOrUpdateDevice(mac);
        return device;
    }

    static QTreeWidget *Tree(FormTabParam &frame) { return DeviceTreeOf(&frame); }
    static QTreeWidgetItem *Item(FormTabParam &frame, const QString &mac)
    {
        return DeviceItemOf(&frame, mac);
    }
    static void ClickItem(FormTabParam &frame, QTreeWidgetItem *item) { ClickDeviceItem(&frame, item); }
    static void Click(FormTabParam &frame, const DevicePtr &device)
    {
        ClickItem(frame, Item(frame, device->GetMac()));
    }

    static QTabWidget *Groups(FormTabParam &frame)
    {
        return frame.findChild<QTabWidget *>(QStringLiteral("tabWidget_param"));
    }
    static QTabWidget *Group(FormTabParam &frame, int group)
    {
        return qobject_cast<QTabWidget *>(Groups(frame)->widget(group)->findChild<QTabWidget *>());
    }
    static QWidget *Page(FormTabParam &frame, const QString &className)
    {
        for (QWidget *page : frame.pages()) {
            if (PageClass(page) == className)
                return page;
        }
        return nullptr;
    }
    // The tab titles of a group, in order.
    static QStringList Titles(FormTabParam &frame, int group)
    {
        QStringList titles;
        QTabWidget *tabs = Group(frame, group);
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }
    static DeviceTabState TabState(const DevicePtr &device)
    {
        DeviceTabState state;
        device->GetTabState(&state);
        return state;
    }

private:
    QTemporaryDir m_public;
    WindowProbe m_probe;
};
