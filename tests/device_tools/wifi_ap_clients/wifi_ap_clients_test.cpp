// "WIFI Connections": the clients of a camera's access point, row i for entry i.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/network/formparamwifiapconnect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Names the request in the canned bodies, the answer scripts, the faults and the log, so the text
// must match what the page sends.
const char kClients[] = "/cgi/network.cgi?get=wifi_apconnect";

// Each pair is address, then MAC. An empty address leaves the attribute out instead of writing an
// empty one.
QByteArray ClientsBody(const QList<QPair<QByteArray, QByteArray>> &clients)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    for (const auto &client : clients) {
        body += "<connect";
        if (!client.first.isEmpty())
            body += " ipaddr=\"" + client.first + "\"";
        body += " mac=\"" + client.second + "\" />\n";
    }
    return body + "</root>\n";
}

int Reads(SimCamera &camera)
{
    return camera.log().http(QLatin1String(kClients)).size();
}

// The rows' texts: "ip mac", empty for a row without cells.
QStringList Rows(FormParamWifiApConnect &list)
{
    auto *table = list.findChild<QTableView *>(QStringLiteral("tableView"));
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 2; ++column) {
            // The cells are line edits laid over the view, so the text comes from them and not
            // from the model. A cell without one is skipped, which makes a row without editors an
            // empty string.
            if (auto *edit
                = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, column))))
                cells << edit->text();
        }
        rows << cells.join(' ');
    }
    return rows;
}

} // namespace

// Each test starts its own simulated cameras and a fresh list, so logged reads begin at zero.
class WifiApClientsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // PUBLIC points at m_public for the whole run; the directory goes when the test object does.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void rows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("rows");
        // Sorting would move .102 to the end. The camera's lower case MACs come out in capitals.
        QTest::newRow("three, in answer order")
            << ClientsBody({ { "192.168.10.102", "3c:22:fb:01:02:05" },
                             { "192.168.10.100", "3c:22:fb:01:02:03" },
                             { "192.168.10.101", "3c:22:fb:01:02:04" } })
            << QStringList({ "192.168.10.102 3C:22:FB:01:02:05", "192.168.10.100 3C:22:FB:01:02:03",
                             "192.168.10.101 3C:22:FB:01:02:04" });
        // The first entry keeps an empty row, so the second stays in row 1; its short MAC parts
        // are padded to two digits.
        QTest::newRow("entry without address")
            << ClientsBody({ { "", "3c:22:fb:01:02:03" }, { "192.168.10.101", "a:b:c:d:e:f" } })
            << QStringList({ "", "192.168.10.101 0A:0B:0C:0D:0E:0F" });
        QList<QPair<QByteArray, QByteArray>> twenty;
        QStringList sixteen;
        for (int i = 0; i < 20; ++i) {
            twenty << qMakePair("10.0.0." + QByteArray::number(i + 1), QByteArray("00:00:00:00:00:01"));
            if (i < 16)
                sixteen << QString("10.0.0.%1 00:00:00:00:00:01").arg(i + 1);
        }
        QTest::newRow("twenty entries") << ClientsBody(twenty) << sixteen;
        QTest::newRow("none") << ClientsBody({}) << QStringList();
    }
    void rows()
    {
        QFETCH(QByteArray, body);
        PageFleet fleet;
        QVERIFY(
            fleet.Start({ 0 }, [&](int, SimCameraConfig &config) { config.fixtureBodies[kClients] = body; }));
        FormParamWifiApConnect list;
        list.show();
        list.SetMac(fleet.Mac(0));
        // Without this wait the row "none" could pass before the camera was asked.
        QTRY_COMPARE(Reads(fleet.Camera(0)), 1);
        QFETCH(QStringList, rows);
        QTRY_COMPARE(Rows(list), rows);
    }

    // "Refresh" reads again: a client that left loses its row; a failed read keeps the rows.
    void refresh()
    {
        PageFleet fleet;
        const QByteArray both = ClientsBody(
            { { "192.168.10.100", "3c:22:fb:01:02:03" }, { "192.168.10.101", "3c:22:fb:01:02:04" } });
        const QByteArray one = ClientsBody({ { "192.168.10.101", "3c:22:fb:01:02:04" } });
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            // The first read gets both clients, the second only .101.
            config.answerScripts[kClients] = { both, one };
        }));
        MessageBoxRecorder boxes;
        FormParamWifiApConnect list;
        list.show();
        list.SetMac(fleet.Mac(0));
        QTRY_COMPARE(Rows(list),
                     QStringList({ "192.168.10.100 3C:22:FB:01:02:03", "192.168.10.101 3C:22:FB:01:02:04" }));

        auto *refresh = list.findChild<QPushButton *>(QStringLiteral("pushButton_refresh"));
        refresh->click();
        QTRY_COMPARE(Rows(list), QStringList({ "192.168.10.101 3C:22:FB:01:02:04" }));

        // Set once the second answer shows, so the third read is the one that fails.
        fleet.Camera(0).setFault(QLatin1String(kClients), *SimFault::parse("close"));
        refresh->click();
        // One box in all, so the two good reads opened none. Once it is there the failed read is
        // over and the rows can be compared without waiting.
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(Rows(list), QStringList({ "192.168.10.101 3C:22:FB:01:02:04" }));
    }
};

QTEST_MAIN(WifiApClientsTest)
#include "wifi_ap_clients_test.moc"
