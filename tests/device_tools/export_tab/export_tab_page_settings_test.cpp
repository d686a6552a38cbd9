// The page-settings file (".qvx") of the Export tab, byte for byte: its two hidden buttons'
// clicked() emitted, the file dialogs answered by the file-chooser hook.
#include "exporttabfixture.h"

#include "device_tools/pages/export/exportoptiontables.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Checks the 168-byte settings record in both directions. Saving sets widgets, triggers the slot
// and compares the written file with a record built by offset; loading writes such a record to a
// file, triggers the slot and reads the widgets back. The helpers queue the file dialog's answer
// first, because the slot asks for it while the signal is being emitted. The two directions are
// not mirror images: dome, dome type and third stream are applied on load but left out on save.
const QString kApp = QStringLiteral("Velmora");

// Emits the signal directly because a hidden button cannot be clicked with the mouse. The callers
// look at the results as soon as this returns.
void Emit(QWidget &tab, const char *button)
{
    emit Find<QPushButton>(&tab, button)->clicked(false);
}

// Unticks the boxes that are not listed, hidden languages included. The list holds full object
// names, and a misspelt one is silently ignored.
void TickOnlyLanguages(QWidget &tab, const QStringList &ticked)
{
    for (QCheckBox *box :
         tab.findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^tag_sys_checkBox_"))))
        box->setChecked(ticked.contains(box->objectName()));
}

} // namespace

class ExportTabPageSettingsTest : public QObject
{
    Q_OBJECT

private:
    ExportTabFixture m_fixture;
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Saves through the slot; the file's bytes, or "<missing>".
    QByteArray save(QWidget &tab, const char *name)
    {
        // The dialog requests are copied to m_asked before this object goes out of scope. A save
        // that is expected to fail needs a file name not used before, or an earlier file would be
        // read back.
        DialogAnswers dialogs;
        dialogs.answers << path(name);
        Emit(tab, "pushButton_save_config");
        m_asked = dialogs.asked;
        return ReadFile(path(name));
    }
    QList<DialogAnswers::Asked> m_asked;
    void load(QWidget &tab, const QByteArray &bytes)
    {
        WriteFile(path("in.qvx"), bytes);
        DialogAnswers dialogs;
        dialogs.answers << path("in.qvx");
        Emit(tab, "pushButton_load_config");
    }

private slots:
    void initTestCase() { m_fixture.Start(); }
    void cleanupTestCase() { m_fixture.Stop(); }

    void bothButtonsAreNeverShown()
    {
        FormTabParamExport tab;
        tab.show();
        QVERIFY(!Find<QPushButton>(&tab, "pushButton_save_config")->isVisible());
        QVERIFY(!Find<QPushButton>(&tab, "pushButton_load_config")->isVisible());
    }

    void saveWritesTheRecord()
    {
        FormTabParamExport tab;
        Find<QLineEdit>(&tab, "lineEdit_machine")->setText(QStringLiteral("IPC-X"));
        TickOnlyLanguages(tab, { "tag_sys_checkBox_chinese", "tag_sys_checkBox_english" });
        SelectValue(&tab, "comboBox_language_def", 2);
        Box(&tab, "checkBox_sysAudio")->setChecked(true);
        Box(&tab, "checkBox_sysAudioOut")->setChecked(false);
        Box(&tab, "checkBox_sdcard")->setChecked(true);
        SelectValue(&tab, "comboBox_light", 4);
        // Not saved: the dome, its type and the third stream.
        Box(&tab, "checkBox_sysDome")->setChecked(true);
        SelectValue(&tab, "comboBox_domeType", 0x80000000u);
        Box(&tab, "checkBox_thirdStream")->setChecked(true);
        Find<QGroupBox>(&tab, "groupBox_CustomParam")->setChecked(true);
        Box(&tab, "checkBox_allExport")->setChecked(false);
        Find<QGroupBox>(&tab, "groupBox_customLogo")->setChecked(true);

        MessageBoxRecorder boxes;
        const QByteArray file = save(tab, "a.qvx");
        // Offsets: 64 model, 118 audio in, 119 audio out, 120 SD card, 121 default language, 126
        // light, 140 language mask, 147 custom parameters, 149 custom logo. Chinese and English
        // give the mask 1 | 2 = 3. The ticked dome would make byte 126 a 5 instead of 4, so the 4
        // shows that it is left out.
        QByteArray expected(168, '\0');
        expected.replace(64, 5, "IPC-X");
        expected[118] = 1;
        expected[120] = 1;
        expected[121] = 2;
        expected[126] = 4;
        expected[140] = 3;
        expected[147] = 1;
        expected[149] = 1;
        QCOMPARE(file.toHex(), expected.toHex());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Save configuration successfully!"));
        QCOMPARE(boxes.last().title, kApp);
        QCOMPARE(boxes.last().type, 0);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].caption, kApp);
        QCOMPARE(m_asked[0].dir, QString());
        QCOMPARE(m_asked[0].filter, QString("Velmora Files (*.qvx)"));

        // Model texts: 48 ASCII bytes fill offsets 64 to 111; 48 CJK characters are cut to 16.
        const struct
        {
            QString model;
            // The cut counts bytes: a CJK character takes 3 in UTF-8, so 16 of them fill the 48
            // bytes.
            QByteArray bytes;
        } models[] = {
            { QString(48, QLatin1Char('m')), QByteArray(48, 'm') },
            { QString(48, QChar(0x4e2d)), QString(16, QChar(0x4e2d)).toUtf8() },
        };
        for (const auto &m : models) {
            Find<QLineEdit>(&tab, "lineEdit_machine")->setText(m.model);
            const QByteArray saved = save(tab, "m.qvx");
            QCOMPARE(saved.size(), 168);
            // Takes 49 bytes to include offset 112, which must stay zero after a full 48-byte
            // model.
            QCOMPARE(saved.mid(64, 49), m.bytes + QByteArray(49 - m.bytes.size(), '\0'));
            QCOMPARE(saved.at(113), '\0');
        }

        // A default language that is not ticked: the warning, no file.
        TickOnlyLanguages(tab, { "tag_sys_checkBox_chinese" });
        boxes.clear();
        // The combo box still has English (2) selected while Chinese alone is ticked.
        QCOMPARE(save(tab, "refused.qvx"), QByteArray("<missing>"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("The default language is out of scope, please tick it again!"));
        QCOMPARE(boxes.last().title, QString("Warning"));
        QCOMPARE(boxes.last().type, 1);
    }

    void loadAppliesACompleteRecord()
    {
        FormTabParamExport tab;
        // Needed for the isEnabled() check on the dome type below, which is false while a parent
        // group is disabled.
        tab.SetOptionGroupsEnabled(true); // as for a selected camera
        auto *machine = Find<QLineEdit>(&tab, "lineEdit_machine");
        auto *light = Find<QComboBox>(&tab, "comboBox_light");
        machine->setText(QStringLiteral("before"));
        SelectValue(&tab, "comboBox_light", 2);

        QByteArray record(168, '\0');
        record.replace(64, 6, "LOADED");
        record[113] = 4;
        record[118] = 0;
        record[119] = 1;
        record[120] = 0;
        record[121] = 3;
        qToLittleEndian<quint16>(3, record.data() + 126); // the dome bit and a light value of no item
        qToLittleEndian<quint32>(0x80000000u, record.data() + 128);
        qToLittleEndian<quint32>(0x5, record.data() + 140); // Chinese and Russian
        record[147] = 0;
        record[148] = 0;
        record[149] = 1;

        MessageBoxRecorder boxes;
        // One byte short of 168: the record is refused and the model keeps its old text.
        load(tab, record.left(167));
        QCOMPARE(boxes.last().text, QString("Failed to parse the file!"));
        QCOMPARE(boxes.last().title, kApp);
        QCOMPARE(machine->text(), QString("before"));

        // 168 is a minimum, not an exact size; the 32 extra bytes must have no effect.
        load(tab, record + QByteArray(32, '\x7f'));
        QCOMPARE(boxes.last().text, QString("Loading configuration successful!"));
        QCOMPARE(boxes.last().type, 1);
        QCOMPARE(machine->text(), QString("LOADED"));
        QCOMPARE(ExportOptionTables::CurrentValue(Find<QComboBox>(&tab, "comboBox_language_def")), 3u);
        QCOMPARE(tab.LanguageMask(), 0x5u);
        QVERIFY(!Box(&tab, "checkBox_sysAudio")->isChecked());
        QVERIFY(Box(&tab, "checkBox_sysAudioOut")->isChecked());
        QVERIFY(!Box(&tab, "checkBox_sdcard")->isChecked());
        // Still the 2 selected before loading, since the record's 3 matches no item.
        QCOMPARE(ExportOptionTables::CurrentValue(light), 2u);
        QVERIFY(Box(&tab, "checkBox_thirdStream")->isChecked());
        QVERIFY(Box(&tab, "checkBox_sysDome")->isChecked());
        QVERIFY(Find<QComboBox>(&tab, "comboBox_domeType")->isEnabled());
        QCOMPARE(Find<QComboBox>(&tab, "comboBox_domeType")->currentText(), QString("Harrier"));
        QVERIFY(!Find<QGroupBox>(&tab, "groupBox_CustomParam")->isChecked());
        QVERIFY(Find<QGroupBox>(&tab, "groupBox_customLogo")->isChecked());

        // Without the dome bit the dome is cleared and its type left.
        qToLittleEndian<quint16>(6, record.data() + 126);
        load(tab, record);
        QVERIFY(!Box(&tab, "checkBox_sysDome")->isChecked());
        QVERIFY(!Find<QComboBox>(&tab, "comboBox_domeType")->isEnabled());
        QCOMPARE(ExportOptionTables::CurrentValue(light), 6u);
    }
};

QTEST_MAIN(ExportTabPageSettingsTest)
#include "export_tab_page_settings_test.moc"
