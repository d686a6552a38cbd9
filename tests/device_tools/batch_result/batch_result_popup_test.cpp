/*
 * Checks the popup that lists the outcome of a batch, using device objects built here without any
 * camera. A device gets its address from a search record and its status from its last result, and
 * SetResults() or AddResult() turns it into a table row. The helpers read rows and headers back
 * through the table's model, so the tests compare the texts a user would see.
 */
#include "device_tools/formpopconfigure.h"
#include "device_tools/languageresources.h"
#include "tests/device_tools/core_support/devicefixtures.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <cstring>

namespace {

// The popup needs just the address and the last result, so neither a login nor the registry is
// involved.
DevicePtr MakeDevice(uint8_t lastMacByte, const char *ip, int lastResult)
{
    DevicePtr device(new DeviceObject());
    const DeviceSearchRecord record = MakeRecord(lastMacByte, ip);
    device->UpdateSearchInfo(&record, 0);
    device->SetLastResult(lastResult);
    return device;
}

// Finds the table by its object name, which therefore has to stay as it is in the form.
QTableView *TableOf(FormPopConfigure &popup)
{
    return popup.findChild<QTableView *>(QStringLiteral("tableView"));
}

// A row that does not exist gives empty texts, because an invalid index has no data.
QStringList Row(FormPopConfigure &popup, int row)
{
    QAbstractItemModel *model = TableOf(popup)->model();
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

QStringList Headers(FormPopConfigure &popup)
{
    QAbstractItemModel *model = TableOf(popup)->model();
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    return texts;
}

} // namespace

class BatchResultPopupTest : public QObject
{
    Q_OBJECT

private slots:
    void formAndTable()
    {
        FormPopConfigure popup;
        QCOMPARE(popup.objectName(), QStringLiteral("FormPopConfigure"));
        QTableView *table = TableOf(popup);
        QVERIFY(table);
        QCOMPARE(table->frameShape(), QFrame::NoFrame);
        QCOMPARE(Headers(popup), QStringList({ "Index", "IP", "Status" }));
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->columnWidth(0), 100);
        QCOMPARE(table->columnWidth(1), 140);
        // The last column takes the remaining width, which is why only the first two have fixed
        // ones.
        QVERIFY(table->horizontalHeader()->stretchLastSection());
    }

    // Nulls use up no number; IP from the record, status from the last result's text.
    void rowsSkipNullsAndShowEachDevicesResult()
    {
        struct Case
        {
            const char *ip;
            int result;
            const char *status;
        };
        // Known codes give a text; others are printed as eight lower-case hex digits of the 32-bit
        // value, so 7 becomes 0x00000007 and -1 becomes 0xffffffff.
        const Case cases[] = {
            { "127.0.0.2", 532225, "Parameter error" },
            { "192.168.100.200", 532227, "Authentication failure" },
            { "10.0.0.1", int(0x80008F01), "Unknown error:0x80008f01" },
            { "10.0.0.2", 7, "Unknown error:0x00000007" },
            { "10.0.0.3", -1, "Unknown error:0xffffffff" },
        };
        // Nulls stand at the front, behind each device and at the end: 12 entries that have to
        // give five rows numbered 1 to 5.
        QVector<DevicePtr> devices { DevicePtr() };
        uint8_t mac = 1;
        for (const Case &c : cases) {
            devices << MakeDevice(mac++, c.ip, c.result) << DevicePtr();
        }
        devices << DevicePtr();

        FormPopConfigure popup;
        popup.SetResults(devices);
        QCOMPARE(TableOf(popup)->model()->rowCount(), int(std::size(cases)));
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const QStringList expected { QString::number(i + 1), cases[i].ip, cases[i].status };
            QCOMPARE(Row(popup, i), expected);
        }

        // AddResult numbers on from the rows already there; a null adds nothing.
        popup.AddResult(DevicePtr());
        // Five rows are there already, so this one gets number 6; the null before it used none up.
        popup.AddResult(MakeDevice(9, "10.0.0.9", 532424));
        QCOMPARE(TableOf(popup)->model()->rowCount(), int(std::size(cases)) + 1);
        QCOMPARE(Row(popup, int(std::size(cases))), QStringList({ "6", "10.0.0.9", "File error" }));
    }

    // A record whose address fills its field without a terminating zero shows no more than the field.
    void unterminatedAddressIsBoundedByItsField()
    {
        DevicePtr device(new DeviceObject());
        DeviceSearchRecord record = MakeRecord(1, "");
        // Leaves no room for a terminating zero, so only the size of the field can end the text.
        std::memset(record.ip, '7', sizeof record.ip);
        // Reading past the address would add this text to the row. The 11 bytes are ten characters
        // and the zero.
        std::memcpy(record.gateway, "10.0.0.254", 11); // the field that follows
        device->UpdateSearchInfo(&record, 0);
        FormPopConfigure popup;
        popup.AddResult(device);
        QCOMPARE(Row(popup, 0).value(1), QString(int(sizeof record.ip), QLatin1Char('7')));
    }

    // The rows are built from the devices at once and hold no reference to them.
    void keepsNoDevice()
    {
        DevicePtr device = MakeDevice(1, "127.0.0.3", 532276);
        // A weak pointer does not keep the device alive, so it can tell whether the popup does.
        const QWeakPointer<DeviceObject> watch = device;
        FormPopConfigure popup;
        popup.SetResults({ device });
        // Changed after the row was built; the row below still shows the text for 532276.
        device->SetLastResult(0);
        // Gives up the test's own reference. The device is deleted here only if the popup holds
        // none.
        device.reset();
        QVERIFY(watch.isNull());
        QCOMPARE(Row(popup, 0), QStringList({ "1", "127.0.0.3", "Channel Error" }));
    }

    void headersFollowTheInstalledLanguage()
    {
        // Has to come before the load, which reads the translation from a resource path.
        LanguageResources::init();
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/res/language/lg_zh.qm")));
        QCoreApplication::installTranslator(&translator);
        FormPopConfigure popup;
        popup.AddResult(MakeDevice(1, "127.0.0.4", 532225));
        // Removed before the checks, since a failing QCOMPARE leaves the function and would keep
        // the language installed. The texts checked below were already set when the popup and its
        // row were built.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(Headers(popup), QStringList({ "序号", "IP", "状态" }));
        QCOMPARE(Row(popup, 0).value(2), QStringLiteral("参数错误"));
    }
};

QTEST_MAIN(BatchResultPopupTest)
#include "batch_result_popup_test.moc"
