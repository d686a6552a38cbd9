#include "device_tools/devicelisttab.h"
#include "device_tools/mainwindow.h"
#include "tests/device_tools/core_support/fakenetsdk.h"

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
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
