// The files the Export tab writes itself, byte for byte: kcmark.def, user.def, digitptz.def and
// sys.def in "000", its part of "fixed/sysinfo.ini" and the pre-process script. Cameras log in to
// the fake protocol layer; only the selected camera's firmware matters here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "exporttabfixture.h"

#include "tests/device_tools/support/fieldrc4.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include <functional>

namespace {

// The module, md and h265ex cases of the sysinfo test turn on these two versions: the same boxes
// give extra lines for the second and none for the first.
const char kOldFirmware[] = "V1.0.4.4-build:20250728000000";
const char kNewFirmware[] = "V1.0.4.6-build:20250901000000";
// Common head of the .def files, with the root element left open. Each expected text closes it
// itself, and the endings differ: sys.def stops right after the closing root tag, the others end
// with a line feed.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";

// The mask bit of a language matches its place here in the cases below: chinese is bit 0, english
// bit 1 and kyrgyz, the twentieth, bit 19.
const QStringList kLanguages
    = { "tag_sys_checkBox_chinese",        "tag_sys_checkBox_english",    "tag_sys_checkBox_russian",
        "tag_sys_checkBox_french",         "tag_sys_checkBox_japanese",   "tag_sys_checkBox_german",
        "tag_sys_checkBox_spanish",        "tag_sys_checkBox_portuguese", "tag_sys_checkBox_polish",
        "tag_sys_checkBox_cn_traditional", "tag_sys_checkBox_persian",    "tag_sys_checkBox_thai",
        "tag_sys_checkBox_czech",          "tag_sys_checkBox_turkish",    "tag_sys_checkBox_italian",
        "tag_sys_checkBox_korean",         "tag_sys_checkBox_vietnam",    "tag_sys_checkBox_bulgarian",
        "tag_sys_checkBox_ukrainian",      "tag_sys_checkBox_kyrgyz" };

// Sets check boxes and checkable group boxes by one name lookup, so that callers can mix both in a
// list. A widget of another class is left as it is, without an error.
void Tick(QWidget &tab, const char *name, bool on)
{
    QWidget *widget = Find<QWidget>(&tab, name);
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        box->setChecked(on);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setChecked(on);
}

// Every option of the profile off: no language, no group, no capability; module boxes as given.
void ProfileOff(QWidget &tab, bool modulesTicked)
{
    for (const QString &language : kLanguages)
        Box(&tab, qPrintable(language))->setChecked(false);
    // With no language ticked the default language is still written, so it is pinned to 2, the
    // value that the expected web section holds.
    SelectValue(&tab, "comboBox_language_def", 2);
    for (const char *name : { "groupBox_cusweblg", "groupBox_cuswebpluginurl", "checkBox_sysDisableFacePid",
                              "checkBox_sysShutterEx", "checkBox_sysDenoiseLevel", "checkBox_sysPalNtsc",
                              "checkBox_sysDigitalZoom", "checkBox_sysMdNoMutex", "checkBox_sysH265ex",
                              "groupBox_osd", "groupBox_fixedOsd", "checkBox_sysSensorFlip" })
        Tick(tab, name, false);
    // Module boxes work the other way round from the options above: clearing one is what produces
    // a line, such as mobile=0, so a quiet profile on new firmware needs them ticked.
    for (const char *name : { "checkBox_sysMobile", "checkBox_sysRtmp", "checkBox_sysSmtp", "checkBox_sysNas",
                              "checkBox_sysFtp", "checkBox_sysHik" })
        Tick(tab, name, modulesTicked);
}

} // namespace

// Each test builds its own tab, which is destroyed when the test function returns and so before
// cleanup clears the cameras. The work folder is wiped before each test, so files carry over only
// between the steps of one test.
class ExportTabWritersTest : public QObject
{
    Q_OBJECT

private:
    ExportTabFixture m_fixture;

    // A camera of that firmware, selected in the tab.
    static DevicePtr select(FormTabParamExport &tab, uint8_t n, const char *firmware)
    {
        ExportRecords records;
        // The sys.def cases set the sensor combo box to this same value again before each run, as
        // one of them changes it to 52.
        records.sysInfo.sensortype = 27;
        const DevicePtr device = ExportTabFixture::Add(tab, n, records, firmware);
        // A failed Add is passed on as a null device, which the callers check with QVERIFY, since
        // QVERIFY cannot be used in a function that returns a value.
        if (device) {
            MessageBoxRecorder boxes;
            ExportTabFixture::Click(tab, device);
        }
        return device;
    }

private slots:
    void initTestCase() { m_fixture.Start(); }
    void cleanupTestCase() { m_fixture.Stop(); }
    // Leaves no work folder at all, so a test has to create the subfolders that its writer does
    // not make itself.
    void init() { QDir(WorkPath()).removeRecursively(); }
    void cleanup() { QVERIFY(ExportTabFixture::Clear()); }

    void kcmarkAndDigitalZoom()
    {
        FormTabParamExport tab;
        // Runs first because it creates the "000" folder, which the digitptz.def write below
        // depends on.
        QCOMPARE(tab.WriteKcmarkDef(), 0);
        QCOMPARE(ReadFile(WorkPath("000/kcmark.def")),
                 kDeclaration + "<version version='0' />\n<kcmark flag='1' />\n</root>\n");
        // At start the zoom list holds 1 to 3 with the last current.
        QVERIFY(tab.WriteDigitPtzDef());
        QCOMPARE(ReadFile(WorkPath("000/digitptz.def")),
                 kDeclaration
                     + "<version version='0' />\n<digitptz ch='0' enable='1' "
                       "multiple='3'>\n</digitptz>\n</root>\n");
        // digitptz.def does not make its folder; a folder that cannot be written fails both.
        QDir(WorkPath()).removeRecursively();
        QVERIFY(!tab.WriteDigitPtzDef());
        // A plain file now holds the folder's name, so the folder cannot be created. This writer
        // reports failure as -1 and success as 0, whereas WriteDigitPtzDef returns a bool.
        WriteFile(WorkPath("000"), "a file where the folder belongs");
        QCOMPARE(tab.WriteKcmarkDef(), -1);
    }

    void userDefHoldsTheCipheredPassword()
    {
        FormTabParamExport tab;
        // WriteUserDef does not create the folder either, as the -1 at the end of this test shows.
        QVERIFY(QDir().mkpath(WorkPath("000")));
        auto *password = Find<QLineEdit>(&tab, "lineEdit_password");
        // The limit is 16 bytes of UTF-8, not 16 characters. Fifteen letters and a euro sign make
        // 15 + 3 = 18 bytes, so the whole sign is dropped and 15 remain. Nine two-byte letters
        // also make 18, and eight of them fill the 16 exactly.
        const struct
        {
            QString typed;
            QByteArray kept;
        } cases[] = {
            { "Abcdefgh1234567!", "Abcdefgh1234567!" }, // 16 characters, 32 hex digits
            { "a", "a" },
            { QString("aaaaaaaaaaaaaaa") + QChar(0x20AC), "aaaaaaaaaaaaaaa" }, // never cut in a character
            { QString(9, QChar(0xC4)), QString(8, QChar(0xC4)).toUtf8() },
        };
        for (const auto &c : cases) {
            password->setText(c.typed);
            QCOMPARE(tab.WriteUserDef(), 0);
            const QByteArray file = ReadFile(WorkPath("000/user.def"));
            const QByteArray head = kDeclaration + "<version version='0' />\n<user id='0' name='admin' pwd='";
            const QByteArray tail = "' groupid='0' used='1'/>\n</root>\n";
            QVERIFY(file.startsWith(head));
            QVERIFY(file.endsWith(tail));
            // The cipher text is whatever stands between the fixed head and tail, so both must
            // have matched before it is cut out.
            const QByteArray hex = file.mid(head.size(), file.size() - head.size() - tail.size());
            // Two hex digits for each kept byte means that short passwords are not padded: "a"
            // gives two digits, not 32.
            QCOMPARE(hex.size(), 2 * c.kept.size());
            // Deciphering alone might accept either case, so the lower-case digits are checked
            // separately.
            QCOMPARE(hex, hex.toLower());
            QCOMPARE(DecipherFieldHex(hex), c.kept);
        }
        QDir(WorkPath()).removeRecursively();
        QCOMPARE(tab.WriteUserDef(), -1);
    }

    void sysDefFromTheOptions()
    {
        FormTabParamExport tab;
        QVERIFY(select(tab, 31, kNewFirmware));
        const QString cameraFile = WorkPath("000/sys.def");
        const QByteArray cameraSysDef = kDeclaration + "<sysinfo name='IPC' >\n</sysinfo>\n</root>";
        // Puts the camera's file and every option that a case may change back to a known state.
        // WriteSysDef overwrites the file it reads the name from, so without this each case would
        // start from the previous one's output.
        const auto base = [&] {
            WriteFile(cameraFile, cameraSysDef);
            Find<QLineEdit>(&tab, "lineEdit_machine")->setText("M1");
            for (const char *name : { "checkBox_sdcard", "checkBox_sysAudio", "checkBox_sysAudioOut" })
                Tick(tab, name, true);
            // With the dome off no externaltype is written, whatever the type combo box holds.
            // That is why the combo box is not reset here and why the Harrier case gets the same
            // line as the first.
            Tick(tab, "checkBox_sysDome", false);
            Tick(tab, "checkBox_thirdStream", false);
            SelectValue(&tab, "comboBox_sensorType", 27);
            SelectValue(&tab, "comboBox_light", 2);
            SelectValue(&tab, "comboBox_language_def", 2);
            // Only the first two languages match these endings, which gives the mask 0x1 + 0x2 =
            // 0x00000003.
            for (const QString &language : kLanguages)
                Box(&tab, qPrintable(language))
                    ->setChecked(language.endsWith("chinese") || language.endsWith("english"));
        };
        const struct
        {
            const char *what;
            // The lambdas hold references to the local tab and to cameraFile, so they must run
            // within this function.
            std::function<void()> change;
            QByteArray line;
        } cases[] = {
            { "the example", [] {},
              "<sysinfo name='IPC' machinetype='M1' disknum='1' enable_ain='1' enable_talk='1' "
              "sensortype='27' "
              "facetype='0x00000002' language='2' language_list='0x00000003'>" },
            { "Falcon dome",
              [&] {
                  // The dome adds bit 0 to the light value in facetype: light 2 with a dome gives
                  // 3, and light 0 with a dome gives 1 in the next case.
                  Tick(tab, "checkBox_sysDome", true);
                  // This type is not written as it stands: 0x20000000 becomes externaltype
                  // 0x00010000, while 0x40000 in the next case goes out unchanged.
                  SelectValue(&tab, "comboBox_domeType", 0x20000000);
              },
              "<sysinfo name='IPC' machinetype='M1' disknum='1' enable_ain='1' enable_talk='1' "
              "sensortype='27' "
              "facetype='0x00000003' externaltype='0x00010000' language='2' language_list='0x00000003'>" },
            { "Heron dome, third stream, nothing else",
              [&] {
                  Tick(tab, "checkBox_sysDome", true);
                  SelectValue(&tab, "comboBox_domeType", 0x40000);
                  // The streamnum attribute appears only with this box ticked; the three boxes
                  // below always have their attribute, as 1 or 0.
                  Tick(tab, "checkBox_thirdStream", true);
                  for (const char *name : { "checkBox_sdcard", "checkBox_sysAudio", "checkBox_sysAudioOut" })
                      Tick(tab, name, false);
                  SelectValue(&tab, "comboBox_light", 0);
              },
              "<sysinfo name='IPC' machinetype='M1' disknum='0' enable_ain='0' enable_talk='0' "
              "sensortype='27' "
              "facetype='0x00000001' externaltype='0x00040000' streamnum='4' language='2' "
              "language_list='0x00000003'>" },
            { "Harrier type without the dome box",
              [&] { SelectValue(&tab, "comboBox_domeType", 0x80000000u); },
              "<sysinfo name='IPC' machinetype='M1' disknum='1' enable_ain='1' enable_talk='1' "
              "sensortype='27' "
              "facetype='0x00000002' language='2' language_list='0x00000003'>" },
            { "no camera sys.def, no language",
              [&] {
                  // Without a camera file the name attribute is left out and the write still
                  // succeeds.
                  QFile::remove(cameraFile);
                  // No language ticked is written as 0xffffffff and not as an empty mask of 0.
                  for (const QString &language : kLanguages)
                      Box(&tab, qPrintable(language))->setChecked(false);
              },
              "<sysinfo machinetype='M1' disknum='1' enable_ain='1' enable_talk='1' sensortype='27' "
              "facetype='0x00000002' language='2' language_list='0xffffffff'>" },
            { "percent-encoded name, apostrophe in the model",
              [&] {
                  // The name is percent-decoded and then escaped again for XML: %C3%A9 becomes one
                  // accented letter, %20 a space, and the ampersand stays an entity.
                  WriteFile(cameraFile,
                            kDeclaration + "<sysinfo name='Caf%C3%A9%20A&amp;B' >\n</sysinfo>\n</root>");
                  // Attribute values stand in single quotes, so an apostrophe in the model must
                  // become an entity or it would end the value early.
                  Find<QLineEdit>(&tab, "lineEdit_machine")->setText("M'1<");
                  SelectValue(&tab, "comboBox_sensorType", 52);
              },
              QString(
                  "<sysinfo name='Caf\u00e9 A&amp;B' machinetype='M&apos;1&lt;' disknum='1' enable_ain='1' "
                  "enable_talk='1' sensortype='52' facetype='0x00000002' language='2' "
                  "language_list='0x00000003'>")
                  .toUtf8() },
            { "a camera file that does not parse", [&] { WriteFile(cameraFile, "<sysinfo name='X'"); },
              "<sysinfo machinetype='M1' disknum='1' enable_ain='1' enable_talk='1' sensortype='27' "
              "facetype='0x00000002' language='2' language_list='0x00000003'>" },
        };
        for (const auto &c : cases) {
            // The reset has to come before the change, or it would undo what the case sets.
            base();
            c.change();
            QVERIFY2(tab.WriteSysDef(), c.what);
            const QByteArray written = ReadFile(cameraFile);
            QVERIFY2(written == kDeclaration + c.line + "\n</sysinfo>\n</root>", written.constData());
        }
    }

    void sysinfoPartAsBytes()
    {
        FormTabParamExport tab;
        const DevicePtr old = select(tab, 41, kOldFirmware);
        // Added but not selected; the loop below clicks whichever of the two cameras a case asks
        // for.
        const DevicePtr fresh = ExportTabFixture::Add(tab, 42, {}, kNewFirmware);
        QVERIFY(old && fresh);
        // What remains with every option off: no language gives the full mask, and the default
        // language is 2. This part uses CR LF line ends, unlike the .def files.
        const QByteArray web = "[web]\r\nlanguage_list=0xffffffff\r\nlanguage=2\r\n";
        const struct
        {
            const char *what;
            bool newFirmware;
            bool modulesTicked;
            std::function<void()> change;
            QByteArray part;
        } cases[] = {
            // Every option off, the module boxes too: on V1.0.4.4 itself they write nothing.
            { "all off on V1.0.4.4", false, false, [] {}, web },
            { "modules off on new firmware", true, false, [] {},
              web + "[sys_cap]\r\nmobile=0\r\nrtmp=0\r\nsmtp=0\r\nnas=0\r\nftp=0\r\nhik=0\r\n" },
            { "md and h265ex on new firmware", true, true,
              [&] {
                  // Both capabilities depend on the firmware: the same two ticks in the next case,
                  // on the old version, add nothing to the web section.
                  Tick(tab, "checkBox_sysMdNoMutex", true);
                  Tick(tab, "checkBox_sysH265ex", true);
              },
              web + "[sys_cap]\r\nmd_alarm=1\r\nvideo_h265ex=1\r\n" },
            { "md and h265ex on old firmware", false, true,
              [&] {
                  Tick(tab, "checkBox_sysMdNoMutex", true);
                  Tick(tab, "checkBox_sysH265ex", true);
              },
              web },
            { "capabilities", false, false,
              [&] {
                  // These four are written on old firmware too. Three of them are plain flags, but
                  // the denoise box writes the value 2.
                  for (const char *name : { "checkBox_sysShutterEx", "checkBox_sysDenoiseLevel",
                                            "checkBox_sysPalNtsc", "checkBox_sysDigitalZoom" })
                      Tick(tab, name, true);
              },
              web
                  + "[sys_cap]\r\nshutterlist_extend=1\r\ndenoise_level_num=2\r\nvideo_pal_ntsc=1\r\ndigit_"
                    "ptz=1\r\n" },
            { "languages, custom language, face", false, false,
              [&] {
                  // Bit 19 and bit 0 together give 0x80000 + 0x1 = 0x00080001. The order of
                  // ticking does not matter.
                  Tick(tab, "tag_sys_checkBox_kyrgyz", true);
                  Tick(tab, "tag_sys_checkBox_chinese", true);
                  SelectValue(&tab, "comboBox_language_def", 1);
                  Tick(tab, "groupBox_cusweblg", true);
                  // ProfileOff changes only the checked state, so the box is enabled explicitly
                  // here before it is ticked.
                  Find<QCheckBox>(&tab, "checkBox_sysDisableFacePid")->setEnabled(true);
                  Tick(tab, "checkBox_sysDisableFacePid", true);
              },
              "[web]\r\nlanguage_list=0x00080001\r\nlanguage=1\r\ncuslanguageid=2_240\r\n"
              "[ai_cap]\r\nface_pid_hide=1\r\n" },
            { "plug-in group disabled", false, false,
              [&] {
                  // The group is ticked and has an address, yet nothing is written with the old
                  // camera selected. The next case makes the same settings with the new camera and
                  // gets the pluginurl line, which belongs to the web section.
                  Tick(tab, "groupBox_cuswebpluginurl", true);
                  Find<QLineEdit>(&tab, "lineEdit_webPluginUrl")->setText("http://plug.in/x");
              },
              web },
            { "plug-in group enabled", true, true,
              [&] {
                  Tick(tab, "groupBox_cuswebpluginurl", true);
                  Find<QLineEdit>(&tab, "lineEdit_webPluginUrl")->setText("http://plug.in/x");
              },
              web + "pluginurl=http://plug.in/x\r\n" },
            { "tips, fixed text and flip", false, false,
              [&] {
                  Tick(tab, "groupBox_osd", true);
                  // Only the two tips filled in here get a line. Tips, fixed text and flip share
                  // one video section, in that order.
                  Find<QLineEdit>(&tab, "lineEdit_osdMd")->setText("M1");
                  Find<QLineEdit>(&tab, "lineEdit_osdFace")->setText("F");
                  Tick(tab, "groupBox_fixedOsd", true);
                  Find<QLineEdit>(&tab, "lineEdit_fixedOsdX")->setText("95");
                  Find<QLineEdit>(&tab, "lineEdit_fixedOsdY")->setText("50");
                  Find<QLineEdit>(&tab, "lineEdit_fixedOsdText")->setText(QString("Gate \u6444\u50cf"));
                  // Size and colour go out as one quoted pair, "0,8", just as the position does
                  // with "95,50".
                  SelectValue(&tab, "comboBox_fixedOsdSize", 0);
                  SelectValue(&tab, "comboBox_fixedOsdColor", 8);
                  Tick(tab, "checkBox_sysSensorFlip", true);
                  SelectValue(&tab, "comboBox_sysSensorFlip", 1);
              },
              web + "[video]\r\nosd_mdtip=M1\r\nosd_facetip=F\r\ncustomer_fixed_osd1=\"95,50\"\r\n"
                  + QString("customer_fixed_osd1_info=\"Gate \u6444\u50cf\"\r\n").toUtf8()
                  + "customer_fixed_osd1_attr=\"0,8\"\r\nsensor_flip=1\r\n" },
            { "an empty fixed text", false, false,
              [&] {
                  Tick(tab, "groupBox_fixedOsd", true);
                  // The group is ticked and still holds the position from the case before, but
                  // without a text none of its three lines is written, nor the video section
                  // header.
                  Find<QLineEdit>(&tab, "lineEdit_fixedOsdText")->clear();
              },
              web },
        };
        for (const auto &c : cases) {
            {
                MessageBoxRecorder boxes;
                ExportTabFixture::Click(tab, c.newFirmware ? fresh : old);
            }
            // Comes after the click, so that anything selecting a camera does to these widgets is
            // overridden before the case makes its own change.
            ProfileOff(tab, c.modulesTicked);
            c.change();
            // WriteSysinfoIni adds to an existing file, so a part left by the previous case would
            // end up in front of this one.
            QFile::remove(WorkPath("fixed/sysinfo.ini"));
            QVERIFY(QDir().mkpath(WorkPath("fixed")));
            QVERIFY2(tab.WriteSysinfoIni(), c.what);
            const QByteArray written = ReadFile(WorkPath("fixed/sysinfo.ini"));
            QVERIFY2(written == c.part,
                     qPrintable(QStringLiteral("%1:\n%2").arg(c.what, QString::fromUtf8(written))));
        }

        // After the camera's own part, which ends in LF.
        ProfileOff(tab, true);
        // The camera's part keeps its LF line ends and the added part its CR LF; neither is
        // converted. The closing LF lets the web header start on a line of its own.
        const QByteArray onvif = "[onvif]\nmanufacturer=Velmora\nhardware_name=M1\n";
        WriteFile(WorkPath("fixed/sysinfo.ini"), onvif);
        QVERIFY(tab.WriteSysinfoIni());
        QCOMPARE(ReadFile(WorkPath("fixed/sysinfo.ini")), onvif + web);

        // A file that cannot be written is reported.
        QFile::remove(WorkPath("fixed/sysinfo.ini"));
        // A folder with the file's name makes opening it for writing fail. The real file has to be
        // removed first, as mkpath cannot replace it.
        QVERIFY(QDir().mkpath(WorkPath("fixed/sysinfo.ini")));
        MessageBoxRecorder boxes;
        QVERIFY(!tab.WriteSysinfoIni());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Exporting configuration"));
        QCOMPARE(boxes.last().text, QString("Create langeage sysinfo fail!"));
        QCOMPARE(boxes.last().type, 1);
    }

    void profileTextsRefuseQuotesAndControls()
    {
        FormTabParamExport tab;
        tab.show();
        // Three levels must be open before the edits accept input: the option groups, the group
        // box itself, and its tick, since an unticked checkable group box disables its children.
        tab.SetOptionGroupsEnabled(true);
        for (const char *group : { "groupBox_cuswebpluginurl", "groupBox_fixedOsd" }) {
            Find<QGroupBox>(&tab, group)->setEnabled(true);
            Find<QGroupBox>(&tab, group)->setChecked(true);
        }
        for (const char *name : { "lineEdit_webPluginUrl", "lineEdit_fixedOsdText" }) {
            auto *edit = Find<QLineEdit>(&tab, name);
            QVERIFY(edit->isEnabled());
            edit->clear();
            edit->setFocus();
            // When typing, only the quote is dropped and the letters around it arrive.
            QTest::keyClicks(edit, "a\"b");
            QVERIFY2(edit->text() == "ab", name);
            // A paste with a forbidden character is refused whole: the x and y do not arrive
            // either, and the earlier "ab" stays.
            for (const QString &pasted : { QString("x\"y"), QString("x\ny"), QString("x\ty") }) {
                QApplication::clipboard()->setText(pasted);
                edit->paste();
                QVERIFY2(edit->text() == "ab", name);
            }
            // Accented letters, spaces and address characters are allowed. The paste lands at the
            // cursor, after the "ab" typed before.
            QApplication::clipboard()->setText(QString("\u00e9 /x?y=1"));
            edit->paste();
            QVERIFY2(edit->text() == QString("ab\u00e9 /x?y=1"), name);
        }
    }

    void preprocessScript()
    {
        FormTabParamExport tab;
        const QByteArray script = "if [ -d /customer/voice ]; then\n\trm -f /customer/voice/*\nfi\n";
        // The second run finds the script already there and must leave the same bytes, which shows
        // that the file is replaced and not appended to.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(tab.WritePreprocessScript());
            QCOMPARE(ReadFile(WorkPath("script/preprocess_script.sh")), script);
        }
        // The folder from the two runs has to go before a plain file can take its name and block
        // the writer.
        QDir(WorkPath("script")).removeRecursively();
        WriteFile(WorkPath("script"), "a file where the folder belongs");
        MessageBoxRecorder boxes;
        QVERIFY(!tab.WritePreprocessScript());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Velmora"));
        QCOMPARE(boxes.last().text, QString("Failed to create preprocessing script!"));
    }
};

// Supplies main with a QApplication, which the widgets and the clipboard need. The moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(ExportTabWritersTest)
#include "export_tab_writers_test.moc"
