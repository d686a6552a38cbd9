// The Export tab's form right after construction: widgets, texts, limits, items and states.
#include "exporttabfixture.h"

#include "device_tools/appsettings.h"

#include <QScrollArea>
#include <QtTest>

namespace {

// Builds the Export tab and compares it with tables of what a fresh one must look like, then types
// into its restricted fields. The first test walks kRows and the two language lists by object
// name, the second reads the combo boxes as ordered text and value pairs, and the third sends key
// events and looks at what is left. The tests build their own tab and share no state. State holds
// bits to combine: Shown | Checked is 1 | 4 = 5, a widget that shows and is ticked but disabled;
// Hidden is the absence of Shown.
enum State { Hidden = 0, Shown = 1, Enabled = 2, Checked = 4 };

// One expected widget. The first test applies the fields in turn, and a state bit left out is
// checked too: Shown alone demands a disabled, unticked widget.
struct Row
{
    const char *name;
    // Class name for QObject::inherits(), which also accepts subclasses, so "QWidget" matches a
    // widget of whatever class.
    const char *type;
    // An empty string is still compared and demands an empty text; nullptr alone skips the check.
    const char *text; // nullptr: not checked
    int state;
    // Nonzero is for QLineEdit rows alone: the check casts to QLineEdit and uses the result
    // without a null test.
    int maxLength; // 0: not checked
};

// Effective states (a disabled group disables its children) of a freshly built tab.
const Row kRows[] = {
    { "treeWidget_device", "QTreeWidget", nullptr, Shown | Enabled, 0 },
    { "pushButton_clean", "QPushButton", "Refresh", Shown | Enabled, 0 },
    { "pushButton_save_config", "QPushButton", "Save config", Hidden | Enabled, 0 },
    { "pushButton_load_config", "QPushButton", "Load config", Hidden | Enabled, 0 },
    { "pushButton_export", "QPushButton", "Export", Shown, 0 },
    { "groupBox_CustomParam", "QGroupBox", "Custom parameters", Shown | Checked, 0 },
    { "groupBox_customLogo", "QGroupBox", "Custom logo", Shown | Checked, 0 },
    { "groupBox_isp_2a", "QGroupBox", "Custome ISP 2A", Shown | Enabled | Checked, 0 },
    { "groupBox_systemParam", "QGroupBox", "System parameters", Shown | Checked, 0 },
    { "groupBox_osd", "QGroupBox", "Alarm OSD mark(Only enter numbers and letters,maximum length 10)", Shown,
      0 },
    { "groupBox_fixedOsd", "QGroupBox", "Custom fixed osd", Shown, 0 },
    { "groupBox_cusweblg", "QGroupBox", "Custom web language", Shown, 0 },
    { "groupBox_cuswebpluginurl", "QGroupBox", "Custom web plugin url", Shown, 0 },
    { "checkBox_deviceInfo", "QCheckBox", "DeviceInfo", Shown, 0 },
    { "checkBox_uart", "QCheckBox", "RS485", Shown, 0 },
    { "checkBox_wifiap", "QCheckBox", "WIFI_AP", Shown, 0 },
    { "checkBox_io", "QCheckBox", "I/0", Shown, 0 },
    { "checkBox_meari", "QCheckBox", "MEARI", Hidden, 0 },
    { "checkBox_allExport", "QCheckBox", "All", Shown, 0 },
    { "lineEdit_username", "QLineEdit", "admin", Shown, 0 },
    { "lineEdit_password", "QLineEdit", nullptr, Shown, 16 },
    { "checkBox_isp_2a", "QCheckBox", "ISP_2A", Shown | Enabled, 0 },
    { "pushButton_isp_2a_browse", "QPushButton", "Browse", Shown | Enabled, 0 },
    { "comboBox_sensorType", "QComboBox", nullptr, Shown, 0 },
    { "checkBox_sensorType", "QCheckBox", "Allow custom sensor type", Shown, 0 },
    { "lineEdit_machine", "QLineEdit", "", Shown, 48 },
    { "checkBox_sysAudio", "QCheckBox", "AudioIn", Shown | Checked, 0 },
    { "checkBox_sysAudioOut", "QCheckBox", "AudioOut", Shown | Checked, 0 },
    { "checkBox_sysDisableFacePid", "QCheckBox", "Disable face and pid", Shown, 0 },
    { "checkBox_thirdStream", "QCheckBox", "Third Stream", Shown, 0 },
    { "checkBox_sysDome", "QCheckBox", "Dome", Shown, 0 },
    { "checkBox_customDomeXml", "QCheckBox", "Custom dome config", Hidden, 0 },
    { "pushButton_addDomeXmlFile", "QPushButton", "AddDomeXml", Hidden, 0 },
    { "pushButton_viewDomeXmlFile", "QPushButton", "ViewDomeXml", Hidden, 0 },
    { "widget_sysDenoiseLevel", "QWidget", nullptr, Hidden, 0 },
    { "widget_sysPalNtsc", "QWidget", nullptr, Hidden, 0 },
    { "checkBox_sysDigitalZoom", "QCheckBox", "Digital Zoom", Shown, 0 },
    { "checkBox_sysSensorFlip", "QCheckBox", "Sensor Flip", Shown, 0 },
    { "checkBox_sdcard", "QCheckBox", "SD Card", Shown | Checked, 0 },
    { "widget_stitchType", "QWidget", nullptr, Hidden, 0 },
    { "checkBox_language_all", "QCheckBox", "All", Shown | Checked, 0 },
    { "label_tipMessage", "QLabel", "", Shown, 0 },
    { "lineEdit_fixedOsdText", "QLineEdit", "", Shown, 64 },
    { "lineEdit_fixedOsdX", "QLineEdit", "95", Shown, 3 },
    { "lineEdit_fixedOsdY", "QLineEdit", "50", Shown, 3 },
    { "lineEdit_osdMd", "QLineEdit", "", Shown, 10 },
    { "lineEdit_osdFace", "QLineEdit", "", Shown, 10 },
    { "label_customlg_note", "QLabel",
      "Note:Please first select the language you want to customize from the drop-down list, and then add the "
      "customized language xml file.",
      Shown, 0 },
};

// Endings of the "tag_sys_checkBox_" object names; the hidden ones below must exist in the form
// too.
const char *const kVisibleLanguages[]
    = { "chinese",        "english", "russian", "japanese", "german",    "polish",
        "cn_traditional", "turkish", "italian", "korean",   "ukrainian", "kyrgyz" };
const char *const kHiddenLanguages[]
    = { "thai", "czech", "portuguese", "french", "vietnam", "bulgarian", "spanish", "persian" };

// Picks the caption by class; push buttons and check boxes both come through QAbstractButton.
// Other classes give a null string, which compares equal to "", so a tree or combo box row needs
// nullptr as its text or the check proves nothing.
QString Text(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    return QString();
}

// Widgets of other classes count as unticked, so rows of labels, line edits and combo boxes pass
// by leaving out Checked.
bool IsChecked(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->isChecked();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->isChecked();
    return false;
}

// Whether typing text into the field leaves exactly text.
bool Takes(QLineEdit *edit, const QString &text)
{
    edit->clear();
    // Key events go through the field's validator one character at a time, which setText() would
    // bypass. A refused key leaves a shorter text, and the comparison then gives false.
    QTest::keyClicks(edit, text);
    return edit->text() == text;
}

} // namespace

class ExportTabFormTest : public QObject
{
    Q_OBJECT

private slots:
    // The tab is not shown here, so isVisible() would be false for the whole form;
    // isVisibleTo(&tab) tells whether a widget would show once the tab does. isEnabled() is the
    // effective state, with disabled parents counted.
    void widgetsStartAsTheFormSays()
    {
        FormTabParamExport tab;
        tab.resize(1705, 1000);
        QCOMPARE(tab.objectName(), QString("FormTabParamExport"));
        for (const Row &row : kRows) {
            QWidget *widget = tab.findChild<QWidget *>(QString::fromLatin1(row.name));
            QVERIFY2(widget, row.name);
            QVERIFY2(widget->inherits(row.type), row.name);
            if (row.text)
                QVERIFY2(Text(widget) == QString::fromUtf8(row.text), row.name);
            QVERIFY2(widget->isVisibleTo(&tab) == bool(row.state & Shown), row.name);
            // Enabled masks out as 2, and true == 2 is false, so the bit is turned into bool
            // before the comparison.
            QVERIFY2(widget->isEnabled() == bool(row.state & Enabled), row.name);
            QVERIFY2(IsChecked(widget) == bool(row.state & Checked), row.name);
            if (row.maxLength)
                QVERIFY2(qobject_cast<QLineEdit *>(widget)->maxLength() == row.maxLength, row.name);
        }
        for (const char *language : kVisibleLanguages) {
            QCheckBox *box = Box(&tab, qPrintable(QStringLiteral("tag_sys_checkBox_%1").arg(language)));
            // isEnabledTo(parent) reads the box's own setting and leaves a disabled parent out, so
            // the two language lists differ here even while the group around them is off.
            QVERIFY2(box->isVisibleTo(&tab) && box->isChecked() && box->isEnabledTo(box->parentWidget()),
                     language);
        }
        for (const char *language : kHiddenLanguages) {
            QCheckBox *box = Box(&tab, qPrintable(QStringLiteral("tag_sys_checkBox_%1").arg(language)));
            QVERIFY2(!box->isVisibleTo(&tab) && !box->isChecked() && !box->isEnabledTo(box->parentWidget()),
                     language);
        }
        auto *password = Find<QLineEdit>(&tab, "lineEdit_password");
        QCOMPARE(password->text(), AppSettings::DefaultPassword);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(Find<QLineEdit>(&tab, "lineEdit_username")->isReadOnly());
        QCOMPARE(Find<QComboBox>(&tab, "comboBox_stitchType")->count(), 0);
        QCOMPARE(Find<QComboBox>(&tab, "comboBox_language_def")->styleSheet(),
                 QString("QComboBox{combobox-popup:0;}"));
        QCOMPARE(Find<QComboBox>(&tab, "comboBox_customlg")->maxVisibleItems(), 12);

        // The tree: its root alone, with its marker.
        QTreeWidget *tree = ExportTabFixture::Tree(tab);
        QVERIFY(tree->isHeaderHidden());
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Device List"));
        QCOMPARE(tree->topLevelItem(0)->data(0, Qt::UserRole).toString(), QString("root"));
        // 33 is Qt::ItemIsSelectable (1) plus Qt::ItemIsEnabled (32): no check box, no editing, no
        // dragging.
        QCOMPARE(int(tree->topLevelItem(0)->flags()), 33);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    }

    // Compares items, order, current text and own enabled state. The items are "text=value"
    // strings, so a wrong value fails even when the visible text is right.
    void combosHoldTheirTablesWithValues()
    {
        FormTabParamExport tab;
        // The values have gaps and give the place in the language mask: value n is bit n - 1, so
        // Ukraine=19 is 1 << 18 = 0x40000, as the rules test expects.
        const QStringList languages { "Chinese=1",
                                      "English=2",
                                      "Russian=3",
                                      "Japanese=5",
                                      "German=6",
                                      "Polish=9",
                                      "Chinese_traditional=10",
                                      "Turkish=14",
                                      "Italian=15",
                                      "Korean=16",
                                      "Ukraine=19",
                                      "Kyrgyz=20" };
        const struct
        {
            const char *name;
            // Values need not follow the rows: "Medium" is the second size but has value 0. Dome
            // values are single bits up to 2147483648 (1 << 31), which does not fit a signed
            // 32-bit int and has to be handled as unsigned.
            QStringList items;
            QString current;
            bool enabled;
        } combos[] = {
            { "comboBox_language_def", languages, "English", true },
            { "comboBox_customlg", languages, "English", true },
            { "comboBox_light",
              { "None=0", "Infrared brightness=2", "White brightness=4", "Smart brightness=6" },
              "None",
              true },
            { "comboBox_sensorType",
              { "IMX335=27", "IMX415=35", "GC4653=47", "IMX577=50", "SC830AI=51", "SC4336P=52", "OV12D40=53",
                "GC5623=55", "GC8613=56", "SC2337P=57" },
              "IMX335",
              true },
            { "comboBox_domeType",
              { "Kestrel=65536", "Osprey=131072", "Heron=262144", "Plover=524288", "Merlin=1048576",
                "Egret=2097152", "Lapwing=1073741824", "Harrier=2147483648", "Falcon=536870912" },
              "Kestrel",
              true },
            { "comboBox_fixedOsdSize", { "Small=2", "Medium=0", "Large=1", "X-large=3" }, "Medium", true },
            { "comboBox_fixedOsdColor", { "Black=1", "Red=2", "White=8" }, "White", true },
            { "comboBox_sysSensorFlip", { "Not Support=0", "Support=1" }, "Not Support", false },
            // The first dome item ran the dome rule with "Dome" unticked.
            { "comboBox_sysDigitalZoom", { "1=1", "2=2", "3=3" }, "3", false },
        };
        for (const auto &combo : combos) {
            auto *box = Find<QComboBox>(&tab, combo.name);
            QCOMPARE(ComboItems(box), combo.items);
            QCOMPARE(box->currentText(), combo.current);
            QVERIFY2(box->isEnabledTo(box->parentWidget()) == combo.enabled, combo.name);
        }
    }

    void fieldsRefuseWhatTheyMustNot()
    {
        FormTabParamExport tab;
        tab.show();
        // A disabled line edit ignores keys. Without this the accepting checks would fail and the
        // refusing ones would pass for the wrong reason.
        tab.SetOptionGroupsEnabled(true); // as for a selected camera
        for (const char *name : { "lineEdit_fixedOsdX", "lineEdit_fixedOsdY" }) {
            auto *edit = Find<QLineEdit>(&tab, name);
            // An unticked QGroupBox disables its children, and kRows has this one start unticked.
            Find<QGroupBox>(&tab, "groupBox_fixedOsd")->setChecked(true);
            QVERIFY2(Takes(edit, "100"), name);
            QVERIFY2(Takes(edit, "0"), name);
            // Both refused texts have three characters, so the length limit of 3 cannot be what
            // stops them: 101 is above the range and 007 has leading zeros.
            QVERIFY2(!Takes(edit, "101"), name);
            QVERIFY2(!Takes(edit, "007"), name);
        }
        Find<QGroupBox>(&tab, "groupBox_osd")->setChecked(true);
        for (const char *name : { "lineEdit_osdMd", "lineEdit_osdDi", "lineEdit_osdHuman",
                                  "lineEdit_osdVehicle", "lineEdit_osdPet", "lineEdit_osdFace" }) {
            auto *edit = Find<QLineEdit>(&tab, name);
            QVERIFY2(Takes(edit, "Ab09"), name);
            QVERIFY2(!Takes(edit, "a b"), name);
            QVERIFY2(!Takes(edit, "a-b"), name);
            // The refused "a-b" can leave letters behind, while the next check expects an empty
            // field.
            edit->clear();
            // Built by hand with key code 0 and the character as its text. The é is a letter in
            // Unicode, so a validator that merely asked for letters would let it in.
            QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("é"));
            QApplication::sendEvent(edit, &accented);
            QVERIFY2(edit->text().isEmpty(), name);
            edit->clear();
            // Twelve letters typed, ten kept: the limit drops the end.
            QTest::keyClicks(edit, "abcdefghijkl");
            QVERIFY2(edit->text() == "abcdefghij", name);
        }
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests. The .moc include
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ExportTabFormTest)
#include "export_tab_form_test.moc"
