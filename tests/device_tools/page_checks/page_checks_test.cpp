// The text and address checks pages run on what the user typed.
#include "device_tools/pages/pagechecks.h"

#include "core_base/iputil.h"

#include <QLineEdit>
#include <QValidator>
#include <QtTest>

namespace {

quint32 Ip(const char *text)
{
    return MERZAN::IpToHostOrder(text);
}

QString Dotted(quint32 ip)
{
    return QString::fromStdString(MERZAN::HostOrderToIp(ip));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row; QFETCH reads a column of that row and QTEST
// compares a value with one.
class PageChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void ipv6_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("zone") << "fe80::1%eth0" << true;
        QTest::newRow("dotted ending") << "::ffff:192.168.1.10" << true;
        QTest::newRow("blanks around") << "  ::ffff:192.168.1.10\t" << true;
        QTest::newRow("blanks around ::1") << " ::1 " << true;
        QTest::newRow("eight groups") << "2001:DB8:0:0:8:800:200C:417A" << true;
        QTest::newRow("::") << "::" << true;
        QTest::newRow("trailing ::") << "fe80::" << true;
        // A dotted ending stands for two groups, so six groups and the dotted part make the full
        // eight.
        QTest::newRow("six groups and dotted") << "0:0:0:0:0:FFFF:129.144.52.38" << true;
        // The dotted part is stricter than the IPv4 check below: "010" is refused here but read as
        // 10 there. Leading zeros in hex groups, as in "0db8", are fine.
        QTest::newRow("leading zero in the dotted part") << "::ffff:192.168.1.010" << false;
        QTest::newRow("five digits") << "12345::1" << false;
        QTest::newRow("two gaps") << "1::2::3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "  " << false;
        // Without "::" there must be exactly eight groups; with it, as in the row after next,
        // eight written groups are too many because the gap has nothing left to stand for.
        QTest::newRow("seven groups") << "1:2:3:4:5:6:7" << false;
        QTest::newRow("nine groups") << "1:2:3:4:5:6:7:8:9" << false;
        QTest::newRow("eight groups and a gap") << "1:2:3:4::5:6:7:8" << false;
        QTest::newRow("single leading colon") << ":1::2" << false;
        // A percent sign must be followed by a zone name.
        QTest::newRow("empty zone") << "fe80::1%" << false;
        // A dotted part may stand only at the end.
        QTest::newRow("dotted in the middle") << "::1.2.3.4:1" << false;
        QTest::newRow("not hex") << "fe80::g" << false;
        QTest::newRow("IPv4 alone") << "192.168.1.10" << false;
        QTest::newRow("documentation prefix, blanks around") << " 2001:db8::1 " << true;
        QTest::newRow("a group with its leading zero") << "2001:0db8::1" << true;
        QTest::newRow("leading zero in a dotted part") << "::ffff:192.168.01.1" << false;
        QTest::newRow("not hex after a gap") << "2001:db8::g" << false;
    }
    void ipv6()
    {
        QFETCH(QString, text);
        QTEST(PageChecks::IsIpv6Text(text), "valid");
    }

    void ipv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("read"); // the dotted decimal of what is read
        QTest::newRow("plain") << "192.168.1.10" << true << "192.168.1.10";
        QTest::newRow("leading zeros") << "192.168.001.010" << true << "192.168.1.10";
        // Leading zeros don't make a part octal: "010" is read as 10, not 8, and "08", which is no
        // octal number at all, is read as 8.
        QTest::newRow("leading zeros in every part") << "010.001.001.001" << true << "10.1.1.1";
        QTest::newRow("08") << "8.8.8.08" << true << "8.8.8.8";
        QTest::newRow("zeros") << "0.0.0.0" << true << "0.0.0.0";
        QTest::newRow("256") << "256.1.1.1" << false << "";
        // A part has at most three digits, so "0001" is refused even though its value would fit.
        QTest::newRow("four digits") << "1.1.1.0001" << false << "";
        QTest::newRow("three parts") << "1.1.1" << false << "";
        QTest::newRow("trailing text") << "1.1.1.1x" << false << "";
        QTest::newRow("blank") << " 1.1.1.1" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void ipv4()
    {
        QFETCH(QString, text);
        QTEST(PageChecks::IsIpv4Text(text), "valid");
        quint32 ip = 0x01020304u;
        // IsIpv4Text and ReadIpv4 are held to the same column, so the two can't drift apart in
        // what they accept.
        QTEST(PageChecks::ReadIpv4(text, &ip), "valid");
        QFETCH(QString, read);
        QCOMPARE(Dotted(ip), read.isEmpty() ? QString("1.2.3.4") : read);
    }

    // (entered, loaded) -> messages in order and what is left in the fields.
    void staticAddress_data()
    {
        QTest::addColumn<QStringList>("entered"); // ip, mask, gateway
        QTest::addColumn<bool>("firstOnly");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left");
        // Also the expected result of the rows with a bad mask or gateway: those two equal the
        // loaded values, so restoring the one bad field gives this list again.
        const QStringList good { "192.168.1.30", "255.255.255.0", "192.168.1.1" };
        QTest::newRow("passes") << good << false << QStringList() << good;
        QTest::newRow("network address")
            << QStringList { "192.168.1.0", "255.255.255.0", "192.168.1.1" } << false
            << QStringList { "Invalid IP" } << QStringList { "192.168.1.20", "255.255.255.0", "192.168.1.1" };
        // Host part 255 has all its bits set, which is the subnet's broadcast address.
        QTest::newRow("broadcast address")
            << QStringList { "192.168.1.255", "255.255.255.0", "192.168.1.1" } << false
            << QStringList { "Invalid IP" } << QStringList { "192.168.1.20", "255.255.255.0", "192.168.1.1" };
        QTest::newRow("unusable address, then another subnet")
            << QStringList { "0.0.0.0", "255.255.255.0", "10.0.0.1" } << false
            << QStringList { "Invalid IP", "IP and gateway not in the same subnet" }
            << QStringList { "192.168.1.20", "255.255.255.0", "192.168.1.1" };
        QTest::newRow("first failure only")
            << QStringList { "0.0.0.0", "255.255.255.0", "10.0.0.1" } << true << QStringList { "Invalid IP" }
            << QStringList { "192.168.1.20", "255.255.255.0", "10.0.0.1" };
        QTest::newRow("mask with a hole") << QStringList { "192.168.1.30", "255.0.255.0", "192.168.1.1" }
                                          << false << QStringList { "Invalid SubMask" } << good;
        QTest::newRow("multicast gateway") << QStringList { "192.168.1.30", "255.255.255.0", "224.0.0.1" }
                                           << false << QStringList { "Invalid Gateway" } << good;
        QTest::newRow("gateway elsewhere")
            << QStringList { "192.168.1.30", "255.255.255.0", "192.168.2.1" } << false
            << QStringList { "IP and gateway not in the same subnet" } << good;
    }
    void staticAddress()
    {
        QFETCH(QStringList, entered);
        QFETCH(bool, firstOnly);
        PageChecks::StaticAddress address { Ip(qPrintable(entered[0])), Ip(qPrintable(entered[1])),
                                            Ip(qPrintable(entered[2])) };
        // The loaded IP ends in .20 while the good entry ends in .30, so the result shows whether
        // the IP was kept or put back.
        const PageChecks::StaticAddress loaded { Ip("192.168.1.20"), Ip("255.255.255.0"), Ip("192.168.1.1") };
        QStringList messages;
        for (const char *message : PageChecks::CheckStaticAddress(&address, loaded, firstOnly))
            messages << QString::fromLatin1(message);
        QTEST(messages, "messages");
        QTEST(QStringList({ Dotted(address.ip), Dotted(address.mask), Dotted(address.gateway) }), "left");
    }

    // Six parts of two hex digits with the same separator throughout, dash or colon, in either
    // case. Blanks aren't trimmed.
    void mac_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("dash, lower case") << "aa-bb-cc-dd-ee-ff" << true;
        QTest::newRow("colon, upper case") << "AA:BB:CC:DD:EE:FF" << true;
        QTest::newRow("no separators") << "AABBCCDDEEFF" << false;
        QTest::newRow("mixed separators") << "aa:bb-cc:dd:ee:ff" << false;
        QTest::newRow("one digit") << "a:bb:cc:dd:ee:ff" << false;
        QTest::newRow("five parts") << "aa:bb:cc:dd:ee" << false;
        QTest::newRow("blank after") << "aa:bb:cc:dd:ee:ff " << false;
    }
    void mac()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        // Start bytes that a refused text must leave untouched; they then print as
        // "01:02:03:04:05:06". An accepted text prints in upper case with colons, whichever way it
        // was typed.
        uint8_t mac[6] = { 1, 2, 3, 4, 5, 6 };
        QCOMPARE(PageChecks::ReadMacText(text, mac), read);
        QCOMPARE(PageChecks::MacText(mac),
                 read ? QString("AA:BB:CC:DD:EE:FF") : QString("01:02:03:04:05:06"));
    }

    void cjk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("ideograph alone") << QString::fromUtf8("中") << true;
        QTest::newRow("ideograph inside") << QString::fromUtf8("cam中1") << true;
        // The range counted as CJK runs from 0x4e00 to 0x9fa5, both ends included; these rows pin
        // the ends and the first character after it.
        QTest::newRow("first of the range") << QString(QChar(0x4e00)) << true;
        QTest::newRow("last of the range") << QString(QChar(0x9fa5)) << true;
        QTest::newRow("past the range") << QString(QChar(0x9fa6)) << false;
        QTest::newRow("accented letters") << QString::fromUtf8("café Ørsted") << false;
        // Full-width forms and kana lie outside that range, so they aren't found even though they
        // are East Asian text.
        QTest::newRow("full-width symbols") << QString::fromUtf8("！（）ＡＢ") << false;
        QTest::newRow("kana") << QString::fromUtf8("カメラ") << false;
        QTest::newRow("empty") << "" << false;
    }
    void cjk()
    {
        QFETCH(QString, text);
        QTEST(PageChecks::HasCjk(text), "found");
    }

    void port_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("80") << "80" << true;
        QTest::newRow("65535") << "65535" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("65536") << "65536" << false;
        // Only the plain form of a number is accepted, so "080" and "+80" are refused though both
        // would read as 80.
        QTest::newRow("leading zero") << "080" << false;
        QTest::newRow("sign") << "+80" << false;
        QTest::newRow("empty") << "" << false;
    }
    void port()
    {
        QFETCH(QString, text);
        QLineEdit edit;
        PageChecks::SetPortField(&edit);
        // Five characters are enough for the largest port, 65535.
        QCOMPARE(edit.maxLength(), 5);
        int pos = 0;
        // validate can also answer Intermediate, for text that may still become valid; that counts
        // as refused here. The validator is called directly, so the field's length limit plays no
        // part.
        QTEST(edit.validator()->validate(text, pos) == QValidator::Acceptable, "accepted");
    }
};

// Supplies main with a QApplication, which the QLineEdit needs. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PageChecksTest)
#include "page_checks_test.moc"
