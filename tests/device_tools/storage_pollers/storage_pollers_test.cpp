// The lives of the TF card and NAS pollers against simulated cameras on loopback, polling as
// fast as they can: the page destroyed while its poller runs, every device removed while both
// run, and starts that follow stops at once.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"
#include "device_tools/pages/system/formparamnas.h"
#include "device_tools/pages/system/formparamreboot.h"
#include "device_tools/pages/system/formparamsd.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr int kBusyMs = 1; // the shortest pause: requests follow each other

// Both pages for one camera, polling; the lines their reports fill.
struct Pages
{
    explicit Pages(const QString &mac)
    {
        sd->UpdateThread().SetIntervalMs(kBusyMs);
        nas->UpdateThread().SetIntervalMs(kBusyMs);
        sd->SetMac(mac);
        nas->SetMac(mac);
    }
    void Load()
    {
        sd->Load();
        nas->Load();
    }
    bool Polling() const { return sd->UpdateThread().isRunning() && nas->UpdateThread().isRunning(); }
    bool Idle() const { return !sd->UpdateThread().isRunning() && !nas->UpdateThread().isRunning(); }

    std::unique_ptr<FormParamSd> sd = std::make_unique<FormParamSd>();
    std::unique_ptr<FormParamNas> nas = std::make_unique<FormParamNas>();
};

// Counts the reports that reach each page, on the GUI thread.
void CountReports(Pages &pages, int *sd, int *nas)
{
    QObject::connect(pages.sd.get(), &FormParamSd::UpdateSdInfo, pages.sd.get(), [sd] { ++*sd; });
    QObject::connect(pages.nas.get(), &FormParamNas::UpdateNasInfo, pages.nas.get(), [nas] { ++*nas; });
}

} // namespace

class StoragePollersTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // Destroyed while polling: the destructor ends the poller first, and nothing queued for the
    // page is delivered after.
    void destroyWhilePolling()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        for (int round = 0; round < 5; ++round) {
            Pages pages(fleet.Mac(0));
            int sd = 0;
            int nas = 0;
            CountReports(pages, &sd, &nas);
            pages.Load();
            QVERIFY(pages.Polling());
            QTRY_VERIFY(sd >= 2 && nas >= 2);
            pages.sd.reset();
            pages.nas.reset(); // with reports queued for both
            QTest::qWait(20);
        }
    }

    // Every device removed while both poll: both end by themselves.
    void removeAllDevicesWhilePolling()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Pages pages(fleet.Mac(0));
        pages.Load();
        QVERIFY(pages.Polling());
        QTest::qWait(30);
        DeviceToolsApp::RemoveAllDevice();
        QTRY_VERIFY(pages.Idle());
    }

    // A start right after a stop, again and again: each ends the old run before the new one.
    void startDuringStop()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Pages pages(fleet.Mac(0));
        int sdReports = 0;
        int nasReports = 0;
        CountReports(pages, &sdReports, &nasReports);
        for (int round = 0; round < 20; ++round) {
            pages.Load();
            QVERIFY(pages.Polling());
            emit pages.sd->StopUpdateSdInfo(); // waits
            emit pages.nas->StopUpdateNasInfo(); // returns at once: the next start waits
            QVERIFY(!pages.sd->UpdateThread().isRunning());
        }
        pages.Load();
        const int sd = sdReports;
        const int nas = nasReports;
        QTRY_VERIFY(sdReports > sd && nasReports > nas);
        QVERIFY(pages.Polling());
    }

    // The Configurations tab stops the poller of the sub-tab or group it leaves and loads the
    // page it shows.
    void configurationsTabStopsThem()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        FormTabParam tab;
        ShowTabWithDevice(tab, fleet.Mac(0));
        auto *sd = tab.findChild<FormParamSd *>();
        auto *nas = tab.findChild<FormParamNas *>();
        sd->UpdateThread().SetIntervalMs(50);
        nas->UpdateThread().SetIntervalMs(50);

        ShowPage(tab, sd); // the group opens on its first page
        QTRY_VERIFY(sd->UpdateThread().isRunning());
        ShowPage(tab, nas);
        QVERIFY(!sd->UpdateThread().isRunning());
        QTRY_VERIFY(nas->UpdateThread().isRunning());
        ShowPage(tab, sd);
        QTRY_VERIFY(sd->UpdateThread().isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!nas->UpdateThread().isRunning(), 1000);
        ShowPage(tab, tab.findChild<FormParamReboot *>());
        QVERIFY(!sd->UpdateThread().isRunning());
        QTest::qWait(100);
        QVERIFY(!sd->UpdateThread().isRunning() && !nas->UpdateThread().isRunning());
    }
};

QTEST_MAIN(StoragePollersTest)
#include "storage_pollers_test.moc"
