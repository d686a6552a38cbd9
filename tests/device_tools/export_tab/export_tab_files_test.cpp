// The files an export collects into its working folder, with their limits and messages, and the
// upkeep of the working folders. PUBLIC points at a temporary folder; the file dialogs answer
// through the file-chooser seam.
#include "exporttabfixture.h"

#include "device_tools/pages/export/exportworkfolder.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/mp3bytes.h"

#include <QDesktopServices>
#include <QtTest>

namespace {

// Title of the refusal boxes for voice prompts, dome presets and language files, and the caption
// of the language file dialog.
const char kVelmora[] = "Velmora";
// Title of the boxes for the 2A folder and for missing logo files, which differ in this from the
// other collected files.
const char kExporting[] = "Exporting configuration";

// Receives what the view buttons hand the system's file browser.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // The handler is registered for the whole process and is called by name, so open must stay a
    // slot with a single QUrl parameter. While the sink lives, file URLs come here and no file
    // browser is started.
    UrlSink() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Takes the handler back, so QDesktopServices does not keep pointing at a destroyed object.
    ~UrlSink() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // In the order they were opened; the test clears the list before each click.
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// One pick of a collect button: the file chosen (empty: cancelled) and what must follow.
struct Pick
{
    // Printed when a check of this pick fails, as many picks share the same lines of code.
    const char *what;
    QString file; // relative to the source folder
    // Size in bytes of the source file to create; not used when the pick is cancelled.
    qint64 size;
    QString refusal; // empty: accepted
    // Written as FolderEntries gives them, for example "a.mp3=100" for a file of 100 bytes, and in
    // the same order, since the lists are compared as a whole.
    QStringList folderAfter; // entries of the target folder afterwards
};

} // namespace

// Most tests here build their own tab, use its buttons or methods and then compare the working
// folders on disk through FolderEntries. Qt Test runs the private slots, with init before each
// test function.
class ExportTabFilesTest : public QObject
{
    Q_OBJECT

private:
    ExportTabFixture m_fixture;
    QTemporaryDir m_sources;
    // Numbers the source folders. It is never set back, so a path is not used twice within the
    // run, whichever test asks for it.
    int m_next = 0;

    // A new source file of that size under its own folder, so names can repeat; an ".mp3" holds
    // MPEG audio frames (as far as its size holds them).
    QString source(const QString &name, qint64 size)
    {
        // A first call for "a.mp3" gives "0/a.mp3" and the next one "1/a.mp3". The tab sees the
        // same file name both times, while the two source files stay apart.
        const QString path
            = SizedFile(m_sources.filePath(QStringLiteral("%1/%2").arg(m_next++).arg(name)), size);
        // The case is ignored so that "a.MP3" gets audio frames as well. The file is written a
        // second time, over the plain one made above. With 1 or 4 bytes the content is too short
        // to pass as MP3, which the picks for broken files rely on.
        if (name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            WriteFile(path, Mp3Bytes(int(size)));
        return path;
    }

    // Runs the picks in order through the button; each refusal leaves the folder as it was.
    void runPicks(FormTabParamExport &tab, const char *button, const QString &folder,
                  const QList<Pick> &picks, const QString &title, int questions = 0)
    {
        for (const Pick &pick : picks) {
            // New recorders for each pick, so the counts below belong to this click alone.
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            // A cancelled pick queues no answer, and the dialog then returns nothing.
            if (!pick.file.isEmpty())
                dialogs.answers << source(pick.file, pick.size);
            // Taken before the click, so that a refused pick can be shown to have changed nothing.
            const QStringList before = FolderEntries(folder);
            Find<QPushButton>(&tab, button)->click();
            // Exactly one file dialog must have been asked for, for a cancelled pick as well.
            QVERIFY2(dialogs.asked.size() == 1, pick.what);
            if (pick.refusal.isEmpty()) {
                // An accepted or cancelled pick shows no box beyond the questions that come before
                // the dialog. If there was one, its text is printed.
                QVERIFY2(boxes.count() == questions,
                         qPrintable(QStringLiteral("%1: %2").arg(
                             pick.what, boxes.count() ? boxes.last().text : QString())));
            } else {
                // The refusal comes on top of the questions and must be the last box shown.
                QVERIFY2(boxes.count() == questions + 1, pick.what);
                QVERIFY2(boxes.last().text == pick.refusal,
                         qPrintable(QStringLiteral("%1: %2").arg(pick.what, boxes.last().text)));
                QCOMPARE(boxes.last().title, title);
                QCOMPARE(boxes.last().type, 1);
                QCOMPARE(FolderEntries(folder), before);
            }
            QVERIFY2(FolderEntries(folder) == pick.folderAfter,
                     qPrintable(QStringLiteral("%1: %2").arg(pick.what, FolderEntries(folder).join(' '))));
        }
    }

private slots:
    void initTestCase() { m_fixture.Start(); }
    void cleanupTestCase() { m_fixture.Stop(); }
    // Runs before each test function and removes all working folders, so no test depends on files
    // left by another.
    void init() { QDir(WorkPath()).removeRecursively(); }

    void voicePromptLimits()
    {
        FormTabParamExport tab;
        // No device is selected in these tests, so the option groups are enabled by this call.
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        Box(&tab, "checkBox_customVoice")->setChecked(true);
        const QString tooLarge = "Files larger than 20kb!";
        const QString total = "The total file size of the audio file directory is greater than 20kb!";
        const QString broken = "Incorrect mp3 file!";
        // The picks build on each other, as the folder is not cleaned in between. A single file
        // must stay below 20480 bytes, so 20479 passes and 20480 does not. The total may reach
        // 20480: 20479 + 4 = 20483 is refused for the total, while 20479 + 1 = 20480 gets past it
        // and fails on its content. The suffix may be in capitals, and the name is kept as it was.
        const QList<Pick> picks = {
            { "cancelled", QString(), 0, QString(), {} },
            { "not mp3", "a.wav", 100, "Selected file is not a xxx.mp3 file!", {} },
            { "4 bytes", "a.mp3", 4, broken, {} },
            { "20480 bytes", "a.mp3", 20480, tooLarge, {} },
            { "20479 bytes", "a.MP3", 20479, QString(), { "a.MP3=20479" } },
            // The total comes before the size check of small files.
            { "4 bytes over the total", "b.mp3", 4, total, { "a.MP3=20479" } },
            // A total of exactly 20480 passes; then one byte is no MP3.
            { "one byte to the total", "b.mp3", 1, broken, { "a.MP3=20479" } },
        };
        runPicks(tab, "pushButton_addVoice", WorkPath("voice"), picks, kVelmora);

        // Named .mp3: an MP3 by its bytes is collected; anything else is the warning box, as the
        // other refusals, nothing collected.
        for (const Mp3Case &c : Mp3CallerCases()) {
            // Emptied for each case, since all of them are named v.mp3 and the folder must show
            // the result of this one alone.
            QDir(WorkPath("voice")).removeRecursively();
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            dialogs.answers << WriteFile(m_sources.filePath(QStringLiteral("%1/v.mp3").arg(m_next++)),
                                         c.bytes);
            // Cleared first, so that the check after the click proves that the message went into a
            // box and not into the tab's tip line.
            auto *tip = Find<QLabel>(&tab, "label_tipMessage");
            tip->clear();
            Find<QPushButton>(&tab, "pushButton_addVoice")->click();
            QCOMPARE(tip->text(), QString());
            QVERIFY2(boxes.count() == (c.mp3 ? 0 : 1), c.what);
            if (!c.mp3) {
                QCOMPARE(boxes.last().title, QString(kVelmora));
                QCOMPARE(boxes.last().text, broken);
                QCOMPARE(boxes.last().type, 1);
            }
            QCOMPARE(FolderEntries(WorkPath("voice")),
                     c.mp3 ? QStringList { QStringLiteral("v.mp3=%1").arg(c.bytes.size()) } : QStringList());
        }

        QDir(WorkPath("voice")).removeRecursively();
        // 10240 + 10240 = 20480 is still allowed. In the last pick the old a.mp3 is not taken off
        // first: 10240 + 10240 + 5 = 20485 is over the limit, although the folder would hold just
        // 10245 bytes after the replacement.
        const QList<Pick> total20k = {
            { "first half", "a.mp3", 10240, QString(), { "a.mp3=10240" } },
            { "second half", "b.mp3", 10240, QString(), { "a.mp3=10240", "b.mp3=10240" } },
            { "a third of 5", "c.mp3", 5, total, { "a.mp3=10240", "b.mp3=10240" } },
            // The old file of the same name counts, then the new one replaces it.
            { "same name over", "a.mp3", 5, total, { "a.mp3=10240", "b.mp3=10240" } },
        };
        runPicks(tab, "pushButton_addVoice", WorkPath("voice"), total20k, kVelmora);
        // 20480 / 1024 = 20.00, and a total right on the limit is still green.
        auto *label = Find<QLabel>(&tab, "label_customerFreeSpace");
        QCOMPARE(label->text(), QString("Total: 20.00 kb"));
        QCOMPARE(label->styleSheet(), QString("color: green;"));

        QDir(WorkPath("voice")).removeRecursively();
        // Laid out behind the tab's back: a prompt to be replaced, a file of another kind and a
        // prompt in a sub-folder. All three must be gone after the pick, leaving the new a.mp3.
        SizedFile(WorkPath("voice/a.mp3"), 10000);
        WriteFile(WorkPath("voice/notes.txt"), "x");
        SizedFile(WorkPath("voice/sub/deep.mp3"), 10);
        const QList<Pick> replace = {
            // The folder is cleaned of anything but prompts once a prompt is accepted.
            { "same name", "a.mp3", 100, QString(), { "a.mp3=100" } },
        };
        runPicks(tab, "pushButton_addVoice", WorkPath("voice"), replace, kVelmora);
        // 100 / 1024 = 0.098, rounded to two decimals.
        QCOMPARE(label->text(), QString("Total: 0.10 kb"));
        QCOMPARE(AppSettings::CustomerVoiceFilePath.endsWith("/a.mp3"), true);

        // Red from one byte over, the same two decimals.
        SizedFile(WorkPath("voice/a.mp3"), 20481);
        // The file was changed without the tab, so the total has to be asked for again. 20481 /
        // 1024 = 20.001 still reads 20.00, which leaves the colour as the sole sign in the label
        // that the limit is passed.
        tab.UpdateVoiceTotal();
        QCOMPARE(label->text(), QString("Total: 20.00 kb"));
        QCOMPARE(label->styleSheet(), QString("color: red;"));
        QCOMPARE(tab.VoiceFolderSize(), quint64(20481));

        // Unticked: the buttons off and the total gone.
        Box(&tab, "checkBox_customVoice")->setChecked(false);
        QVERIFY(!Find<QPushButton>(&tab, "pushButton_addVoice")->isEnabled());
        QVERIFY(!Find<QPushButton>(&tab, "pushButton_viewVoice")->isEnabled());
        QVERIFY(label->text().isEmpty());
    }

    void domePresetAndLanguageLimits()
    {
        FormTabParamExport tab;
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        Box(&tab, "checkBox_customDomeXml")->setChecked(true);
        // A file that does not belong there. It must survive the refused picks and disappear with
        // the accepted one, which shows that the folder is cleaned only after the checks have
        // passed.
        WriteFile(WorkPath("dome/old.txt"), "x");
        // The name is compared with its case, unlike the suffixes of voice and language files. The
        // size limit leaves out its own value: 20480 is refused and 20479 accepted.
        const QList<Pick> dome = {
            { "capitals",
              "PTZ_PRESET.XML",
              100,
              "Invalid file. Only 'ptz_preset.xml' is supported!",
              { "old.txt=1" } },
            { "other name",
              "preset.xml",
              100,
              "Invalid file. Only 'ptz_preset.xml' is supported!",
              { "old.txt=1" } },
            { "20480 bytes", "ptz_preset.xml", 20480, "Files larger than 20kb!", { "old.txt=1" } },
            { "20479 bytes", "ptz_preset.xml", 20479, QString(), { "ptz_preset.xml=20479" } },
        };
        runPicks(tab, "pushButton_addDomeXmlFile", WorkPath("dome"), dome, kVelmora);
        QVERIFY(AppSettings::CustomerDomeXmlFilePath.endsWith("/ptz_preset.xml"));

        // "earlier" is 7 bytes long, hence "240.xml=7" as long as nothing is accepted.
        WriteFile(WorkPath("language/240.xml"), "earlier");
        // The limit is 100 * 1024 = 102400 bytes, which is itself refused. An accepted file is
        // stored as 240.xml whatever it was called, so lang.XML replaces the earlier file instead
        // of joining it.
        const QList<Pick> language = {
            { "not xml", "lang.txt", 10, "Invalid file. Only XML files are supported!", { "240.xml=7" } },
            { "102400 bytes", "lang.xml", 102400, "Files larger than 100kb!", { "240.xml=7" } },
            { "cancelled", QString(), 0, QString(), { "240.xml=7" } },
            { "102399 bytes, suffix in capitals", "lang.XML", 102399, QString(), { "240.xml=102399" } },
        };
        // Each pick is asked for after the language question, answered Yes.
        runPicks(tab, "pushButton_customlg_add", WorkPath("language"), language, kVelmora, 1);
    }

    void languageQuestionComesFirst()
    {
        FormTabParamExport tab;
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        WriteFile(WorkPath("language/240.xml"), "earlier");
        WriteFile(WorkPath("language/cuslanguage.tar.gz"), "archive");
        // True with both files in place. After the good pick below 240.xml is there alone and the
        // answer is false, so it is the archive that counts as the package.
        QVERIFY(tab.HasWebLanguagePackage());
        auto *add = Find<QPushButton>(&tab, "pushButton_customlg_add");

        // No: no dialog, nothing changed.
        {
            // Constructed with 1, the recorder answers the question with No; without an argument,
            // as in the blocks below, it answers Yes.
            MessageBoxRecorder boxes(1);
            DialogAnswers dialogs;
            add->click();
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QString("Warning"));
            QCOMPARE(boxes.last().text,
                     QString("Is the selection in the drop-down list in the desired language?"));
            QCOMPARE(boxes.last().type, 3);
            QVERIFY(dialogs.asked.isEmpty());
        }
        // Yes, then a cancelled dialog: the earlier file stays.
        {
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            add->click();
            QCOMPARE(dialogs.asked.size(), 1);
            QCOMPARE(dialogs.asked[0].caption, QString(kVelmora));
            QCOMPARE(dialogs.asked[0].filter, QString("All Files (*.*);;Web Language Files (*.xml);"));
        }
        // Read back by content, because a file that was rewritten could have the same size.
        QCOMPARE(ReadFile(WorkPath("language/240.xml")), QByteArray("earlier"));
        // Yes and a good file: the folder holds only the new "240.xml".
        {
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            dialogs.answers << WriteFile(m_sources.filePath("web/de.xml"), "<root/>");
            add->click();
            QCOMPARE(boxes.count(), 1);
        }
        // The earlier archive must go too: it was made from the old file and would no longer match
        // the new 240.xml.
        QCOMPARE(FolderEntries(WorkPath("language")), QStringList({ "240.xml=7" }));
        QCOMPARE(ReadFile(WorkPath("language/240.xml")), QByteArray("<root/>"));
        QVERIFY(!tab.HasWebLanguagePackage());
        // The setting keeps the path of the file the user picked, not that of its copy in the
        // working folder.
        QCOMPARE(AppSettings::CustomerLanguageFilePath, m_sources.filePath("web/de.xml"));
    }

    void isp2aFolderLimits()
    {
        FormTabParamExport tab;
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        auto *path = Find<QLineEdit>(&tab, "lineEdit_isp_2a_path");
        const QString refusal
            = "Please select a folder with only xxx.bin files, total size less than 1024 KB!";
        // The total may be exactly 1024 * 1024 = 1048576 bytes: 1048575 + 1 passes and 1048576 + 1
        // does not. The suffix may be in capitals. Files in a sub-folder count neither for the
        // size nor for their kind, so the 2000000 bytes of text there do no harm, and an empty
        // folder is accepted.
        const struct
        {
            const char *what;
            QStringList files; // name=size
            QString refusal;
        } cases[] = {
            { "1048576 bytes", { "a.bin=1048575", "B.BIN=1" }, QString() },
            { "1048577 bytes", { "a.bin=1048576", "b.bin=1" }, refusal },
            { "a text file", { "a.bin=10", "notes.txt=1" }, refusal },
            { "a sub-folder ignored", { "a.bin=10", "sub/big.txt=2000000" }, QString() },
            { "empty", {}, QString() },
        };
        // What the path field must show. It moves on with each accepted folder, so after a refusal
        // the field is expected to hold the one accepted before.
        QString last = "start";
        path->setText(last);
        for (const auto &c : cases) {
            const QString folder = m_sources.filePath(QStringLiteral("isp%1").arg(m_next++));
            // Needed for the case without files, where nothing else would create the folder.
            QDir().mkpath(folder);
            // An entry such as "a.bin=10" is split at the equals sign into name and size.
            for (const QString &file : c.files)
                SizedFile(folder + "/" + file.section('=', 0, 0), file.section('=', 1).toLongLong());
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            dialogs.answers << folder;
            Find<QPushButton>(&tab, "pushButton_isp_2a_browse")->click();
            QCOMPARE(dialogs.asked.size(), 1);
            QCOMPARE(dialogs.asked[0].caption, QString("Select 2A Directory"));
            if (c.refusal.isEmpty()) {
                QVERIFY2(boxes.count() == 0, c.what);
                last = folder;
            } else {
                QVERIFY2(boxes.count() == 1, c.what);
                QCOMPARE(boxes.last().text, c.refusal);
                QCOMPARE(boxes.last().title, QString(kExporting));
                QCOMPARE(boxes.last().type, 1);
            }
            QVERIFY2(path->text() == last, c.what);
        }
        // Cancelled, or a folder that is gone: nothing changes.
        for (const QString &answer : { QString(), m_sources.filePath("gone") }) {
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            dialogs.answers << answer;
            Find<QPushButton>(&tab, "pushButton_isp_2a_browse")->click();
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(path->text(), last);
        }
    }

    void logosAndTheirCheck()
    {
        FormTabParamExport tab;
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        auto *login = Find<QLineEdit>(&tab, "lineEdit_loginLogoPath");
        auto *live = Find<QLineEdit>(&tab, "lineEdit_liveLogoPath");
        // Three bytes of text, not an image. The check below accepts it, so it looks at whether
        // the file is there and not at what it holds.
        const QString loginFile = WriteFile(m_sources.filePath("logo/login.png"), "png");
        {
            DialogAnswers dialogs;
            // One answer for two dialogs: the login button takes it, and the live button's dialog
            // finds none and counts as cancelled.
            dialogs.answers << loginFile;
            Find<QPushButton>(&tab, "pushButton_loginLogoBrowse")->click();
            // The live dialog starts where the last one ended; cancelled, it empties its field.
            live->setText("earlier.png");
            Find<QPushButton>(&tab, "pushButton_LiveLogoBrowse")->click();
            QCOMPARE(dialogs.asked.size(), 2);
            QCOMPARE(dialogs.asked[0].filter, QString("Logo Files (*.png);;All File (*.*)"));
            QCOMPARE(dialogs.asked[1].dir, loginFile);
        }
        QCOMPARE(login->text(), loginFile);
        QVERIFY(live->text().isEmpty());

        // A logo is checked if its box and the group are ticked. With the live box off, its empty
        // path raises no message, and with the group off both empty paths pass. The row with the
        // path "logo" names an existing folder, which is refused because a file is needed.
        const struct
        {
            bool group, loginTicked, liveTicked;
            QString loginPath, livePath;
            QString message; // empty: passes
        } cases[] = {
            { true, true, true, loginFile, loginFile, QString() },
            { true, true, false, QString(), QString(), "File login logo does not exist!" },
            { true, true, true, m_sources.filePath("logo/gone.png"), loginFile,
              "File login logo does not exist!" },
            { true, false, true, QString(), m_sources.filePath("logo"), "File live logo does not exist!" },
            { false, true, true, QString(), QString(), QString() },
            { true, false, false, QString(), QString(), QString() },
        };
        for (const auto &c : cases) {
            Find<QGroupBox>(&tab, "groupBox_customLogo")->setChecked(c.group);
            Box(&tab, "checkBox_loginLogo")->setChecked(c.loginTicked);
            Box(&tab, "checkBox_liveLogo")->setChecked(c.liveTicked);
            login->setText(c.loginPath);
            live->setText(c.livePath);
            MessageBoxRecorder boxes;
            QCOMPARE(tab.CheckLogoFiles(), c.message.isEmpty());
            // The plan must show each box as it is ticked, even with the group off: the fifth row
            // expects customLogo false and loginLogo true together.
            QCOMPARE(tab.plan().customLogo, c.group);
            QCOMPARE(tab.plan().loginLogo, c.loginTicked);
            if (!c.message.isEmpty()) {
                QCOMPARE(boxes.count(), 1);
                QCOMPARE(boxes.last().text, c.message);
                QCOMPARE(boxes.last().title, QString(kExporting));
                QCOMPARE(boxes.last().type, 0);
            } else {
                QCOMPARE(boxes.count(), 0);
            }
        }
    }

    void workFolderUpkeep()
    {
        FormTabParamExport tab;
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        // Each folder gets one file directly inside and one in a sub-folder. Preparing the folders
        // removes the first and leaves the second, so old files do not get into the next export
        // while sub-folders are not touched.
        for (const char *sub : { "000", "fixed", "2a" }) {
            WriteFile(WorkPath(QString(sub) + "/a.def"), "x");
            WriteFile(WorkPath(QString(sub) + "/keep/inner.def"), "x");
        }
        QVERIFY(tab.PrepareWorkFolders());
        for (const char *sub : { "000", "fixed", "2a" })
            QCOMPARE(FolderEntries(WorkPath(sub)), QStringList({ "keep/", "keep/inner.def=1" }));

        // The last suffix decides: B.MP3 stays in spite of its capitals and a.mp3.txt goes. The
        // sub-folder goes as well, even though it holds a prompt.
        WriteFile(WorkPath("voice/a.mp3"), "12345");
        WriteFile(WorkPath("voice/B.MP3"), "12345");
        WriteFile(WorkPath("voice/a.mp3.txt"), "x");
        WriteFile(WorkPath("voice/sub/c.mp3"), "x");
        QVERIFY(tab.CleanVoiceFolder());
        QCOMPARE(FolderEntries(WorkPath("voice")), QStringList({ "B.MP3=5", "a.mp3=5" }));

        // The wiper preset of the current dome type replaces everything in "dome".
        WriteFile(WorkPath("dome/ptz_preset.xml"), "user");
        WriteFile(WorkPath("dome/sub/x"), "x");
        const struct
        {
            quint32 type;
            const char *name;
        } wipers[] = { { 0x10000, "Kestrel" }, { 0x20000000, "Falcon" }, { 0x80000000u, "Harrier" } };
        // Each round must replace the preset of the one before, so the name looked for in the
        // content changes with the type. A single entry left in the folder shows that "sub" was
        // removed too.
        for (const auto &w : wipers) {
            SelectValue(&tab, "comboBox_domeType", w.type);
            QVERIFY2(tab.CopyWiperPreset(), w.name);
            QCOMPARE(FolderEntries(WorkPath("dome")).size(), 1);
            QVERIFY2(ReadFile(WorkPath("dome/ptz_preset.xml"))
                         .contains(QByteArray("<brushstart type=\"") + w.name),
                     w.name);
        }
        // Another type has no preset and leaves the folder alone.
        SelectValue(&tab, "comboBox_domeType", 0x40000);
        // Harrier was the last type copied in the loop, so finding it again proves that the failed
        // call wrote nothing.
        QVERIFY(!tab.CopyWiperPreset());
        QVERIFY(ReadFile(WorkPath("dome/ptz_preset.xml")).contains("Harrier"));

        // "language" is made again empty, and only when it was there.
        WriteFile(WorkPath("language/sub/240.xml"), "x");
        // Success is reported in both cases: for a folder that was emptied, and further down for
        // one that does not exist, which must not be created by the call.
        QVERIFY(tab.ResetLanguageFolder());
        QVERIFY(QFileInfo(WorkPath("language")).isDir());
        QVERIFY(FolderEntries(WorkPath("language")).isEmpty());
        QDir(WorkPath("language")).removeRecursively();
        QVERIFY(tab.ResetLanguageFolder());
        QVERIFY(!QFileInfo(WorkPath("language")).exists());
    }

    // Only bare names are joined to a working folder; anything else gives no path.
    void namesCannotLeaveTheWorkingFolder()
    {
        // Refused are the empty name, the two dot names and anything with a slash, a backslash, a
        // colon or a null character. "c:x.mp3" has no separator but would name a drive on Windows.
        // "..a" is an ordinary file name and passes, so the dots are compared as a whole name and
        // not as a prefix.
        const struct
        {
            QString name;
            bool joined;
        } cases[] = {
            { "a.mp3", true },    { "..a", true },
            { QString(), false }, { ".", false },
            { "..", false },      { "../x.mp3", false },
            { "a/b", false },     { "a\\b", false },
            { "c:x.mp3", false }, { QString("a") + QChar(0) + "b", false },
        };
        for (const auto &c : cases) {
            const QString path = ExportWorkFolder::FilePath("voice", c.name);
            // An empty path is the refusal, so emptiness and the joined flag must always differ.
            QVERIFY2(path.isEmpty() != c.joined, qPrintable(c.name));
            if (c.joined)
                QCOMPARE(path, WorkPath("voice/") + c.name);
        }
        // The source is a real file of 10 bytes, so the copy can fail only because of the target
        // name. From "voice" that name would lead one level up, which is the place checked next.
        QVERIFY(!ExportWorkFolder::CopyInto(SizedFile(m_sources.filePath("x.mp3"), 10), "voice", "../x.mp3"));
        QVERIFY(!QFile::exists(WorkPath("x.mp3")));
    }

    void viewButtonsOpenTheirFolders()
    {
        FormTabParamExport tab;
        tab.SetOptionGroupsEnabled(true);
        Find<QGroupBox>(&tab, "groupBox_cusweblg")->setChecked(true);
        Box(&tab, "checkBox_customVoice")->setChecked(true);
        Box(&tab, "checkBox_customDomeXml")->setChecked(true);
        // Must exist before the first click, as it catches the URLs the buttons open.
        UrlSink sink;
        const struct
        {
            const char *button;
            const char *folder;
        } views[] = {
            { "pushButton_viewVoice", "voice" },
            { "pushButton_viewDomeXmlFile", "dome" },
            { "pushButton_customlg_view", "language" },
        };
        // init has removed the folders, so each button has to create its own before opening it.
        // Without that the system would be handed a path that does not exist.
        for (const auto &v : views) {
            sink.urls.clear();
            Find<QPushButton>(&tab, v.button)->click();
            QCOMPARE(sink.urls, QList<QUrl>({ QUrl::fromLocalFile(WorkPath(v.folder)) }));
            QVERIFY(QFileInfo(WorkPath(v.folder)).isDir());
        }
    }
};

// Supplies main with a QApplication, which the tabs need as widgets. The classes with Q_OBJECT are
// defined in this source file, so the generated moc code has to be included after them.
QTEST_MAIN(ExportTabFilesTest)
#include "export_tab_files_test.moc"
