// The Search tab's form: settings it stores and restores, the search button's two clicks with the
// common account, the network card list, the all-subnet menu. Settings live in a temporary
// per-user folder and the password in a credential store in memory.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Drives a FormTabSearch through its named child widgets and checks the outcome in the ini file,
// the in-memory credential store and the fake network layer's log. The settings, the core and the
// fake are process-wide, so init() puts them back to known values before a test and cleanup()
// drops the devices it registered. A test changes that shared state first and builds the tab
// afterwards, because the tab takes the account, options and paths over when it is constructed. It
// then types or clicks and reads the result back from outside the form.
class SearchFormTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can replace it. The assignment destroys the previous
    // QTemporaryDir, which deletes its folder, so no config.ini is carried from one test to the
    // next.
    std::unique_ptr<QTemporaryDir> m_public;
    // Ownership stays here while AppSettings is handed the raw pointer, so the store has to live
    // as long as it is registered there.
    std::unique_ptr<MemoryCredentialStore> m_store;

    // Looks a widget up by object name at any depth in the tab. Callers use the result without a
    // null check, so both the name and the type T have to match an existing widget.
    template<class T> static T *child(FormTabSearch &tab, const char *name)
    {
        return tab.findChild<T *>(name);
    }
    // Reads through QSettings and not through the AppSettings members, so a value changed just in
    // memory does not pass. A missing key gives an invalid QVariant, which reads as false or as an
    // empty string.
    static QVariant stored(const QString &key)
    {
        return QSettings(AppSettings::ConfigFile, QSettings::IniFormat).value(key);
    }
    // Returns the raw bytes, so that a password would be found whatever key it was written under.
    // A file that cannot be opened gives an empty array.
    static QByteArray configText()
    {
        QFile file(AppSettings::ConfigFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A click on the search button, which reads "Start Search" or "Stop Search" before it.
    static void clickSearch(FormTabSearch &tab, bool start)
    {
        // The slot puts the button into the wanted state first. A new tab already reads "Stop
        // Search", so without this a first click meant as a start would be taken as a stop.
        if (start)
            tab.slot_showStartSearchButton();
        else
            tab.slot_showStopSearchButton();
        // click() does nothing on a disabled button, so the slot called above must also leave it
        // enabled.
        child<QPushButton>(tab, "pushButton_search")->click();
    }

private slots:
    // The fake layer's state is made first, so that it outlives the core's shut-down at exit.
    void initTestCase()
    {
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::Init();
    }
    void cleanupTestCase()
    {
        DeviceToolsApp::Shutdown();
        // The store belongs to this object and is freed with it, so AppSettings has to let go of
        // the pointer before that.
        AppSettings::SetCredentialStore(nullptr);
    }
    // Every test starts from the defaults in a per-user folder of its own.
    void init()
    {
        m_public = std::make_unique<QTemporaryDir>();
        // Set ahead of the UserFolder() call below, so that the config file lands in the temporary
        // folder and not in the real user's one.
        qputenv("PUBLIC", m_public->path().toUtf8());
        m_store = std::make_unique<MemoryCredentialStore>();
        AppSettings::SetCredentialStore(m_store.get());
        AppSettings::ConfigFile = AppSettings::UserFolder() + "/config.ini";
        // These members keep what the previous test left. For example, startsFromTheSettings()
        // ends with the user "operator" and an upgrade path, which later tabs would otherwise
        // show.
        AppSettings::TreeState.clear();
        AppSettings::IsHWDecode = true;
        AppSettings::IsOpenAudio = false;
        AppSettings::IsOriginalScale = false;
        AppSettings::User = "admin";
        AppSettings::Password = AppSettings::DefaultPassword;
        AppSettings::UpgradeFilePath.clear();
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::SetBindAddress("0.0.0.0");
    }
    // Devices live in the core and not in the tab, so they outlast the tab of the test. The search
    // button test, for one, ends with a device still registered.
    void cleanup() { DeviceToolsApp::RemoveAllDevice(); }

    // The account and the audio option get values that differ from those of init(), so a tab that
    // ignored the settings would fail here.
    void startsFromTheSettings()
    {
        AppSettings::User = "operator";
        AppSettings::Password = "pw-from-store";
        AppSettings::IsOpenAudio = true;
        FormTabSearch tab;
        QCOMPARE(tab.GetUser(), QString("operator"));
        QCOMPARE(tab.GetPassword(), QString("pw-from-store"));
        QCOMPARE(child<QLineEdit>(tab, "lineEdit_usr")->maxLength(), 32);
        QCOMPARE(child<QLineEdit>(tab, "lineEdit_pwd")->maxLength(), 16);
        QCOMPARE(child<QLineEdit>(tab, "lineEdit_pwd")->echoMode(), QLineEdit::Password);
        QVERIFY(child<QCheckBox>(tab, "checkBox_hwDecode")->isChecked());
        QVERIFY(child<QCheckBox>(tab, "checkBox_openAudio")->isChecked());
        QVERIFY(!child<QCheckBox>(tab, "checkBox_originalScale")->isChecked());
        // With no stored upgrade path the field falls back to the documents folder.
        QCOMPARE(child<QLineEdit>(tab, "lineEdit_update_file")->text(), DeviceToolsApp::GetDocumentsPath());
        // A new tab comes up as if a search were running, although this test has started none.
        QCOMPARE(child<QPushButton>(tab, "pushButton_search")->text(), QString("Stop Search"));
        for (const char *name : { "label_totalCount", "label_selectedCount" })
            QCOMPARE(child<QLabel>(tab, name)->text(), QString("0"));
        // The first tab has already taken its path, so a second one is built to show that a stored
        // path wins over the fallback.
        AppSettings::UpgradeFilePath = "/firmware/cam.dev";
        FormTabSearch again;
        QCOMPARE(child<QLineEdit>(again, "lineEdit_update_file")->text(), QString("/firmware/cam.dev"));
    }

    // Moved and resized columns are stored at once and come back in a new tab after a new load.
    void headerArrangementComesBack()
    {
        {
            // The inner scope destroys this tab before the settings are loaded again, so the
            // second tab cannot take anything from it.
            FormTabSearch tab;
            QHeaderView *header = child<QTreeView>(tab, "treeView")->header();
            // moveSection() works on visual positions while ColMac is a logical column number,
            // hence the conversion with visualIndex().
            header->moveSection(header->visualIndex(FormTabSearch::ColMac), 0);
            // Compared after the move and again after the resize, to show that either change is
            // stored by itself without waiting for the tab to close.
            QCOMPARE(stored("BaseConfig/TreeState").toByteArray(), header->saveState());
            header->resizeSection(FormTabSearch::ColSn, 222);
            QCOMPARE(stored("BaseConfig/TreeState").toByteArray(), header->saveState());
        }
        // Emptied so that the arrangement has to come from the file through Load() and not from
        // the value still in memory.
        AppSettings::TreeState.clear();
        AppSettings::Load();
        FormTabSearch tab;
        QHeaderView *header = child<QTreeView>(tab, "treeView")->header();
        // Visual position 0 now has to hold the MAC column. The cast gives both sides of QCOMPARE
        // the same type.
        QCOMPARE(header->logicalIndex(0), int(FormTabSearch::ColMac));
        QCOMPARE(tab.model()->headerData(header->logicalIndex(0), Qt::Horizontal).toString(), QString("MAC"));
        QCOMPARE(header->sectionSize(FormTabSearch::ColSn), 222);
    }

    // Pairs a check box with the ini key that its click writes. Qt Test runs the test function
    // once per row, with init() and cleanup() around each run.
    void previewOptionsAreStoredOnClick_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::newRow("hardware decoding") << "checkBox_hwDecode"
                                           << "BaseConfig/IsHWDecode";
        QTest::newRow("audio") << "checkBox_openAudio"
                               << "BaseConfig/IsOpenAudio";
        QTest::newRow("original scale") << "checkBox_originalScale"
                                        << "BaseConfig/IsOriginalScale";
    }
    // Two clicks cover both values. Hardware decoding starts as true, so it stores false and then
    // true; audio starts as false and goes the other way. As a missing key also reads as false,
    // the click that stores true is the one that proves the write.
    void previewOptionsAreStoredOnClick()
    {
        QFETCH(QString, box);
        QFETCH(QString, key);
        FormTabSearch tab;
        auto *check = tab.findChild<QCheckBox *>(box);
        const bool before = check->isChecked();
        check->click();
        QCOMPARE(stored(key).toBool(), !before);
        check->click();
        QCOMPARE(stored(key).toBool(), before);
    }

    // Both clicks store the account (the password in the credential store, never in the file);
    // "Start Search" empties the list and searches on the chosen card without end, "Stop Search"
    // stops and keeps the rows.
    void searchButtonStoresTheAccountAndSwitches()
    {
        FormTabSearch tab;
        auto *button = child<QPushButton>(tab, "pushButton_search");
        const DeviceSearchRecord old = MakeRecord(5, "127.0.0.9");
        // This fixture sets no main window, so the record is registered in the core here and the
        // tab is told about its MAC by hand on the next line.
        DeviceToolsApp::OnSearchReply(&old, 0);
        tab.AddOrUpdateDevice(DeviceToolsApp::FormatMac(old.mac));
        QCOMPARE(tab.model()->rowCount(), 1);
        // Ticked beforehand so that the check after the start can show that "Start Search" clears
        // it.
        child<QCheckBox>(tab, "checkBox_deviceAll")->setChecked(true);

        child<QLineEdit>(tab, "lineEdit_usr")->setText("fieldtech");
        child<QLineEdit>(tab, "lineEdit_pwd")->setText("typed-pw-42");
        clickSearch(tab, true);
        QCOMPARE(stored("User/User").toString(), QString("fieldtech"));
        QCOMPARE(m_store->entries.value("User/Password"), QString("typed-pw-42"));
        QVERIFY(!configText().contains("typed-pw-42"));
        QCOMPARE(DeviceToolsApp::GetUserName(), QString("fieldtech"));
        QCOMPARE(DeviceToolsApp::GetPassword(), QString("typed-pw-42"));
        // The earlier camera has to be gone from the core as well as from the list.
        QCOMPARE(DeviceToolsApp::GetDeviceCount(), 0);
        QVERIFY(FakeNetSdk::Instance().Searching());
        // The last matching log entry is the one this click caused. Its address is the bind
        // address set by init().
        QCOMPARE(FakeNetSdk::Instance().Log().filter("search ").last(),
                 QString("search %1 0.0.0.0").arg(DeviceToolsApp::kContinuousSearch));
        QCOMPARE(button->text(), QString("Stop Search"));
        QVERIFY(button->isEnabled());
        QVERIFY(!child<QCheckBox>(tab, "checkBox_deviceAll")->isChecked());

        const DeviceSearchRecord found = MakeRecord(6, "127.0.0.9");
        DeviceToolsApp::OnSearchReply(&found, 0);
        // The list is emptied first so that the single row counted at the end is the one for this
        // second record.
        tab.RemoveAllRows();
        tab.AddOrUpdateDevice(DeviceToolsApp::FormatMac(found.mac));
        // A password different from the first one shows that the stop click stores the account
        // again and does not just leave the earlier entry in place.
        child<QLineEdit>(tab, "lineEdit_pwd")->setText("typed-pw-43");
        clickSearch(tab, false);
        QCOMPARE(m_store->entries.value("User/Password"), QString("typed-pw-43"));
        // The shortened text is a prefix of both typed passwords, so one check covers the two.
        QVERIFY(!configText().contains("typed-pw-4"));
        QVERIFY(!FakeNetSdk::Instance().Searching());
        // QTRY_COMPARE runs the event loop while it waits, so the text may change after click()
        // has returned. The search itself must have stopped by then, as the check above does not
        // wait.
        QTRY_COMPARE(button->text(), QString("Start Search"));
        QVERIFY(button->isEnabled());
        QCOMPARE(tab.model()->rowCount(), 1);
        QCOMPARE(DeviceToolsApp::GetDeviceCount(), 1);
    }

    // Without a credential store the password lasts for the run, and the tab says so once.
    void sessionOnlyPasswordIsToldOnce()
    {
        // Declared before the tab so that it is destroyed after it.
        MemoryCredentialStore none;
        none.available = false;
        AppSettings::SetCredentialStore(&none);
        // Has to exist before the first click, so that the box raised by that click is recorded.
        MessageBoxRecorder boxes;
        FormTabSearch tab;
        child<QLineEdit>(tab, "lineEdit_pwd")->setText("typed-pw-44");
        clickSearch(tab, true);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().type, 0);
        QVERIFY(boxes.last().text.contains("session"));
        QVERIFY(!configText().contains("typed-pw-44"));
        // Both further clicks handle the account again without a usable store. The count staying
        // at 1 shows that the notice is not repeated.
        clickSearch(tab, false);
        clickSearch(tab, true);
        QCOMPARE(boxes.count(), 1);
        // The local store is about to go out of scope, so AppSettings is pointed back at the
        // fixture's own store.
        AppSettings::SetCredentialStore(m_store.get());
    }

    // "All NetCards" first, then one item per IPv4 address of the cards that are up (never
    // loopback); the card used by "Start Search" stays selected after the list is rebuilt.
    void networkCards()
    {
        FormTabSearch tab;
        QComboBox *cards = child<QComboBox>(tab, "comboBox_netCard");
        QCOMPARE(cards->itemText(0), QString("All NetCards"));
        QCOMPARE(cards->itemData(0).toString(), QString("0.0.0.0"));
        QCOMPARE(cards->currentIndex(), 0);
        // Starts at 1 because entry 0 stands for no single card. On a machine without a usable
        // card the loop body does not run.
        for (int i = 1; i < cards->count(); ++i) {
            const QString address = cards->itemData(i).toString();
            QCOMPARE(QHostAddress(address).protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(address != "127.0.0.1");
            QVERIFY(!QHostAddress(address).isLoopback());
            QVERIFY(cards->itemText(i).startsWith('['));
            QVERIFY(cards->itemText(i).endsWith("] " + address));
        }
        const int last = cards->count() - 1;
        cards->setCurrentIndex(last);
        const QString chosen = cards->itemData(last).toString();
        clickSearch(tab, true);
        QCOMPARE(DeviceToolsApp::GetBindAddress(), chosen);
        // The start rebuilds the list, so the selection has to be found again and must not fall
        // back to entry 0.
        QCOMPARE(cards->currentIndex(), last);
        QCOMPARE(FakeNetSdk::Instance().Log().filter("search ").last(),
                 QString("search %1 %2").arg(DeviceToolsApp::kContinuousSearch).arg(chosen));
    }

    void allSubnetMenu()
    {
        FormTabSearch tab;
        QStringList entries;
        // Armed before the click because the click does not return while the menu is open. The
        // callback runs inside the menu's own event loop, reads the entries and closes the menu,
        // which lets click() return. If no menu is up after 50 ms, the list stays empty and the
        // comparison fails.
        QTimer::singleShot(50, [&entries] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                entries << action->text();
            menu->close();
        });
        child<QPushButton>(tab, "pushButton_allSubnet")->click();
        QCOMPARE(entries, QStringList({ "Enable", "Disable" }));
        // The menu must not stay behind as a child of the tab, or repeated clicks would pile up
        // menus.
        QVERIFY(!tab.findChild<QMenu *>());
    }

    // The controls of the three rows under the list, with their texts and least sizes.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("least");
        // The least size shared by the ordinary buttons; the search and upgrade buttons ask for
        // 150 in width instead.
        const QSize button(120, 40);
        QTest::newRow("search") << "pushButton_search"
                                << "Stop Search" << QSize(150, 40);
        QTest::newRow("add") << "pushButton_add"
                             << "Add" << button;
        QTest::newRow("clean") << "pushButton_clean"
                               << "Clean" << button;
        QTest::newRow("video") << "pushButton_videoWin"
                               << "Video" << button;
        QTest::newRow("reset") << "pushButton_batchReset"
                               << "Batch Reset" << button;
        QTest::newRow("reboot") << "pushButton_batchReboot"
                                << "Batch Reboot" << button;
        QTest::newRow("subnet") << "pushButton_allSubnet"
                                << "All Subnet" << button;
        QTest::newRow("upgrade") << "pushButton_firmwareUpgrade"
                                 << "Upgrade Firmware" << QSize(150, 40);
        QTest::newRow("browse") << "toolButton_firmwareUpgrade"
                                << "Browse..." << button;
        QTest::newRow("ip") << "pushButton_ipConfig"
                            << "Config IP" << button;
        QTest::newRow("password") << "pushButton_batchSetPassword"
                                  << "Batch Set Passwd" << button;
        QTest::newRow("talk") << "pushButton_talk"
                              << "Talk" << button;
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QSize, least);
        FormTabSearch tab;
        // Looked up by the common base class so that push buttons and the tool button go through
        // the same check.
        auto *control = tab.findChild<QAbstractButton *>(name);
        QVERIFY(control);
        QCOMPARE(control->text(), text);
        // The limits are lower bounds on the configured minimum, not on the size after layout, so
        // a larger minimum passes too.
        QVERIFY(control->minimumWidth() >= least.width() && control->minimumHeight() >= least.height());
        QVERIFY(child<QLineEdit>(tab, "lineEdit_update_file")->minimumWidth() >= 372);
    }
};

// Supplies main() with the application object that the widgets need. The include below brings in
// the moc output, needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SearchFormTest)
#include "search_form_test.moc"
