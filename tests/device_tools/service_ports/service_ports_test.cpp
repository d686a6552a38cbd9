// The reserved ports and the camera ports each page compares, read from a simulated camera.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/pages/serviceports.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/sdkcontext.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks which ports each settings page refuses, first as plain list arithmetic and then against a
// simulated camera. A page's used ports are its reserved list followed by the camera ports it
// compares; FirstConflict looks for the page's own ports among them, and Check does the whole job
// for one port of one device. The streaming pages are tested by a table of refusals and by the
// order of their reads, the other pages by the ports they collect. The metatype declaration lets a
// page be a column of test data, and it has to stand at global scope.
Q_DECLARE_METATYPE(ServicePorts::Page)

namespace {

using Page = ServicePorts::Page;
using Field = ServicePorts::Field;

// These keys serve three purposes: matching entries of the camera's HTTP log, choosing the request
// a fault applies to, and naming the records a camera lacks.
const char kGetNet[] = "/cgi/network.cgi?get=net";
const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";
const char kGetHik[] = "/cgi/network.cgi?get=hik";
const char kGetMeari[] = "/cgi/network.cgi?get=meari";

// The order counts in all these lists, because QCOMPARE compares them element by element.
const QVector<quint16> kListA { 22,   65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876,
                                1234, 2234,  1235, 2235, 1236,  1237,  1238,  2238,  1239 };
// The 18 ports of kListA with 8200, 3704 and 8045 added at the end.
const QVector<quint16> kListB { 22,   65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234, 2234,
                                1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };
// kListB with 443 inserted after 22.
const QVector<quint16> kListC { 22,   443,  65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234,
                                2234, 1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };
// kListA with 80, 443, 554, 60000 and 61000 inserted after 22. It lacks 8200, 3704 and 8045, which
// is why the RTMP page accepts 8045 when the RTSP page refuses it.
const QVector<quint16> kListD { 22,    80,   443,  554,  60000, 61000, 65500, 3001, 3702, 60001, 60002, 60005,
                                60006, 9876, 1234, 2234, 1235,  2235,  1236,  1237, 1238, 2238,  1239 };

const Page kStreamingPages[] = { Page::Rtmp, Page::Rtsp, Page::Rtp, Page::Hik, Page::Meari };

// Gives the words used in the refusedBy column. Pages outside kStreamingPages share "other", which
// no row of that column contains.
QString PageName(Page page)
{
    switch (page) {
    case Page::Rtmp:
        return "rtmp";
    case Page::Rtsp:
        return "rtsp";
    case Page::Rtp:
        return "rtp";
    case Page::Hik:
        return "hik";
    case Page::Meari:
        return "meari";
    default:
        return "other";
    }
}

// The camera's ports as a row sees them: "name=value" pairs over these defaults.
QMap<Field, quint16> CameraPorts(const QString &changes)
{
    QMap<Field, quint16> ports { { Field::Http, 8080 },     { Field::Https, 8443 },
                                 { Field::Listen, 30001 },  { Field::Update, 30002 },
                                 { Field::RtspPort, 5554 }, { Field::RtspsPort, 3322 },
                                 { Field::HikPort, 7660 },  { Field::MeariPort, 7000 } };
    // Only these six ports can be changed from a row; the listen and update ports keep 30001 and
    // 30002.
    const QMap<QString, Field> names { { "http", Field::Http },     { "https", Field::Https },
                                       { "rtsp", Field::RtspPort }, { "rtsps", Field::RtspsPort },
                                       { "hik", Field::HikPort },   { "meari", Field::MeariPort } };
    // For "http=0,rtsp=554" the first pass sets Http to 0 and the second sets RtspPort to 554,
    // while the other defaults stay.
    for (const QString &change : changes.split(',', Qt::SkipEmptyParts))
        ports[names.value(change.section('=', 0, 0))] = quint16(change.section('=', 1).toUInt());
    return ports;
}

// The used list of a row: its reserved list, then the camera's ports it compares.
QVector<quint16> UsedBy(Page page, const QMap<Field, quint16> &camera)
{
    // Builds the list without a camera, so the refusal table tests the choice of ports apart from
    // the reading of them.
    QVector<quint16> used = ServicePorts::Reserved(page);
    for (Field field : ServicePorts::Compared(page))
        used << camera.value(field);
    return used;
}

// Holds the same ports in the same order as kListC, and serves the pages outside the streaming
// group.
const QVector<quint16> kReserved { 22,   443,  65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234,
                                   2234, 1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };

} // namespace

class ServicePortsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Runs once before the other tests, so the variable is set before any of them starts a fleet.
    // The directory is a member and is removed only when the test object goes.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void reservedLists()
    {
        // The Ports page does not reserve 443, which sits at index 1 of kReserved. Removing it
        // there leaves the order of the rest intact.
        QVector<quint16> withoutHttps = kReserved;
        withoutHttps.removeAt(1);
        QCOMPARE(ServicePorts::Reserved(ServicePorts::Page::Ports), withoutHttps);
        for (auto page : { ServicePorts::Page::DateTime, ServicePorts::Page::Ddns, ServicePorts::Page::Email,
                           ServicePorts::Page::AlarmCenter })
            QCOMPARE(ServicePorts::Reserved(page), kReserved);
        QCOMPARE(ServicePorts::Reserved(Page::Rtp), kListA);
        QCOMPARE(ServicePorts::Reserved(Page::Rtsp), kListB);
        QCOMPARE(ServicePorts::Reserved(Page::Meari), kListB);
        QCOMPARE(ServicePorts::Reserved(Page::Hik), kListC);
        QCOMPARE(ServicePorts::Reserved(Page::Rtmp), kListD);
    }

    // The comparison: the first own port that meets a used port or an earlier own port; 0 meets
    // nothing.
    void firstConflict()
    {
        // The result is an index into the first list, not a port: 5 is unused and 6 meets the used
        // 6, so the answer is 1. When nothing meets, it is -1.
        QCOMPARE(ServicePorts::FirstConflict({ 5, 6 }, { 1, 6 }), 1);
        QCOMPARE(ServicePorts::FirstConflict({ 5, 6 }, { 1, 2 }), -1);
        // Neither 5 is in the used list, but the second repeats the first, so the later of the two
        // is reported.
        QCOMPARE(ServicePorts::FirstConflict({ 5, 5 }, { 1, 2 }), 1);
        QCOMPARE(ServicePorts::FirstConflict({ 0 }, { 0, 22 }), -1);
        // The 0 is passed over although the used list holds a 0 as well, and the search goes on to
        // 22 at index 1.
        QCOMPARE(ServicePorts::FirstConflict({ 0, 22 }, { 0, 22 }), 1);
        QCOMPARE(ServicePorts::FirstConflict({}, { 22 }), -1);
    }

    // The streaming rows on a camera whose ports are given: which own port each refuses.
    void streamingRows_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("refusedBy"); // the pages that refuse it
        QTest::newRow("22") << "" << 22 << "rtmp rtsp rtp hik meari";
        QTest::newRow("8045") << "" << 8045 << "rtsp hik meari";
        // Only kListD holds 554, so with the camera's RTSP port elsewhere the RTMP page alone
        // refuses it. The next row moves the RTSP port there, and the pages that compare it join
        // in.
        QTest::newRow("554, RTSP elsewhere") << "rtsp=5554" << 554 << "rtmp";
        QTest::newRow("554 as the RTSP port") << "rtsp=554" << 554 << "rtmp rtp hik meari";
        QTest::newRow("HTTP port") << "http=8080" << 8080 << "rtsp rtp hik meari";
        QTest::newRow("HTTP port 80") << "http=80" << 80 << "rtmp rtsp rtp hik meari";
        QTest::newRow("443, HTTPS elsewhere") << "https=8443" << 443 << "rtmp hik";
        QTest::newRow("443 as the HTTPS port") << "https=443" << 443 << "rtmp rtsp rtp hik meari";
        // The RTMP page is absent here: it compares the camera's RTSP port but not its RTSPS port.
        QTest::newRow("RTSPS port") << "rtsps=3322" << 3322 << "rtp hik meari";
        QTest::newRow("HIK port") << "hik=7660" << 7660 << "rtsp rtp meari";
        QTest::newRow("MEARI port") << "meari=7000" << 7000 << "rtsp rtp hik";
        QTest::newRow("free") << "" << 8246 << "";
        QTest::newRow("ports of 0") << "http=0,https=0,rtsp=0,rtsps=0,hik=0,meari=0" << 0 << "";
    }
    void streamingRows()
    {
        QFETCH(QString, camera);
        QFETCH(int, port);
        QFETCH(QString, refusedBy);
        const QMap<Field, quint16> ports = CameraPorts(camera);
        for (Page page : kStreamingPages) {
            // One own port is passed, so a conflict can only be at index 0 and a free port gives
            // -1.
            const bool refused = ServicePorts::FirstConflict({ quint16(port) }, UsedBy(page, ports)) == 0;
            QVERIFY2(refused == refusedBy.split(' ').contains(PageName(page)), qPrintable(PageName(page)));
        }
    }

    // Against a camera: each row reads exactly its records in its order.
    void rowReads_data()
    {
        QTest::addColumn<ServicePorts::Page>("page");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("rtmp") << Page::Rtmp << QStringList { kGetRtsp };
        QTest::newRow("rtsp") << Page::Rtsp << QStringList { kGetNet, kGetHik, kGetMeari };
        QTest::newRow("rtp") << Page::Rtp << QStringList { kGetNet, kGetMeari, kGetHik, kGetRtsp };
        QTest::newRow("hik") << Page::Hik << QStringList { kGetNet, kGetRtsp, kGetMeari };
        QTest::newRow("meari") << Page::Meari << QStringList { kGetNet, kGetRtsp, kGetHik };
    }
    void rowReads()
    {
        QFETCH(ServicePorts::Page, page);
        QFETCH(QStringList, reads);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        // Requests made while the fleet started would otherwise be counted among the reads of the
        // check.
        fleet.Camera(0).log().clear();
        QCOMPARE(ServicePorts::Check(page, fleet.Mac(0), 8246), ServicePorts::Result::Free);
        QStringList seen;
        for (const SimLogEntry &entry : fleet.Camera(0).log().http()) {
            // Other requests may stand between these, so only the four port records are kept, in
            // the order the camera received them. The list is built before the second Check, whose
            // reads would add to the log.
            if (QStringList({ kGetNet, kGetRtsp, kGetHik, kGetMeari }).contains(entry.key))
                seen << entry.key;
        }
        QCOMPARE(seen, reads);
        QCOMPARE(ServicePorts::Check(page, fleet.Mac(0), 22), ServicePorts::Result::InUse);
    }

    // A refused read, a silent camera and a camera logged out fail the check; a camera without
    // the HIK service lets a port through that its HIK record would hold.
    void streamingReadFailures()
    {
        PageFleet fleet;
        // The camera has no HIK record, so 7660 passes here, whereas a camera with the fixture's
        // HIK port makes that port a used one.
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) { config.missingKinds << kGetHik; }));
        QCOMPARE(ServicePorts::Check(Page::Meari, fleet.Mac(0), 7660), ServicePorts::Result::Free);
        fleet.Camera(0).setFault(kGetRtsp, *SimFault::parse("code:1"));
        QCOMPARE(ServicePorts::Check(Page::Hik, fleet.Mac(0), 8246), ServicePorts::Result::ReadFailed);
        fleet.Camera(0).setFault(kGetRtsp, *SimFault::parse("silence"));
        // Shortens the wait for the silent camera. The SDK context is shared by the whole process,
        // so the override is lifted before the result is compared: a failed QCOMPARE returns at
        // once and would leave it in force for later tests.
        NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(200);
        const ServicePorts::Result silent = ServicePorts::Check(Page::Meari, fleet.Mac(0), 8246);
        NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(0);
        QCOMPARE(silent, ServicePorts::Result::ReadFailed);
        fleet.Camera(0).clearFaults();
        // With the faults gone the same check succeeds, so an earlier failure is not remembered.
        QCOMPARE(ServicePorts::Check(Page::Meari, fleet.Mac(0), 8246), ServicePorts::Result::Free);
        fleet.Device(0)->Close();
        fleet.Camera(0).log().clear();
        QCOMPARE(ServicePorts::Check(Page::Meari, fleet.Mac(0), 8246), ServicePorts::Result::ReadFailed);
        // A closed device fails the check without a single HTTP request reaching the camera.
        QCOMPARE(fleet.Camera(0).log().http().size(), 0);
    }

    // net.xml gives the camera's listen, http and update ports; RTSP 554 and RTSPS 322, HIK
    // 7660, MEARI 8000 come from the fixtures.
    void comparedPorts_data()
    {
        QTest::addColumn<ServicePorts::Page>("page");
        QTest::addColumn<QStringList>("ports");
        // The words http, listen and update stand for ports read from the camera during the test,
        // while numbers are taken as they are. This page compares none of the three, but it is the
        // one here that includes the RTSPS port 322.
        QTest::newRow("ports") << ServicePorts::Page::Ports << QStringList { "554", "322", "7660", "8000" };
        QTest::newRow("date and time") << ServicePorts::Page::DateTime
                                       << QStringList { "http", "listen", "update", "554", "7660", "8000" };
        QTest::newRow("ddns") << ServicePorts::Page::Ddns
                              << QStringList { "listen", "update", "554", "7660", "8000" };
        QTest::newRow("e-mail") << ServicePorts::Page::Email
                                << QStringList { "http", "listen", "update", "554", "7660", "8000" };
        QTest::newRow("alarm centre") << ServicePorts::Page::AlarmCenter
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
        // A port of 0 meets nothing in a comparison, so the expected list is only worth checking
        // when all three are set.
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
        // ReadUsed delivers just the camera's ports in comparison order; the expected list
        // contains none of the reserved ones.
        QVERIFY(ServicePorts::ReadUsed(page, *fleet.Device(0), &used));
        QCOMPARE(used.toList(), expected.toList());
        // The four checks cover the ways to an answer: 554 is held by the camera's RTSP record,
        // 3702 is reserved, 8245 is neither, and 443 is reserved on every page of this table
        // except Ports.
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
        // In comparedPorts the same page refuses 554 because of the RTSP record; without that
        // service the port is free.
        QCOMPARE(ServicePorts::Check(ServicePorts::Page::Ddns, fleet.Mac(0), 554),
                 ServicePorts::Result::Free);
        // This read is refused by a service the camera does have, so the answer is ReadFailed even
        // though 8245 is otherwise a free port.
        fleet.Camera(0).setFault(kGetHik, *SimFault::parse("code:1"));
        QCOMPARE(ServicePorts::Check(ServicePorts::Page::Ddns, fleet.Mac(0), 8245),
                 ServicePorts::Result::ReadFailed);
        QCOMPARE(ServicePorts::Check(ServicePorts::Page::Ddns, "00:00:00:00:00:00", 8245),
                 ServicePorts::Result::ReadFailed);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(ServicePortsTest)
#include "service_ports_test.moc"
