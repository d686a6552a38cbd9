#pragma once

// What the Export tab tests share: the core over the fake protocol layer (no network), cameras
// registered by a discovery answer that log in to the fake layer and then get preset records,
// clicks on the tab's widgets, and widgets looked up by name.

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/export/formtabparamexport.h"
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

template<class W> W *Find(QWidget *tab, const char *name)
{
    W *widget = tab->findChild<W *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

inline QCheckBox *Box(QWidget *tab, const char *name)
{
    return Find<QCheckBox>(tab, name);
}

// Clicks a check box or a checkable group box where a user would (its indicator).
inline void ClickBox(QWidget *tab, const char *name)
{
    QWidget *widget = tab->findChild<QWidget *>(QString::fromLatin1(name));
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->click();
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        // QGroupBox::clicked comes from a click on its title check box; emit as Qt does.
        group->setChecked(!group->isChecked());
        emit group->clicked(group->isChecked());
    } else {
        qFatal("no box %s", name);
    }
}

// The texts and values of a combo's items.
inline QStringList ComboItems(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items
            << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i, Qt::UserRole).toUInt());
    return items;
}

// Makes the combo's item with that value current.
inline void SelectValue(QWidget *tab, const char *combo, quint32 value)
{
    auto *box = Find<QComboBox>(tab, combo);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, Qt::UserRole).toUInt() == value)
            box->setCurrentIndex(i);
    }
}

// ---- Files ----

// A path inside the export's working folder.
inline QString WorkPath(const QString &relative = QString())
{
    return DeviceToolsApp::GetUserFolder() + QStringLiteral("/devConfigFile/") + relative;
}

// Writes size bytes (or the given bytes) to path, making its folder.
inline QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
inline QString SizedFile(const QString &path, qint64 size)
{
    return WriteFile(path, QByteArray(int(size), 'x'));
}
inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry below folder as "relative path=size" ("/" for a folder), sorted.
inline QStringList FolderEntries(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(folder).relativeFilePath(it.filePath());
        entries << (it.fileInfo().isDir() ? name + QStringLiteral("/")
                                          : QStringLiteral("%1=%2").arg(name).arg(it.fileInfo().size()));
    }
    entries.sort();
    return entries;
}

// Answers the file dialogs from a queue (empty: cancelled) and records each dialog's caption,
// start folder and filter while it lives.
class DialogAnswers
{
public:
    struct Asked
    {
        QString caption;
        QString dir;
        QString filter;
    };
    DialogAnswers()
    {
        FileChooser::SetHook(
            [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
                asked.append(Asked { caption, dir, filter });
                return answers.isEmpty() ? QString() : answers.takeFirst();
            });
    }
    ~DialogAnswers() { FileChooser::SetHook(nullptr); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    QStringList answers;
    QList<Asked> asked;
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
