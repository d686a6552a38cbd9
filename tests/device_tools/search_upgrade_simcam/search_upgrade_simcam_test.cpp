// "Upgrade Firmware" on the Search tab through the real protocol layer, against simulated cameras
// on loopback: every ticked, logged-in row goes from "Preparing to send..." through its progress to
// its end, and a row whose upload fails says so while the others succeed.
#include "../core_support/coresession.h"
#include "../core_support/simfleet.h"
#include "../core_support/windowprobe.h"
#include "../support/firmwarepackage.h"
#include "../support/searchtabprobe.h"
#include "../support/settingsfolder.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "tools/simcam/simcamera.h"
#include "gtestrun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStandardItemModel>

#include <memory>
#include <vector>

namespace {

// Drives the Search tab's firmware button against simulated cameras and judges each run by the
// texts the rows show. The fixture starts the core, builds the tab and records every Status change
// under the row's MAC, so a test can check the path to an end as well as the end itself. AddCamera
// has to come before Upgrade, because the tests expect rows that are already listed, ticked and
// logged in. Rows reach their end some time after the click, so the tests wait on conditions
// instead of reading Status at once.
const char *kFirmware = "V1.0.3.30-build:20250601000000";
// Loopback addresses of their own.
constexpr int kFirstIndex = 190;

class SearchUpgradeSimcamTest : public ::testing::Test
{
protected:
    // The core starts before the tab is built, and TearDown undoes the two in the opposite order.
    // Both connections use the tab as their context object, so Qt drops them when the tab is
    // destroyed.
    void SetUp() override
    {
        StartCore(&probe);
        tab = std::make_unique<FormTabSearch>();
        FormTabSearch *t = tab.get();
        QObject::connect(&probe, &WindowProbe::FactoryResult, t,
                         [t](QString mac, int type, int result, QString data) {
                             t->ShowFactoryResult(mac, type, result, data);
                         });
        // Every text each row's Status shows, in order.
        QObject::connect(tab->model(), &QStandardItemModel::itemChanged, t, [this](QStandardItem *item) {
            // itemChanged fires for every column, so the others are filtered out here. It also
            // fires for changes other than text, so the same text may be recorded twice in a row.
            if (item->column() == FormTabSearch::ColStatus)
                shown[SearchTabText(tab.get(), item->row(), FormTabSearch::ColMac)] << item->text();
        });
    }
    void TearDown() override
    {
        tab.reset();
        EndCore();
        // The setting is static and outlives the fixture, so it is put back to 0 to keep one test
        // from affecting the next.
        AppSettings::UpgradeThreadMax = 0;
    }

    // A camera registered, listed and ticked; logged in unless its password differs.
    void AddCamera(int index, const std::function<void(SimCameraConfig &)> &change = {})
    {
        QString mac;
        auto camera = StartRegisteredCamera(kFirstIndex + index, kFirmware, change, &mac);
        // A failed start returns before either list grows, so macs[i] and cameras[i] keep
        // describing the same camera.
        ASSERT_TRUE(camera);
        tab->AddOrUpdateDevice(mac);
        // The row is looked up by MAC after the add, so the test does not depend on where the
        // table places it.
        tab->model()->item(SearchTabRow(tab.get(), mac), FormTabSearch::ColIndex)->setCheckState(Qt::Checked);
        macs << mac;
        cameras.push_back(std::move(camera));
    }
    bool LoggedIn(int i) const { return DeviceToolsApp::GetDeviceObject(macs[i])->IsLogin(); }
    QString Status(int i) const
    {
        return SearchTabText(tab.get(), SearchTabRow(tab.get(), macs[i]), FormTabSearch::ColStatus);
    }
    QString Package(int size)
    {
        const QString path = folder.filePath(QString("fw-%1.dev").arg(size));
        EXPECT_TRUE(WriteFirmwarePackage(path, size));
        return path;
    }
    void Upgrade(const QString &package)
    {
        tab->findChild<QLineEdit *>("lineEdit_update_file")->setText(package);
        tab->findChild<QPushButton *>("pushButton_firmwareUpgrade")->click();
    }
    // Failures are matched by prefix, so whatever follows "Upgrade failure" does not matter.
    static bool Ended(const QString &text)
    {
        return text == "Upgrade success" || text.startsWith("Upgrade failure") || text == "Sending failure";
    }
    static bool UpgradeText(const QString &text)
    {
        return Ended(text) || text == "Preparing to send..." || text.startsWith("Send data")
            || text.startsWith("Program installation");
    }
    int Uploads(int i) const { return cameras[size_t(i)]->log().connections("upload").size(); }

    SettingsFolder folder;
    WindowProbe probe;
    std::unique_ptr<FormTabSearch> tab;
    std::vector<std::unique_ptr<SimCamera>> cameras;
    QStringList macs;
    QMap<QString, QStringList> shown;
};

// Two logged-in cameras and one that refused the login, all ticked; the button clicked twice.
TEST_F(SearchUpgradeSimcamTest, TickedLoggedInRowsGoThroughTheirProgressToSuccess)
{
    AddCamera(0);
    AddCamera(1, [](SimCameraConfig &c) { c.progressPauseMs = 150; });
    AddCamera(2, [](SimCameraConfig &c) { c.password = "another"; });
    // The third camera never logs in, so a non-empty Status is the sign that its attempt is over.
    ASSERT_TRUE(WaitFor([&] { return LoggedIn(0) && LoggedIn(1) && !Status(2).isEmpty(); }));
    ASSERT_FALSE(LoggedIn(2));
    const QString beforeUpgrade = Status(2);

    Upgrade(Package(300000));
    tab->findChild<QPushButton *>("pushButton_firmwareUpgrade")->click(); // while the first runs
    ASSERT_TRUE(
        WaitFor([&] { return Status(0) == "Upgrade success" && Status(1) == "Upgrade success"; }, 30000))
        << shown[macs[0]].join(" | ").toStdString() << " / " << shown[macs[1]].join(" | ").toStdString()
        << " logged in: " << LoggedIn(0) << LoggedIn(1);
    for (int i : { 0, 1 }) {
        SCOPED_TRACE(i);
        const QStringList texts = shown[macs[i]];
        const int preparing = texts.indexOf("Preparing to send...");
        ASSERT_GE(preparing, 0) << texts.join(" | ").toStdString();
        // Only texts from "Preparing to send..." onwards count: with it at index 2, mid(2) drops
        // the two login-time texts before it.
        EXPECT_TRUE(texts.mid(preparing).contains("Send data: 100%")) << texts.join(" | ").toStdString();
        EXPECT_EQ(texts.last(), "Upgrade success");
    }
    // An absence can't be waited for, so this leaves 300 ms for a stray update and then delivers
    // whatever was queued for this thread.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(Status(2), beforeUpgrade) << "the row not logged in shows no upgrade text";
    for (const QString &text : shown[macs[2]])
        EXPECT_FALSE(UpgradeText(text)) << text.toStdString();
    for (int i : { 0, 1 })
        EXPECT_EQ(shown[macs[i]].count("Preparing to send..."), 1) << "the second click started nothing";
    EXPECT_EQ(Uploads(2), 0);
}

// A camera that refuses the package ends its row on the failure; a package too short for its
// header fails in every row.
TEST_F(SearchUpgradeSimcamTest, FailedUploadsEndTheirRowsOnAFailure)
{
    AddCamera(0);
    AddCamera(1, [](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::Fail; });
    ASSERT_TRUE(WaitFor([&] { return LoggedIn(0) && LoggedIn(1); }));

    Upgrade(Package(300000));
    ASSERT_TRUE(WaitFor([&] { return Ended(Status(0)) && Ended(Status(1)); }, 30000));
    EXPECT_EQ(Status(0), "Upgrade success");
    EXPECT_TRUE(Status(1).startsWith("Upgrade failure")) << Status(1).toStdString();

    // A row can show its end text while the upgrade is still being wound up, so the next click
    // waits until no device is upgrading.
    ASSERT_TRUE(WaitFor([] { return !DeviceToolsApp::AnyUpgrading(); }));
    shown.clear();
    Upgrade(Package(10));
    // Status still holds the end text of the first run, so Ended alone would be true at once.
    // Since shown was cleared, more than one recorded text means that the second run has moved the
    // row on.
    const auto endedAgain = [&](int i) { return shown[macs[i]].size() > 1 && Ended(Status(i)); };
    ASSERT_TRUE(WaitFor([&] { return endedAgain(0) && endedAgain(1); }, 30000))
        << shown[macs[0]].join(" | ").toStdString() << " / " << shown[macs[1]].join(" | ").toStdString()
        << " logged in: " << LoggedIn(0) << LoggedIn(1);
    for (int i : { 0, 1 }) {
        SCOPED_TRACE(i);
        EXPECT_NE(Status(i), "Upgrade success") << shown[macs[i]].join(" | ").toStdString();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // This has to happen before QApplication is constructed, since that is when Qt picks its
    // platform plugin. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvexTest::runAllTests();
}
