// The Customization popup: opened from the Search tab's row menu, its three pages of customer
// files, the firmware gates, the OEM file list and the failure tips, against simulated cameras.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/searchtabroute.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/pages/export/formparamcustomer.h"
#include "device_tools/pages/export/formparamcustomeroem.h"
#include "device_tools/pages/export/formparamcustomerptzpreset.h"
#include "device_tools/pages/export/formparamcustomersysinfo.h"

#include "device_protocol/paramkindtable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

namespace {

const char kDownload[] = "/cgi/event.cgi?act=download_file";
const char kNet[] = "/cgi/network.cgi?get=net";
const char kList[] = "/cgi/event.cgi?act=oem_file_list";
const char kSysinfo[] = "/customer/fixed/sysinfo.ini";
const char kPreset[] = "/customer/fixed/ptz_preset.xml";
const char kOem[] = "/customer/config/OEM/000/";

QByteArray FileList(const QStringList &names)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    for (const QString &name : names)
        body += "<file name=\"" + name.toHtmlEscaped().toUtf8() + "\" />\n";
    return body + "</root>\n";
}

// The file names the camera was asked for, in order.
QStringList Requested(SimCamera &camera)
{
    QStringList names;
    for (const SimLogEntry &entry : camera.log().http(kDownload)) {
        const QString data = QString::fromUtf8(entry.data);
        const int start = data.indexOf("filename='") + 10;
        names << data.mid(start, data.indexOf('\'', start) - start);
    }
    return names;
}

struct Fixture
{
    PageFleet fleet;
    FormTabSearch tab;

    Fixture() { RouteToSearchTab(&fleet.probe, &tab); }

    bool Start(const std::function<void(SimCameraConfig &)> &change = {})
    {
        if (!fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
                config.firmware = "V1.0.3.25-build:20250514000000";
                config.files[kSysinfo] = "[onvif]\nmanufacturer=Acme\n";
                config.files[kPreset] = "<root><brushstart /></root>\n";
                if (change)
                    change(config);
            }))
            return false;
        return WaitFor([this] { return tab.model()->rowCount() == 1; });
    }
    SimCamera &Camera() { return fleet.Camera(0); }
    bool Open()
    {
        auto *view = tab.findChild<QTreeView *>("treeView");
        const QRect cell = view->visualRect(tab.model()->index(0, FormTabSearch::ColIp));
        std::unique_ptr<QMenu> menu(tab.BuildContextMenu(cell.center()));
        for (QAction *action : menu->actions()) {
            if (action->text() == "Customization") {
                action->trigger();
                return true;
            }
        }
        return false;
    }
    FormParamCustomer *Popup() { return tab.customerPopup(); }
    QTextEdit *Text(QWidget *page) { return page->findChild<QTextEdit *>("textEdit"); }
    QLabel *Tip(QWidget *page) { return page->findChild<QLabel *>("label_tipMessage"); }
    template<class P> P *Page() { return Popup()->findChild<P *>(); }
    void Show(int tab) { Popup()->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(tab); }
    // Waits until the camera saw count downloads; the page shows the last a moment later.
    bool Downloads(int count)
    {
        return WaitFor([&] { return Camera().log().http(kDownload).size() >= count; }, 5000);
    }
};

} // namespace

class CustomerPopupTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // The entry opens the popup once; "Sysinfo" loads by itself, shown as plain text; each tab
    // reloads when shown; a closed popup makes room for a fresh one.
    void opensAndLoads()
    {
        Fixture f;
        QVERIFY(f.Start([](SimCameraConfig &config) { config.files[kSysinfo] = "<b>bold</b>\n[a]\nx=1"; }));
        f.Camera().log().clear();
        QVERIFY(f.Open());
        FormParamCustomer *popup = f.Popup();
        QVERIFY(popup);
        QVERIFY(f.Open());
        QCOMPARE(f.Popup(), popup);
        auto *tabs = popup->findChild<QTabWidget *>("tabWidget");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("Sysinfo"));
        QCOMPARE(tabs->tabText(1), QString("OEM"));
        QCOMPARE(tabs->tabText(2), QString("PtzPreset"));
        QVERIFY(f.Downloads(1));
        auto *sysinfo = f.Page<FormParamCustomerSysinfo>();
        QTRY_COMPARE(f.Text(sysinfo)->toPlainText(), QString("<b>bold</b>\n[a]\nx=1"));
        QCOMPARE(Requested(f.Camera()), QStringList { kSysinfo });
        // The file goes to the HTTP port read from the network record.
        QCOMPARE(f.Camera().log().http(kNet).size(), 1);

        f.Show(2);
        QVERIFY(f.Downloads(2));
        QTRY_COMPARE(f.Text(f.Page<FormParamCustomerPtzPreset>())->toPlainText(),
                     QString("<root><brushstart /></root>\n"));
        f.Show(0);
        QVERIFY(f.Downloads(3));
        QCOMPARE(Requested(f.Camera()), QStringList({ kSysinfo, kPreset, kSysinfo }));
        QCOMPARE(f.Camera().log().http(kList).size(), 0); // "OEM" was never shown

        QPointer<FormParamCustomer> guard(popup);
        popup->window()->close();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(f.Open());
        QVERIFY(f.Popup() && f.Popup() != popup);
        f.Popup()->window()->close();
    }

    // The firmware gates: the same day's build is refused and nothing is requested.
    void gates_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("served");
        QTest::newRow("gate") << "V1.0.3.17-build:20241205154401" << false;
        QTest::newRow("same day") << "V1.0.3.17-build:20241205235959" << false;
        QTest::newRow("next day") << "V1.0.3.17-build:20241206000000" << true;
    }
    void gates()
    {
        QFETCH(QString, firmware);
        QFETCH(bool, served);
        Fixture f;
        QVERIFY(f.Start([&](SimCameraConfig &config) { config.firmware = firmware; }));
        f.Camera().log().clear();
        QVERIFY(f.Open());
        QTest::qWait(300);
        auto *page = f.Page<FormParamCustomerSysinfo>();
        if (served) {
            QVERIFY(f.Downloads(1));
            QTRY_COMPARE(f.Text(page)->toPlainText(), QString("[onvif]\nmanufacturer=Acme\n"));
        } else {
            QTRY_COMPARE(f.Text(page)->toPlainText(), QString("Not supported in current version!"));
            QCOMPARE(f.Camera().log().http(kNet).size(), 0);
            QCOMPARE(f.Camera().log().http(kDownload).size(), 0);
        }
        // "OEM" needs V1.0.3.22 or later: refused for all of these.
        f.Show(1);
        QTRY_COMPARE(f.Text(f.Page<FormParamCustomerOem>())->toPlainText(),
                     QString("Not supported in current version!"));
        QCOMPARE(f.Camera().log().http(kList).size(), 0);
        f.Popup()->window()->close();
    }

    // The OEM list: names in slot order across empty slots, the running index as item data, a
    // 63-character name whole, the first file fetched while the list fills; a refresh first asks
    // for the bare folder.
    void oemList()
    {
        const QString longName = QString(59, 'n') + ".ini";
        Fixture f;
        QVERIFY(f.Start([&](SimCameraConfig &config) {
            config.fixtureBodies[kList] = FileList({ "a.ini", "", "", longName, "", "o'b&c.xml" });
            config.files[QString(kOem) + "a.ini"] = "first";
            config.files[QString(kOem) + longName] = "long";
            config.files[QString(kOem) + "o'b&c.xml"] = "quoted";
        }));
        QVERIFY(f.Open());
        QVERIFY(f.Downloads(1));
        f.Camera().log().clear();
        f.Show(1);
        QVERIFY(f.Downloads(1));
        auto *page = f.Page<FormParamCustomerOem>();
        auto *files = page->findChild<QComboBox *>("comboBox_files");
        QTRY_COMPARE(files->count(), 3);
        QCOMPARE(files->itemText(0), QString("a.ini"));
        QCOMPARE(files->itemText(1), longName);
        QCOMPARE(files->itemText(2), QString("o'b&c.xml"));
        QCOMPARE(files->itemData(2).toInt(), 2);
        QCOMPARE(files->itemData(1, Qt::ToolTipRole).toString(), longName);
        QCOMPARE(page->findChild<QLabel *>("label_total")->text(), QString("3"));
        QTRY_COMPARE(f.Text(page)->toPlainText(), QString("first"));
        QCOMPARE(Requested(f.Camera()), QStringList { QString(kOem) + "a.ini" });

        files->setCurrentIndex(1);
        QCOMPARE(f.Text(page)->toPlainText(), QString("long"));
        files->setCurrentIndex(2); // the name is escaped in the request and read back whole
        QCOMPARE(f.Text(page)->toPlainText(), QString("quoted"));

        f.Camera().log().clear();
        page->findChild<QPushButton *>("pushButton_refresh")->click();
        QVERIFY(f.Downloads(2));
        QCOMPARE(Requested(f.Camera()), QStringList({ QString(kOem), QString(kOem) + "a.ini" }));
        QTRY_COMPARE(f.Text(page)->toPlainText(), QString("first"));
        f.Popup()->window()->close();
    }

    // A missing file, a failed network record and a failed file list.
    void failures_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("tip");
        QTest::newRow("no file") << 2 << ""
                                 << "File does not exist.";
        QTest::newRow("net") << 2 << kNet << "Failed to get parameters!";
        QTest::newRow("list") << 1 << kList << "Failed to get parameters!";
    }
    void failures()
    {
        QFETCH(int, tab);
        QFETCH(QString, missing);
        QFETCH(QString, tip);
        Fixture f;
        QVERIFY(f.Start([&](SimCameraConfig &config) { config.files.remove(kPreset); }));
        if (!missing.isEmpty())
            f.Camera().updateConfig([&](SimCameraConfig &config) {
                SimFault refused;
                refused.code = 532228; // the code of a missing option would count as an answer
                config.faults[missing] = refused;
            });
        QVERIFY(f.Open());
        QTest::qWait(100);
        f.Show(tab);
        QWidget *page = f.Popup()->findChild<QTabWidget *>("tabWidget")->widget(tab);
        QTRY_COMPARE(f.Tip(page)->text(), tip);
        QVERIFY(f.Tip(page)->styleSheet().contains("rgb(255,0,0)"));
        QCOMPARE(f.Text(page)->toPlainText(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(f.Tip(page)->text(), QString(), 4000);
        f.Popup()->window()->close();
    }
};

QTEST_MAIN(CustomerPopupTest)
#include "customer_popup_test.moc"
