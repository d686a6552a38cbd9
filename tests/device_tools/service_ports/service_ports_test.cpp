// The reserved ports and the camera ports each page compares, read from a simulated camera.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/pages/serviceports.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(ServicePorts::Page)

namespace {

const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";
const char kGetHik[] = "/cgi/network.cgi?get=hik";

const QVector<quint16> kReserved { 22,   443,  65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234,
                                   2234, 1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };

} // namespace

class ServicePortsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void reservedLists()
    {
        QVector<quint16> withoutHttps = kReserved;
        withoutHttps.removeAt(1);
        QCOMPARE(ServicePorts::Reserved(ServicePorts::Page::Ports), withoutHttps);
        for (auto page :
             { ServicePorts::Page::DateTime, ServicePorts::Page::Ddns, ServicePorts::Page::Email })
            QCOMPARE(ServicePorts::Reserved(page), kReserved);
    }

    // net.xml gives the camera's listen, http and update ports; RTSP 554 and RTSPS 322, HIK
    // 7660, MEARI 8000 come from the fixtures.
    void comparedPorts_data()
    {
        QTest::addColumn<ServicePorts::Page>("page");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("ports") << ServicePorts::Page::Ports << QStringList { "554", "322", "7660", "8000" };
        QTest::newRow("date and time") << ServicePorts::Page::DateTime
                                       << QStringList { "http", "listen", "update", "554", "7660", "8000" };
        QTest::newRow("ddns") << ServicePorts::Page::Ddns
                              << QStringList { "listen", "update", "554", "7660", "8000" };
        QTest::newRow("e-mail") << ServicePorts::Page::Email
                                << QStringList { "http", "listen", "update", "554", "7660", "8000" };
    }
    void comparedPorts()
    {
        QFETCH(ServicePorts::Page, page);
        QFETCH(QStringList, ports);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        NSD_NET_CFG_S net {};
        QCOMPARE(fleet.Device(0)->GetParam(NSD_PARAM_NET, &net, 0, 0), 0);
        QVERIFY(net.http != 0 && net.listen != 0 && net.update != 0);
        QVector<quint16> expected;
        for (const QString &port : ports) {
            if (port == "http")
                expected << net.http;
            else if (port == "listen")
                expected << net.listen;
            else if (port == "update")
                expected << net.update;
            else
                expected << port.toUShort();
        }
        QVector<quint16> used;
        QVERIFY(ServicePorts::ReadUsed(page, *fleet.Device(0), &used));
        QCOMPARE(used.toList(), expected.toList());
        QCOMPARE(ServicePorts::Check(page, fleet.Mac(0), 554), ServicePorts::Result::InUse);
        QCOMPARE(ServicePorts::Check(page, fleet.Mac(0), 3702), ServicePorts::Result::InUse);
        QCOMPARE(ServicePorts::Check(page, fleet.Mac(0), 8245), ServicePorts::Result::Free);
        QCOMPARE(ServicePorts::Check(page, fleet.Mac(0), 443),
                 page == ServicePorts::Page::Ports ? ServicePorts::Result::Free
                                                   : ServicePorts::Result::InUse);
    }

    // A service the camera lacks adds no port; any other failed read fails the check.
    void absentServiceAndFailedRead()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) { config.missingKinds << kGetRtsp; }));
        QCOMPARE(ServicePorts::Check(ServicePorts::Page::Ddns, fleet.Mac(0), 554),
                 ServicePorts::Result::Free);
        fleet.Camera(0).setFault(kGetHik, *SimFault::parse("code:1"));
        QCOMPARE(ServicePorts::Check(ServicePorts::Page::Ddns, fleet.Mac(0), 8245),
                 ServicePorts::Result::ReadFailed);
        QCOMPARE(ServicePorts::Check(ServicePorts::Page::Ddns, "00:00:00:00:00:00", 8245),
                 ServicePorts::Result::ReadFailed);
    }
};

QTEST_MAIN(ServicePortsTest)
#include "service_ports_test.moc"
