// The Search list's pure parts: running time, PTZ module, Status texts and the natural sort order.
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/qrzsortstandarditem.h"

#include <QStandardItemModel>
#include <QtTest>

#include <optional>

// Qt Test stores data columns by metatype, which lets statusText_data use std::optional<QString>
// as a column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Sorts texts the way the list sorts a column of that cell class.
QStringList Sorted(const QStringList &texts, bool natural)
{
    QStandardItemModel model;
    // The model takes ownership of the items, so nothing has to be deleted here.
    for (const QString &text : texts)
        model.appendRow(natural ? new QRZSortStandardItem(text) : new QStandardItem(text));
    // QStandardItemModel sorts ascending through the items' own operator<, so the cell class put
    // in above decides the order.
    model.sort(0);
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.item(row)->text();
    return out;
}

// An empty optional, meaning StatusText has no text for that type and result. It differs from an
// optional that holds an empty text.
const std::optional<QString> kLeave;

} // namespace

class SearchListTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void runTime_data()
    {
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<QString>("text");
        // Zero seconds gives no text at all, not "0Sec".
        QTest::newRow("zero") << 0u << QString();
        QTest::newRow("59 s") << 59u << "59Sec";
        // The text starts at the largest unit that is not zero, and the smaller ones follow even
        // when they are zero.
        QTest::newRow("60 s") << 60u << "1Min 0Sec";
        QTest::newRow("1 h") << 3600u << "1Hour 0Min 0Sec";
        QTest::newRow("1d 1h 1m 1s") << uint(86400 + 3600 + 60 + 1) << "1Day 1Hour 1Min 1Sec";
        // 256 is one more than eight bits can hold; a day count cut to one byte would come out as
        // 0.
        QTest::newRow("256 days") << uint(256 * 86400) << "256Day 0Hour 0Min 0Sec";
    }
    void runTime()
    {
        QFETCH(uint, seconds);
        QFETCH(QString, text);
        QCOMPARE(FormTabSearch::FormatRunTime(seconds), text);
    }

    void ptzType()
    {
        const uint32_t bit17and20 = (1u << 17) | (1u << 20);
        const QString bit17 = FormTabSearch::PtzTypeText(1u << 17, QString());
        QVERIFY(!bit17.isEmpty());
        // With bits 17 and 20 both set, the lower bit gives the text.
        QCOMPARE(FormTabSearch::PtzTypeText(bit17and20, QString()), bit17);
        // Shows that bit 20 alone reads differently, otherwise the comparison above would prove
        // nothing about precedence.
        QVERIFY(FormTabSearch::PtzTypeText(1u << 20, QString()) != bit17);
        // A module text passed in wins over the bits.
        QCOMPARE(FormTabSearch::PtzTypeText(bit17and20, "Own module"), QString("Own module"));
        // Bits 15 and 22 lie just outside the range 16 to 21 and give nothing.
        QCOMPARE(FormTabSearch::PtzTypeText(1u << 15 | 1u << 22, QString()), QString());
        QCOMPARE(FormTabSearch::PtzTypeText(0, QString()), QString());
        QStringList names;
        for (int bit = 16; bit <= 21; ++bit)
            names << FormTabSearch::PtzTypeText(1u << bit, QString());
        names.removeDuplicates();
        // Two bits sharing a text would have been merged by removeDuplicates, so six left means
        // six different texts.
        QCOMPARE(names.size(), 6);
    }

    void statusText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("data");
        QTest::addColumn<std::optional<QString>>("text");
        const QString insecure = "The password is not secure, please change the password in time!";
        // The values must be streamed in the order of the columns above.
        auto row = [](const char *name, int type, int result, const QString &data,
                      std::optional<QString> text) { QTest::newRow(name) << type << result << data << text; };
        row("upgrade done", 1, 0, "", QString("Upgrade success"));
        // The data is hex text of a little-endian number: 2D 00 00 00 is 0x2D, which is 45.
        row("send 4 bytes", 1, 1, "2D000000", QString("Send data: 45%"));
        row("send 1 byte", 1, 1, "2D", QString("Send data: 45%"));
        row("send no data", 1, 1, "", QString("Send data: 0%"));
        row("install 100", 1, 2, "64000000", QString("Program installation: 100%"));
        // Only the first four bytes count: 0A 00 00 00 is 10 and the trailing FFFF is ignored.
        row("install beyond 4 bytes", 1, 2, "0A000000FFFF", QString("Program installation: 10%"));
        row("sending failed", 1, 3, "", QString("Sending failure"));
        row("preparing", 1, 4, "", QString("Preparing to send..."));
        // Results without a progress text of their own get the prefix plus the error text of that
        // code.
        row("upgrade stopped", 1, 101, "", "Upgrade failure " + DeviceToolsApp::GetErrorText(101));
        row("upgrade file error", 1, 532424, "", "Upgrade failure " + DeviceToolsApp::GetErrorText(532424));
        row("ip modifying", 3, 0, "", QString("IP being modified..."));
        row("ip modified", 3, 1, "", QString("Modify IP successfully"));
        row("ip failed", 3, -1, "", QString("Failed to modify IP"));
        row("ip 2", 3, 2, "", kLeave);
        row("talk on", 4, 0, "", QString("Turn on talk"));
        row("talk off", 4, 1, "", QString("Turn off talk"));
        row("talk failed", 4, -3, "", QString("Talk exception"));
        row("talk 2", 4, 2, "", kLeave);
        row("save ok", 5, 0, "", QString("Configuration success"));
        // Unlike a failed upgrade, a failed save shows the bare error text without a prefix.
        row("save failed", 5, 532225, "", DeviceToolsApp::GetErrorText(532225));
        // From here on 0 means failure and 1 success, the reverse of types 1 and 5.
        row("login failed", 7, 0, "", QString("Login failed!"));
        row("login ok", 7, 1, "", QString("Login successful!"));
        row("login insecure", 7, 2, "", insecure);
        row("login 3", 7, 3, "", kLeave);
        row("reset failed", 8, 0, "", QString("Reset failed!"));
        row("reset ok", 8, 1, "", QString("Reset successful,ready to reboot"));
        row("reset 2", 8, 2, "", kLeave);
        row("reboot failed", 9, 0, "", QString("Reboot failed!"));
        row("reboot ok", 9, 1, "", QString("Rebooting..."));
        row("subnets on failed", 10, 0, "", QString("Open all subnet failed!"));
        row("subnets on", 10, 1, "", QString("Open all subnet!"));
        row("subnets off failed", 11, 0, "", QString("Close all subnet failed!"));
        row("subnets off", 11, 1, "", QString("Close all subnet!"));
        // -1 has a failure text for type 3 but none here.
        row("subnets off -1", 11, -1, "", kLeave);
        row("unknown type", 6, 0, "", kLeave);
        row("type 2", 2, 1, "", kLeave);
    }
    void statusText()
    {
        QFETCH(int, type);
        QFETCH(int, result);
        QFETCH(QString, data);
        QFETCH(std::optional<QString>, text);
        // Comparing optionals also compares whether there is a value, so an empty text would not
        // pass for kLeave.
        QCOMPARE(FormTabSearch::StatusText(type, result, data), text);
    }

    // Natural order for the Index, IP and MAC cells in every locale; plain text order elsewhere.
    void sortOrder_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : { "C", "en_US", "zh_CN" })
            QTest::newRow(name) << QString(name);
    }
    void sortOrder()
    {
        QFETCH(QString, locale);
        // A copy of the current default, which has to be taken before setDefault replaces it for
        // the whole program.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(Sorted({ "10", "2", "1" }, true), QStringList({ "1", "2", "10" }));
        QCOMPARE(Sorted({ "192.168.1.100", "192.168.1.10", "192.168.1.9", "10.0.0.1" }, true),
                 QStringList({ "10.0.0.1", "192.168.1.9", "192.168.1.10", "192.168.1.100" }));
        // As plain text "8080" comes first, since '0' is less than '1' at the second character.
        QCOMPARE(Sorted({ "81", "8080" }, false), QStringList({ "8080", "81" }));
        // An empty cell sorts before a filled one.
        QVERIFY(QRZSortStandardItem::Compare("", "1") < 0);
        QCOMPARE(QRZSortStandardItem::Compare("7", "7"), 0);
        QLocale::setDefault(before);
    }
};

QTEST_GUILESS_MAIN(SearchListTextsTest)
#include "search_list_texts_test.moc"
