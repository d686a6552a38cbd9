#include "device_tools/devicelisttab.h"
#include "device_tools/formpopconfigure.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <thread>

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

    static QList<DeviceListTab *> tabs(MainWindow &window)
    {
        return { window.searchTab(), window.paramTab(), window.exportTab() };
    }
    static QString status(DeviceListTab *tab, int row) { return tab->list()->topLevelItem(row)->text(1); }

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
    }

    // Signals emitted on another thread reach the tabs on the GUI thread, each to its tabs.
    void signalsReachTheirTabs()
    {
        MainWindow window;
        QVERIFY(FakeNetSdk::Instance().Searching());
        QCOMPARE(window.tabWidget()->count(), 3);
        std::thread emitter([&window] {
            emit window.SearchResult("00:1A:2B:00:00:01");
            emit window.SearchResult("00:1A:2B:00:00:02");
            emit window.SearchResult("00:1A:2B:00:00:01");
            emit window.NetResult("00:1A:2B:00:00:01", 2, 1); // not a network state
        });
        emitter.join();
        for (DeviceListTab *tab : tabs(window))
            QTRY_COMPARE(tab->macs(), QStringList({ "00:1A:2B:00:00:01", "00:1A:2B:00:00:02" }));
        for (DeviceListTab *tab : tabs(window))
            QCOMPARE(status(tab, 0), QString("Offline"));

        emit window.NetResult("00:1A:2B:00:00:01", 1, 1);
        for (DeviceListTab *tab : tabs(window))
            QCOMPARE(status(tab, 0), QString("Online"));

        emit window.RemoveDevice("00:1A:2B:00:00:02");
        QCOMPARE(window.searchTab()->macs().size(), 2);

        emit window.RemoveAllDevice();
        for (DeviceListTab *tab : tabs(window))
            QVERIFY(tab->macs().isEmpty());
    }

    void reInitFormBuildsNewTabs()
    {
        MainWindow window;
        emit window.SearchResult("00:1A:2B:00:00:03");
        QPointer<DeviceListTab> old = window.searchTab();
        emit window.ReInitForm();
        QVERIFY(old.isNull());
        QCOMPARE(window.tabWidget()->count(), 3);
        for (DeviceListTab *tab : tabs(window))
            QVERIFY(tab && tab->macs().isEmpty());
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
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
