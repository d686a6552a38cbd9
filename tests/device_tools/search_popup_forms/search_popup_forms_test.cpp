// The IP assignment popup's address rule and field checks, and the add-device popup's record and
// checks, without cameras.
#include "device_tools/adddevicerecord.h"
#include "device_tools/appsettings.h"
#include "device_tools/formparamadddevice.h"
#include "device_tools/formparamipconfig.h"
#include "device_tools/ipaddressplan.h"
#include "device_tools/ipv4text.h"

#include "core_base/iputil.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

uint32_t Ip(const char *text)
{
    return MERZAN::IpToHostOrder(text);
}

QString Text(uint32_t ip)
{
    return QString::fromStdString(MERZAN::HostOrderToIp(ip));
}

// Finds an edit field by its object name at any depth in the form. The callers use the pointer at
// once, so a field renamed in the form has to be renamed in these tests too.
template<class Form> QLineEdit *Field(Form &form, const char *name)
{
    return form.template findChild<QLineEdit *>(name);
}

} // namespace

// The popups are created without a parent and are never shown. The tests fill the fields by object
// name, call the button's slot directly and then read the tip label or the emitted signal.
class SearchPopupFormsTest : public QObject
{
    Q_OBJECT

private slots:
    void addressPlan_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QStringList>("expected"); // "address/gateway" per camera
        QTest::newRow("past the subnet")
            << "192.168.1.253"
            << "255.255.255.0"
            << "192.168.1.254"
            << QStringList { "192.168.1.253/192.168.1.254", "192.168.1.254/192.168.1.254",
                             "192.168.2.1/192.168.2.254", "192.168.2.2/192.168.2.254" };
        // /30: hosts .1 and .2 of every block of four; .3, .4, .7, .8 are skipped.
        QTest::newRow("small subnets") << "10.0.0.1"
                                       << "255.255.255.252"
                                       << "10.0.0.2"
                                       << QStringList { "10.0.0.1/10.0.0.2", "10.0.0.2/10.0.0.2",
                                                        "10.0.0.5/10.0.0.6", "10.0.0.6/10.0.0.6" };
        // /31 has no usable host: five candidates in a row fail and the sixth is taken all the same.
        QTest::newRow("five unusable")
            << "10.0.0.0"
            << "255.255.255.254"
            << "10.0.0.1" << QStringList { "10.0.0.0/10.0.0.1", "10.0.0.6/10.0.0.7", "10.0.0.12/10.0.0.13" };
    }
    void addressPlan()
    {
        QFETCH(QString, start);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QStringList, expected);
        QStringList got;
        // The length of the expected list is also the number of cameras the plan is asked for.
        for (const PlannedAddress &a : IpAddressPlan::Addresses(Ip(qPrintable(start)), Ip(qPrintable(mask)),
                                                                Ip(qPrintable(gateway)), expected.size()))
            got << Text(a.ip) + "/" + Text(a.gateway);
        QCOMPARE(got, expected);
    }

    void ipv4Text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "192.168.1.10"
                               << "192.168.1.10";
        // Read as octal, as C address parsers do with a leading zero, 010 would become 8.
        QTest::newRow("leading zeros are decimal") << "192.168.001.010"
                                                   << "192.168.1.10";
        QTest::newRow("part above 255") << "192.168.1.256"
                                        << "255.255.255.255";
        // The classic inet_aton would accept three parts and read this as 192.168.0.1.
        QTest::newRow("three parts") << "192.168.1"
                                     << "255.255.255.255";
        QTest::newRow("trailing text") << "192.168.1.1x"
                                       << "255.255.255.255";
        // Also a form that inet_aton accepts, as 127.0.0.1.
        QTest::newRow("hexadecimal") << "0x7f.0.0.1"
                                     << "255.255.255.255";
    }
    void ipv4Text()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QCOMPARE(Ipv4Text::FromHostOrder(Ipv4Text::ToHostOrder(text)), read);
        QCOMPARE(Ipv4Text::IsValid(text), read != "255.255.255.255");
    }

    // The fields are checked in their order; then Save's own refusals.
    void ipConfigChecks_data()
    {
        QTest::addColumn<QStringList>("fields"); // start, end, subnet, gateway, dns1, dns2
        QTest::addColumn<QString>("tip");
        // Passes all the checks. Each row below spoils a copy of it, so the tip can only come from
        // the changed fields.
        const QStringList good { "192.168.1.10", "192.168.1.11", "255.255.255.0",
                                 "192.168.1.1",  "8.8.8.8",      "8.8.4.4" };
        const char *const errors[] = { "Start IP error!", "End IP error!", "Subnet error!",
                                       "Gateway error!",  "DNS1 error!",   "DNS2 error!" };
        // Spoils field number bad and every field after it, so the tip must name the first wrong
        // one. With bad = 2 the subnet, the gateway and both DNS fields are wrong, and "Subnet
        // error!" is expected.
        for (int bad = 5; bad >= 0; --bad) {
            QStringList fields = good;
            for (int i = bad; i < 6; ++i)
                fields[i] = "1.2.3";
            QTest::newRow(errors[bad]) << fields << errors[bad];
        }
        // A copy of the good fields with field i replaced.
        auto with = [&](int i, const QString &text) {
            QStringList fields = good;
            fields[i] = text;
            return fields;
        };
        // The mask passes as an address, so the tip is not "Subnet error!". It leaves no host
        // part, and that makes the start address the unusable one.
        QTest::newRow("no usable host") << with(2, "255.255.255.255") << "Start IP error!";
        // Both are on one subnet here, yet a start equal to the gateway gets the same tip as a
        // gateway elsewhere.
        QTest::newRow("start is the gateway")
            << with(3, "192.168.1.10") << "IP and gateway are not on the same subnet!";
        QTest::newRow("gateway elsewhere")
            << with(3, "192.168.2.1") << "IP and gateway are not on the same subnet!";
        // The loopback address is also outside the cameras' subnet. The tip shows that the
        // gateway's usability is checked before the subnets are compared.
        QTest::newRow("unusable gateway") << with(3, "127.0.0.1") << "Gateway error!";
        // Likewise for a multicast start address: it is refused for itself before it is compared
        // with the gateway.
        QTest::newRow("unusable start") << with(0, "224.0.0.1") << "Start IP error!";
        QTest::newRow("network address") << with(0, "192.168.1.0") << "Start IP error!";
    }
    void ipConfigChecks()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, tip);
        FormParamIPConfig form(nullptr);
        form.SetDeviceList({ "00:1A:2B:3C:4D:01" }); // not registered: the fields stay as typed
        // Same order as the fields column, since the loop below pairs them by index.
        const char *const names[] = { "lineEdit_startIP", "lineEdit_endIP", "lineEdit_subnet",
                                      "lineEdit_gateway", "lineEdit_dns1",  "lineEdit_dns2" };
        for (int i = 0; i < 6; ++i)
            Field(form, names[i])->setText(fields[i]);
        // The slot runs directly and sets the tip before it returns. The label is read without
        // running the event loop because the tip clears itself after a while.
        form.on_pushButton_ipConfig_clicked();
        QLabel *label = form.findChild<QLabel *>("label_tipMessage");
        QCOMPARE(label->text(), tip);
        QCOMPARE(label->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
        // A refused Save must not have started the worker.
        QVERIFY(!form.IsWorking());
    }

    void ipConfigDhcpGreysTheFields()
    {
        FormParamIPConfig form(nullptr);
        QCheckBox *dhcp = form.findChild<QCheckBox *>("checkBox_dhcp");
        // click() behaves like the user's click and sends clicked as well as toggled, which
        // setChecked would not.
        dhcp->click();
        for (const char *name : { "lineEdit_startIP", "lineEdit_endIP", "lineEdit_subnet", "lineEdit_gateway",
                                  "lineEdit_dns1", "lineEdit_dns2" })
            QVERIFY2(!Field(form, name)->isEnabled(), name);
        // Greyed fields are still checked.
        form.on_pushButton_ipConfig_clicked();
        QLabel *tip = form.findChild<QLabel *>("label_tipMessage");
        QCOMPARE(tip->text(), QString("Start IP error!"));
        // The tip goes away by itself. The macro keeps the event loop running while it waits,
        // which a timer needs.
        QTRY_COMPARE_WITH_TIMEOUT(tip->text(), QString(), 3000);
        dhcp->click();
        QVERIFY(Field(form, "lineEdit_dns2")->isEnabled());
    }

    void ipConfigEndField()
    {
        FormParamIPConfig form(nullptr);
        // These cameras are not registered; only their number matters for the end address.
        form.SetDeviceList({ "A", "B", "C", "D" });
        Field(form, "lineEdit_startIP")->setText("192.168.1.253");
        // setText does not emit editingFinished, so the slot has to be called by hand.
        form.on_lineEdit_startIP_editingFinished();
        // The end is the start plus the camera count less one, by plain arithmetic: .253 + 3 gives
        // 192.168.2.0. It does not skip unusable addresses as the plan does, where the fourth
        // camera would get 192.168.2.2.
        QCOMPARE(Field(form, "lineEdit_endIP")->text(), QString("192.168.2.0"));
        Field(form, "lineEdit_startIP")->setText("192.168.001.010");
        form.on_lineEdit_startIP_editingFinished();
        // 010 is read as decimal 10, and 10 + 3 is 13.
        QCOMPARE(Field(form, "lineEdit_endIP")->text(), QString("192.168.1.13"));
    }

    void addRecordDefaults()
    {
        // Has to be set before the form is built, because the password field already holds it
        // right after construction.
        AppSettings::DefaultPassword = "factory-pw";
        FormParamAddDevice form(nullptr);
        QCOMPARE(Field(form, "lineEdit_startIP")->text(), QString("192.168.2.100"));
        QCOMPARE(Field(form, "lineEdit_port")->text(), QString("80"));
        QCOMPARE(Field(form, "lineEdit_username")->text(), QString("admin"));
        QCOMPARE(Field(form, "lineEdit_password")->text(), QString("factory-pw"));
        QCOMPARE(Field(form, "lineEdit_password")->echoMode(), QLineEdit::Password);
        QSignalSpy added(&form, &FormParamAddDevice::AddDevice);
        form.on_pushButton_add_clicked();
        QCOMPARE(added.count(), 1);
        const QString text = added.at(0).at(0).toString();
        // 56 bytes at two hex digits each: 32 for the user name, 16 for the password and 8 for
        // address and port.
        QCOMPARE(text.size(), 112);
        QCOMPARE(text.mid(96), QString("6402A8C050000000"));
        AddDeviceRecord record;
        QVERIFY(AddDeviceRecord::FromHex(text, &record));
        // Without a length the text is read up to its terminating zero, which works because
        // "admin" does not fill the field.
        QCOMPARE(QByteArray(record.user), QByteArray("admin"));
        QCOMPARE(QByteArray(record.password, 10), QByteArray("factory-pw"));
        QCOMPARE(record.Port(), uint16_t(80));
    }

    // Full fields (no terminating zero) and bytes of 0x80 and above survive the text.
    void addRecordRoundTrip()
    {
        FormParamAddDevice form(nullptr);
        // 31 characters and one more make exactly 32 Latin-1 bytes, so the field is full. The last
        // byte is 0xE9.
        const QString user = QString(31, 'u') + QChar(0xE9);
        // Fills the 16 bytes of the password in the same way, ending in 0xFF.
        const QString password = QString(15, 'p') + QChar(0xFF);
        Field(form, "lineEdit_username")->setText(user);
        Field(form, "lineEdit_password")->setText(password);
        Field(form, "lineEdit_startIP")->setText("200.201.202.203");
        // Above the largest port. It is limited to 65535 and the field is corrected; cut to 16
        // bits it would have become 4464.
        Field(form, "lineEdit_port")->setText("70000");
        QSignalSpy added(&form, &FormParamAddDevice::AddDevice);
        form.on_pushButton_add_clicked();
        QCOMPARE(Field(form, "lineEdit_port")->text(), QString("65535"));
        AddDeviceRecord record;
        QVERIFY(AddDeviceRecord::FromHex(added.at(0).at(0).toString(), &record));
        // The length must be given here, since a full field has no zero to stop at.
        QCOMPARE(QByteArray(record.user, 32), user.toLatin1());
        QCOMPARE(QByteArray(record.password, 16), password.toLatin1());
        QCOMPARE(Text(record.Ip()), QString("200.201.202.203"));
        QCOMPARE(record.Port(), uint16_t(65535));

        // An empty port field is no error: the record is still sent, with port 0.
        Field(form, "lineEdit_port")->clear();
        form.on_pushButton_add_clicked();
        // The same spy has now seen two signals, so the second record is at index 1.
        QVERIFY(AddDeviceRecord::FromHex(added.at(1).at(0).toString(), &record));
        QCOMPARE(record.Port(), uint16_t(0));
    }

    void addRecordChecks_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tip");
        // Characters outside Latin-1, which neither name field accepts.
        const QString cjk = QString::fromUtf8("用户");
        // All three fields are wrong here and user name and password in the next row, so the tips
        // show the order of the checks: address, user name, password.
        QTest::newRow("address") << "192.168.2" << cjk << cjk << "Start IP error!";
        QTest::newRow("user name before password")
            << "192.168.2.1" << cjk << cjk << "Username special characters exist!";
        QTest::newRow("password") << "192.168.2.1"
                                  << "admin" << cjk << "Passwords special characters exist!";
        // '€' is U+20AC, above the U+00FF that one Latin-1 byte can hold.
        QTest::newRow("beyond Latin-1") << "192.168.2.1" << QString::fromUtf8("ad€") << "x"
                                        << "Username special characters exist!";
    }
    void addRecordChecks()
    {
        QFETCH(QString, ip);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, tip);
        FormParamAddDevice form(nullptr);
        Field(form, "lineEdit_startIP")->setText(ip);
        Field(form, "lineEdit_username")->setText(user);
        Field(form, "lineEdit_password")->setText(password);
        QSignalSpy added(&form, &FormParamAddDevice::AddDevice);
        form.on_pushButton_add_clicked();
        // A refused record must not be announced at all.
        QCOMPARE(added.count(), 0);
        QLabel *label = form.findChild<QLabel *>("label_configTip");
        QCOMPARE(label->text(), tip);
        QCOMPARE(label->styleSheet(), QString("#label_configTip{color:rgb(255,0,0);}"));
    }

    void recordText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // 56 bytes of 0xAA, the exact length of a record.
        const QString good = QString(112, 'a');
        QTest::newRow("112 hex") << good << true;
        // One byte short; the next row is one byte too long.
        QTest::newRow("110") << good.left(110) << false;
        QTest::newRow("114") << good + "00" << false;
        // The length is right, but the last character is not a hex digit.
        QTest::newRow("not hex") << good.left(111) + "g" << false;
        QTest::newRow("empty") << QString() << false;
    }
    void recordText()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        AddDeviceRecord record;
        // A known filling, so that a refused text can be seen to leave the record untouched.
        std::memset(&record, 0x11, sizeof record);
        QCOMPARE(AddDeviceRecord::FromHex(text, &record), taken);
        // 0xAA comes from the accepted text, 0x11 is the filling from above.
        QCOMPARE(uint8_t(record.reserved[1]), uint8_t(taken ? 0xAA : 0x11));
    }
};

// The popups are widgets, so the full QApplication is needed here.
QTEST_MAIN(SearchPopupFormsTest)
#include "search_popup_forms_test.moc"
