// The motion grid editor against simulated cameras on 127.0.0.2 and .3, offscreen, opened from the
// motion page: the grid sent back byte for byte, cells toggled and dragged, Clear, the sliders'
// values out of range and their jump, no ticked camera; and for it and the line editor the load
// guard and a close while the picture plays.
#include "areafixtures.h"

#include "tests/device_tools/support/messageboxrecorder.h"

#include "rtsptestserver.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/formparamlcd.h"
#include "device_tools/pages/event/formparamlcdarea.h"
#include "device_tools/pages/event/formparammotion.h"
#include "device_tools/pages/event/formparammotionarea.h"

#include "device_protocol/parammotion.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace areafixtures;
using namespace eventfixtures;

namespace {

// Serves as key for the canned answer and for the log, so both must use the same text.
const char kGet[] = "/cgi/event.cgi?get=motion";
const char kSet[] = "/cgi/event.cgi?set=motion";

using Cells = QVector<int>;

// 396 cells: 1 on every third, 2 on every seventh, the rest 0.
Cells Mixed()
{
    // The cells are stored row by row, 22 to a row in 18 rows, so a cell's index is 22 * row +
    // column.
    Cells cells(396, 0);
    // Seven is tested first, so common multiples become 2: cell 3 gets 1, cell 7 gets 2 and cell
    // 21 also gets 2.
    for (int i = 0; i < cells.size(); ++i)
        cells[i] = i % 7 == 0 ? 2 : i % 3 == 0 ? 1 : 0;
    return cells;
}

QByteArray Hex(const Cells &cells)
{
    // Two digits per cell, so a 2 becomes "02" and the 396 cells give 792 digits. Without the
    // padding the cells would no longer line up.
    QByteArray hex;
    for (int cell : cells)
        hex += QByteArray::number(cell, 16).rightJustified(2, '0').toUpper();
    return hex;
}

// The default sensitivity of 150 lies beyond the slider's 100 on purpose. Tests that are not about
// this pass a value within range.
QByteArray Motion(const Cells &cells, int sensitivity = 150, int threshold = 10)
{
    return Document("<motion ch=\"0\" on=\"1\" sensitivity=\"" + QByteArray::number(sensitivity)
                    + "\" threshold=\"" + QByteArray::number(threshold) + "\" persistent=\"10000\">\n<block>"
                    + Hex(cells) + "</block>\n" + Links(NoLinks()) + Segment(0, 7, 0, 24) + "</motion>\n");
}

// Decodes a logged write with the protocol's parser, so the cells can be compared as bytes.
NSD_MOTION_CFG_S Written(const SimLogEntry &entry)
{
    NSD_MOTION_CFG_S record;
    if (!Parsed<NETSDK::CParamMotion>(entry.data, 0, &record))
        qWarning("unreadable motion write");
    return record;
}

// Keeps the raw byte of a cell, so a 2 that was turned into 1 on the way would be noticed.
Cells SentCells(const NSD_MOTION_CFG_S &record)
{
    Cells cells;
    for (uint8_t cell : record.block.cell)
        cells << cell;
    return cells;
}

// Declared after the PageFleet in the tests, so it is destroyed first and the popup closes while
// the cameras still run.
struct Editor
{
    template<class W> W *Widget(const char *name) { return PageWidget<W>(editor, name); }
    QSlider *Slider(const char *name) { return Widget<QSlider>(name); }
    QString Label(const char *name) { return Widget<QLabel>(name)->text(); }
    FFmpegWidget *Preview() { return editor->Preview(); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    int Sets() { return fleet->Camera(0).log().http(kSet).size(); }
    // Needs at least one logged write, since last() may not be called on an empty list.
    NSD_MOTION_CFG_S LastSet() { return Written(fleet->Camera(0).log().http(kSet).last()); }
    // The widget pixel at the middle of a grid cell.
    QPoint Cell(int row, int column)
    {
        // wp() and hp() are in the picture's scaled pixels, while mouse events use widget pixels,
        // hence the division by screenRatio. With wp() 440 a column is 20 wide, the middle of
        // column 3 is 70, and at a ratio of 2 that is widget pixel 35. Aiming at the middle keeps
        // rounding from reaching a neighbouring cell.
        const FFmpegWidget::AreaState state = Preview()->areaState();
        const double cw = state.wp() / FFmpegWidget::kGridColumns;
        const double ch = state.hp() / FFmpegWidget::kGridRows;
        return QPoint(qRound((column + 0.5) * cw / state.screenRatio),
                      qRound((row + 0.5) * ch / state.screenRatio));
    }
    // The qualified name is needed: inside the struct a plain Drag would find this member and hide
    // the fixture's function.
    void Drag(const QPoint &from, const QPoint &to) { areafixtures::Drag(Preview(), from, to); }

    PageFleet *fleet = nullptr;
    std::unique_ptr<FormParamMotion> page; // the popup goes with it, before the cameras
    // Becomes null when the popup deletes the editor, which lets the closing test notice its end.
    QPointer<FormParamMotionArea> editor;
};

} // namespace

// Each test starts fresh cameras. Tests that expect a write tick the cameras themselves, because
// the ticks are global and cleanup() removes them.
class MotionAreaTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    MessageBoxRecorder m_boxes;

    bool Open(PageFleet &fleet, Editor *e, const QByteArray &answer,
              const std::function<void(SimCameraConfig &)> &more = {})
    {
        // The callback comes last, so a test can add to or override the common setup before the
        // page logs in and reads.
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                Camera(config, 4, false);
                config.fixtureBodies[kGet] = answer;
                if (more)
                    more(config);
            }))
            return false;
        e->fleet = &fleet;
        return OpenFromPage(fleet, &e->page, &e->editor);
    }

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }
    // Also runs between data rows, so boxes and ticks of one row cannot reach the next.
    void cleanup()
    {
        m_boxes.clear();
        DeviceToolsApp::SetAllChecked(false);
    }

    void form()
    {
        // No camera is involved: these are the values the editor has from its constructor, before
        // it is shown or loaded.
        FormParamMotionArea editor;
        QCOMPARE(editor.size(), QSize(986, 486));
        FFmpegWidget *preview = editor.Preview();
        QCOMPARE(preview->objectName(), QString("widget_motionVideo"));
        // The width is fixed by policy, and the limits below bound the size between 220 x 160 and
        // 506 x 288.
        QCOMPARE(preview->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(preview->minimumSize(), QSize(220, 160));
        QCOMPARE(preview->maximumSize(), QSize(506, 288));
        for (const char *name : { "horizontalSlider_sensitivity", "horizontalSlider_threshold" }) {
            auto *slider = PageWidget<QSlider>(&editor, name);
            QCOMPARE(slider->maximum(), 100);
            QCOMPARE(slider->pageStep(), 1);
        }
        QCOMPARE(PageWidget<QLabel>(&editor, "label_sensitivityTip")->text(), QString("0"));
    }

    // Cells of 2 go back as they came; a sensitivity of 150 shows at the slider's end with its own
    // number and goes back as 150 until the slider moves.
    void untouchedGoesBackAsRead()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Motion(Mixed())));
        // The slider stops at 100 while the label keeps the number read, so the two differ until
        // the user moves the slider.
        QCOMPARE(e.Slider("horizontalSlider_sensitivity")->value(), 100);
        QCOMPARE(e.Label("label_sensitivityTip"), QString("150"));
        QCOMPARE(e.Label("label_thresholdTip"), QString("10"));
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_save");
        QCOMPARE(e.Sets(), 1);
        QCOMPARE(fleet.Camera(1).log().http(kSet).size(), 1);
        NSD_MOTION_CFG_S sent = e.LastSet();
        // Compares all 396 bytes. Sending back merely "marked" or "empty" would turn the cells of
        // 2 into 1.
        QCOMPARE(SentCells(sent), Mixed());
        QCOMPARE(int(sent.sensitivity), 150);
        QCOMPARE(int(sent.threshold), 10);
        QCOMPARE(int(sent.on), 1);
        // Belongs to the same record as the grid, so a save has to carry it through unchanged.
        QCOMPARE(sent.persistent, 10000u);

        // From here on the slider's value counts for sensitivity, while the threshold, which was
        // not moved, stays as read.
        e.Slider("horizontalSlider_sensitivity")->setValue(40);
        QCOMPARE(e.Label("label_sensitivityTip"), QString("40"));
        e.Click("pushButton_save");
        sent = e.LastSet();
        QCOMPARE(int(sent.sensitivity), 40);
        QCOMPARE(int(sent.threshold), 10);
        QCOMPARE(e.Label("label_sensitivityTip"), QString("40")); // read again
    }

    // A click toggles one cell, a drag marks every cell its rectangle touches.
    void clickAndDragMarkCells()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Motion(Mixed(), 50)));
        Cells expected = Mixed();
        // A drag that ends where it began counts as a click. A click empties a marked cell
        // whatever its mark, and a newly marked one gets 1.
        e.Drag(e.Cell(0, 0), e.Cell(0, 0)); // 2 → 0
        expected[0] = 0;
        e.Drag(e.Cell(0, 1), e.Cell(0, 1)); // 0 → 1
        expected[1] = 1;
        // Unlike a click, a drag sets cells and does not toggle them: cell 48 already held 1 and
        // cell 49 held 2, and both end as 1.
        e.Drag(e.Cell(2, 3), e.Cell(4, 6));
        // Rows 2 to 4 and columns 3 to 6, both ends included, are 12 cells with indexes from 47 to
        // 94.
        for (int r = 2; r <= 4; ++r)
            for (int c = 3; c <= 6; ++c)
                expected[22 * r + c] = 1;
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_save");
        QCOMPARE(SentCells(e.LastSet()), expected);
    }

    // Clear sends 396 empty cells with the sliders' values; the read after it shows an empty grid.
    void clearSendsAnEmptyGrid()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Motion(Mixed(), 60, 20)));
        // Moved but not saved, so the 33 in the write shows that Clear takes the sliders' values
        // and not the 20 that was read.
        e.Slider("horizontalSlider_threshold")->setValue(33);
        DeviceToolsApp::SetAllChecked(true);
        // Sends at once; Save is not clicked in this test.
        e.Click("pushButton_clean");
        const NSD_MOTION_CFG_S sent = e.LastSet();
        QCOMPARE(SentCells(sent), Cells(396, 0));
        QCOMPARE(int(sent.sensitivity), 60);
        QCOMPARE(int(sent.threshold), 33);
        // The grid text has two digits per cell, so an empty grid is 2 * 396 = 792 zeros.
        QCOMPARE(e.Preview()->getMotionGridText(), QString(792, QLatin1Char('0')));
    }

    // A left press halfway along a slider sets about 50 at once, and the number follows.
    void sliderJumps()
    {
        PageFleet fleet;
        Editor e;
        // Sensitivity starts at 0, so a value near 50 can only come from a jump and not from a
        // single page step of 1.
        QVERIFY(Open(fleet, &e, Motion(Mixed(), 0)));
        QSlider *slider = e.Slider("horizontalSlider_sensitivity");
        const QPoint middle(slider->width() / 2, slider->height() / 2);
        sendMouse(slider, QEvent::MouseButtonPress, slider->mapToGlobal(middle), Qt::LeftButton,
                  Qt::LeftButton);
        QVERIFY(qAbs(slider->value() - 50) <= 3);
        // Checked before the release, so the number has to follow the press itself.
        QCOMPARE(e.Label("label_sensitivityTip"), QString::number(slider->value()));
        sendMouse(slider, QEvent::MouseButtonRelease, slider->mapToGlobal(middle), Qt::LeftButton,
                  Qt::NoButton);
    }

    // No ticked camera: the box, nothing sent; a later save sends the grid as the picture shows it.
    void nothingTicked()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Motion(Mixed(), 50)));
        DeviceToolsApp::SetAllChecked(false);
        // The last cell: 22 * 17 + 21 = 395. It holds 0 in Mixed(), since 395 divides by neither 7
        // nor 3, so the click marks it with 1.
        e.Drag(e.Cell(17, 21), e.Cell(17, 21));
        e.Click("pushButton_save");
        QCOMPARE(m_boxes.count(), 1);
        QCOMPARE(m_boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(m_boxes.last().text, QString("Please check the device!"));
        QCOMPARE(e.Sets(), 0);
        QCOMPARE(fleet.Camera(1).log().http(kSet).size(), 0);
        // The refused save must not have discarded the click, so ticking the cameras and saving
        // again is enough to send it.
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_save");
        Cells expected = Mixed();
        expected[395] = expected[395] ? 0 : 1;
        QCOMPARE(SentCells(e.LastSet()), expected);
    }

    // A failed read of either editor: the box, and Save and Clear refused without a request.
    void failedReadRefusesSaves_data()
    {
        // The flag picks the editor class, and the two keys are the requests that class makes.
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("get");
        QTest::addColumn<QString>("set");
        QTest::newRow("motion") << false << kGet << kSet;
        QTest::newRow("line") << true << "/cgi/ai.cgi?get=linecrossing"
                              << "/cgi/ai.cgi?set=linecrossing";
    }
    void failedReadRefusesSaves()
    {
        QFETCH(bool, line);
        QFETCH(QString, get);
        QFETCH(QString, set);
        PageFleet fleet;
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) { Camera(config, 4, false); }));
        // Set before the editor exists, so its very first read fails and it never reaches the
        // loaded state.
        fleet.Camera(0).setFault(get, *SimFault::parse("code:1"));
        // The two editors are unrelated classes below QWidget, so one branch needs the cast to
        // give the conditional a common type.
        std::unique_ptr<QWidget> editor(line ? static_cast<QWidget *>(new FormParamLcdArea)
                                             : new FormParamMotionArea);
        editor->resize(600, 400);
        editor->show();
        // SetMacChannel() is not part of QWidget, so the pointer is cast back to the class chosen
        // by the same flag.
        if (line)
            static_cast<FormParamLcdArea *>(editor.get())->SetMacChannel(fleet.Mac(0), 0);
        else
            static_cast<FormParamMotionArea *>(editor.get())->SetMacChannel(fleet.Mac(0), 0);
        // The read is answered through the event loop, so the box appears some time after the
        // call.
        QVERIFY(WaitFor([&] { return m_boxes.count() == 1; }));
        QCOMPARE(m_boxes.last().title, QString("Get Parameters"));
        QCOMPARE(m_boxes.last().text, QString("Failed to get parameters!"));
        // With the cameras ticked, a missing write is due to the failed read and not to an empty
        // selection.
        DeviceToolsApp::SetAllChecked(true);
        PageWidget<QPushButton>(editor.get(), "pushButton_clean")->click();
        PageWidget<QPushButton>(editor.get(), "pushButton_save")->click();
        QCOMPARE(PageWidget<QLabel>(editor.get(), "label_tipMessage")->text(),
                 QString("Failed to get parameters!"));
        QCOMPARE(fleet.Camera(0).log().http(set).size(), 0);
        // Camera 1 would have answered normally, so its empty log shows that nothing was sent to
        // the other ticked camera either.
        QCOMPARE(fleet.Camera(1).log().http(set).size(), 0);
    }

    // Both editors opened from their pages on the RTSP test server's picture: closing the window
    // stops the video thread before the editor is gone, and the line-crossing page reads again.
    void closeWhilePlaying()
    {
        RtspTestServer server(QStringLiteral("127.0.0.2"), QStringLiteral("admin"), QStringLiteral("secret"));
        // The server has to be running first, because its port goes into the cameras' answers.
        // Declared before the fleet, it also outlives cameras and editors.
        QVERIFY2(server.start(), qPrintable(server.error()));
        // The account must be in place before Open(), which logs in to cameras that expect this
        // password.
        DeviceToolsApp::SetAccount(QStringLiteral("admin"), QStringLiteral("secret"));
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Motion(Mixed(), 50), [&](SimCameraConfig &config) {
            config.password = QStringLiteral("secret");
            config.fixtureBodies[kRtspGet] = Rtsp(server.port());
        }));
        // The port comes from the camera's answer, so finding it in the URL shows that the editor
        // used that answer.
        QVERIFY(e.editor->PreviewUrl().contains(QString::number(server.port())));
        QVERIFY(ClosesAfterItsVideo(e.editor));

        std::unique_ptr<FormParamLcd> page;
        QPointer<FormParamLcdArea> line;
        // Taken before the page opens, so the final check counts the reads of the page and its
        // editor together.
        const int reads = fleet.Camera(0).log().http("/cgi/ai.cgi?get=linecrossing").size();
        QVERIFY(OpenFromPage(fleet, &page, &line));
        QCOMPARE(line->window()->windowTitle(), QString("Area"));
        QVERIFY(ClosesAfterItsVideo(line));
        // Polls with the event loop running, because the read caused by closing comes later. A
        // lower bound is used, so additional reads do not fail the test.
        QTRY_VERIFY(fleet.Camera(0).log().http("/cgi/ai.cgi?get=linecrossing").size() >= reads + 2);
    }
};

// The moc include has to follow, as the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MotionAreaTest)
#include "motion_area_test.moc"
