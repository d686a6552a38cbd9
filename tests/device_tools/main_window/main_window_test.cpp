#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formpopconfigure.h"
#include "device_tools/formtabparam.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "device_tools/widgets/deviceicons.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
#include "tests/device_tools/support/devicetreeprobe.h"
#include "tests/device_tools/support/loglines.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <thread>

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

    // Whether the device tree of a tab (Configurations or Export) shows the device of row as online.
    static bool online(QWidget *tab, int row)
    {
        const QTreeWidgetItem *item
            = tab->findChild<QTreeWidget *>("treeWidget_device")->topLevelItem(0)->child(row);
        return item->icon(0).pixmap(16).toImage() == DeviceIcons::netState(1).pixmap(16).toImage();
    }

    static DevicePtr failedDevice(uint8_t lastMacByte, const char *ip, int result)
    {
        DevicePtr device(new DeviceObject());
        const DeviceSearchRecord record = MakeRecord(lastMacByte, ip);
        device->UpdateSearchInfo(&record, 0);
        device->SetLastResult(result);
        return device;
    }
    // The IP column of the open result list.
    static QStringList listedIps(MainWindow &window)
    {
        QAbstractItemModel *model = window.configureStatus()->findChild<QTableView *>()->model();
        QStringList ips;
        for (int row = 0; row < model->rowCount(); ++row)
            ips << model->index(row, 1).data().toString();
        return ips;
    }

private slots:
    void initTestCase()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::Init();
    }
    void cleanupTestCase() { DeviceToolsApp::Shutdown(); }

    // Building and showing the window connects every slot named after a widget to that widget.
    void noUnmatchedSlotNames()
    {
        const LogLines log;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(50);
        }
        QCOMPARE(log.anyContains({ "connectSlotsByName" }), QString());
    }

    // Signals emitted on another thread reach the tabs on the GUI thread, each to its tabs.
    void signalsReachTheirTabs()
    {
        const QString first = "00:1A:2B:3C:4D:01";
        const QString second = "00:1A:2B:3C:4D:02";
        MainWindow window;
        QVERIFY(FakeNetSdk::Instance().Searching());
        QCOMPARE(window.tabWidget()->count(), 3);
        std::thread emitter([&window] {
            for (uint8_t last : { 1, 2, 1 }) {
                const DeviceSearchRecord record = MakeRecord(last, "127.0.0.9");
                DeviceToolsApp::OnSearchReply(&record, 0);
            }
            emit window.NetResult("00:1A:2B:3C:4D:01", 2, 1); // not a network state
        });
        emitter.join();
        FormTabSearch *search = window.searchTab();
        QTRY_COMPARE(SearchTabMacs(search), QStringList({ first, second }));
        QTRY_COMPARE(window.exportTab()->macs(), QStringList({ first, second }));
        QCOMPARE(window.paramTab()->macs(), QStringList({ first, second }));
        QVERIFY(!SearchTabOnline(search, 0));
        QVERIFY(!online(window.paramTab(), 0));
        QVERIFY(!online(window.exportTab(), 0));
        // The devices' own login reports end here; the operation report is the last word.
        for (const QString &mac : { first, second })
            DeviceToolsApp::GetDeviceObject(mac)->SetNotify(false);
        QTest::qWait(50);
        emit window.FactoryResult(second, 9, 1, QString());
        QCOMPARE(SearchTabText(search, 1, FormTabSearch::ColStatus), QString("Rebooting..."));

        emit window.NetResult(first, 1, 1);
        QVERIFY(SearchTabOnline(search, 0));
        QVERIFY(online(window.exportTab(), 0));
        QVERIFY(online(window.paramTab(), 0));

        emit window.RemoveDevice(second);
        QCOMPARE(SearchTabMacs(search).size(), 2);
        QCOMPARE(window.paramTab()->macs().size(), 2);
        QCOMPARE(window.exportTab()->macs().size(), 2);

        emit window.RemoveAllDevice();
        QVERIFY(SearchTabMacs(search).isEmpty());
        QVERIFY(window.exportTab()->macs().isEmpty());
        QVERIFY(window.paramTab()->macs().isEmpty());
        DeviceToolsApp::RemoveAllDevice();
    }

    // The discovery signals switch the search button; the start-up account is the tab's.
    void searchSignalsAndAccountComeFromTheSearchTab()
    {
        AppSettings::User = "installer";
        AppSettings::Password = "pw-start-1";
        MainWindow window;
        QCOMPARE(DeviceToolsApp::GetUserName(), QString("installer"));
        QCOMPARE(DeviceToolsApp::GetPassword(), QString("pw-start-1"));
        auto *button = window.searchTab()->findChild<QPushButton *>("pushButton_search");
        emit window.StopSearch();
        QCOMPARE(button->text(), QString("Start Search"));
        emit window.StartSearch();
        QCOMPARE(button->text(), QString("Stop Search"));
        AppSettings::User = "admin";
        AppSettings::Password = AppSettings::DefaultPassword;
    }

    void reInitFormBuildsNewTabs()
    {
        MainWindow window;
        const DeviceSearchRecord record = MakeRecord(3, "127.0.1.3", 9);
        DeviceToolsApp::OnSearchReply(&record, 0);
        QPointer<FormTabSearch> old = window.searchTab();
        QPointer<FormTabParam> oldParam = window.paramTab();
        QTRY_COMPARE(oldParam->macs().size(), 1);
        emit window.ReInitForm();
        QVERIFY(old.isNull() && oldParam.isNull());
        QCOMPARE(window.tabWidget()->count(), 3);
        QVERIFY(window.searchTab() && SearchTabMacs(window.searchTab()).isEmpty());
        QVERIFY(window.exportTab() && window.exportTab()->macs().isEmpty());
        QVERIFY(window.paramTab()->macs().isEmpty());
        DeviceToolsApp::RemoveAllDevice();
    }

    // A language switch while the Export tab's run waits for the camera's settings: the tabs are
    // built anew without waiting, and the camera's answer afterwards reaches nothing.
    void reInitFormDuringAnExportRun()
    {
        const char ip[] = "127.0.1.5";
        MainWindow window;
        FakeCamera camera;
        camera.ip = ip;
        camera.user = DeviceToolsApp::GetUserName();
        camera.password = DeviceToolsApp::GetPassword();
        FakeNetSdk::Instance().SetCamera(camera);
        const DeviceSearchRecord record = MakeRecord(5, ip);
        DeviceToolsApp::OnSearchReply(&record, 0);
        const QString mac = DeviceToolsApp::FormatMac(record.mac);
        QVERIFY(WaitFor([&] {
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            return device && device->IsLogin();
        }));
        window.show();
        FormTabParamExport *tab = window.exportTab();
        window.tabWidget()->setCurrentWidget(tab);
        QTRY_VERIFY(DeviceItemOf(tab, mac));
        ClickDeviceItem(tab, DeviceItemOf(tab, mac));
        tab->SetOptionGroupsEnabled(true); // the fake camera's records are none of a real one's
        DeviceToolsApp::SetAllChecked(true);
        tab->findChild<QGroupBox *>("groupBox_CustomParam")->setChecked(true);
        tab->findChild<QCheckBox *>("checkBox_img")->setChecked(true);
        tab->findChild<QLineEdit *>("lineEdit_password")->setText("admin-pass1");

        FakeNetSdk::Instance().HoldAnswers(true);
        FakeNetSdk::Instance().Take();
        MessageBoxRecorder boxes;
        tab->findChild<QPushButton *>("pushButton_export")->click();
        QVERIFY(WaitFor(
            [&] { return !FakeNetSdk::Instance().Log().filter(QString("%1 export").arg(ip)).isEmpty(); }));
        emit window.ReInitForm();
        const int heldTooLong = FakeNetSdk::Instance().AnswersHeldTooLong();
        FakeNetSdk::Instance().HoldAnswers(false);
        QVERIFY2(heldTooLong == 0, "the language switch waited for the camera");
        QVERIFY(window.exportTab() && window.exportTab() != tab);
        QVERIFY(!QGuiApplication::overrideCursor());
        QTest::qWait(2500); // the answer, and the run's end on its own
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        DeviceToolsApp::RemoveAllDevice();
    }

    // One result window at a time: a report while it is open is dropped, after closing a new one opens.
    void failureReportsOpenOneResultWindow()
    {
        MainWindow window;
        const QVector<DevicePtr> first { DevicePtr(), failedDevice(1, "127.0.0.2", 532225),
                                         failedDevice(2, "127.0.0.3", 532227) };
        // Posted from another thread by the signal's name, as the application core does.
        bool posted = false;
        std::thread emitter([&window, &first, &posted] {
            posted = QMetaObject::invokeMethod(&window, "ShowConfigureStatus", Qt::DirectConnection,
                                               Q_ARG(QVector<DevicePtr>, first));
        });
        emitter.join();
        QVERIFY(posted);
        QTRY_VERIFY(window.configureStatus());
        QPointer<QWidget> host = window.configureStatus()->window();
        QVERIFY(qobject_cast<FramelessWindow *>(host));
        QCOMPARE(host->windowTitle(), QStringLiteral("ERROR"));
        QVERIFY(host->isVisible());
        QCOMPARE(host->windowModality(), Qt::ApplicationModal);
        QVERIFY(host->windowFlags() & Qt::Dialog);
        QCOMPARE(window.configureStatus()->size(), QSize(600, 400));
        QCOMPARE(listedIps(window), QStringList({ "127.0.0.2", "127.0.0.3" }));

        const QVector<DevicePtr> second { failedDevice(3, "127.0.0.4", 532225) };
        emit window.ShowConfigureStatus(second);
        QCOMPARE(window.findChildren<FormPopConfigure *>().size(), 1);
        QCOMPARE(listedIps(window), QStringList({ "127.0.0.2", "127.0.0.3" }));

        host->close();
        QTRY_VERIFY(host.isNull());
        QVERIFY(!window.configureStatus());
        emit window.ShowConfigureStatus(second);
        QVERIFY(window.configureStatus());
        QCOMPARE(listedIps(window), QStringList({ "127.0.0.4" }));
    }

    // Rebuilding the tabs closes an open result window with its frame.
    void reInitFormClosesTheResultWindow()
    {
        MainWindow window;
        emit window.ShowConfigureStatus({ failedDevice(1, "127.0.0.2", 532225) });
        QPointer<QWidget> host = window.configureStatus()->window();
        QVERIFY(host && host != window.configureStatus());
        emit window.ReInitForm();
        QVERIFY(host.isNull());
        QVERIFY(!window.configureStatus());
        emit window.ShowConfigureStatus({ failedDevice(2, "127.0.0.3", 532225) });
        QCOMPARE(listedIps(window), QStringList({ "127.0.0.3" }));
    }

    // The program's end with the result window open, in the frame as the program builds it: as a
    // stop signal ends it (the frame closed, the shut-down, the frame deleted with the main window
    // in it), and the frame deleted without a close. The result window goes first.
    // Last: the close ends the core (started again for the next row) and asks the loop to end.
    void endsWithTheResultWindowOpen_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed, shut down, deleted") << true;
        QTest::newRow("deleted without a close") << false;
    }
    void endsWithTheResultWindowOpen()
    {
        QFETCH(bool, closed);
        auto frame = std::make_unique<FramelessWindow>();
        auto *window = new MainWindow;
        frame->setContentWidget(window);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        emit window->ShowConfigureStatus({ failedDevice(1, "127.0.0.2", 532225) });
        QPointer<QWidget> host = window->configureStatus()->window();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        if (closed) {
            frame->close();
            QVERIFY(host.isNull());
            DeviceToolsApp::Shutdown();
        }
        frame.reset();
        QVERIFY(host.isNull());
        DeviceToolsApp::Init();
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
