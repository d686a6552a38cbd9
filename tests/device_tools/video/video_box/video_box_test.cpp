// The video grid's layouts on 25 plain widgets: squares, the custom arrangements, layout ids,
// the switch menus, and requests that reach past the widget list.
#include "device_tools/video/videobox.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each test gets a new host with 25 widgets and checks a request in up to three ways: where the
// widgets landed in the grid, which of them are visible, and what changeVideo announced.
class VideoBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showVideoLaysOutAndAnnounces_data();
    void showVideoLaysOutAndAnnounces();
    void showVideoAllFollowsTheLayoutId_data();
    void showVideoAllFollowsTheLayoutId();
    void switchActionStoresItsRange();
    void initMenuBuildsTheSwitchMenus();
    void requestsPastTheListTouchNoMissingWidget();

private:
    // One laid-out widget: its index in m_widgets and its position in the grid.
    struct Cell
    {
        int index;
        int row;
        int column;
        int rowSpan;
        int columnSpan;
    };
    QList<Cell> placed() const;
    QList<int> visible() const;

    // Owns the grid, the widgets and the box as their Qt parent. The raw pointers below are valid
    // from init() until cleanup() destroys the host.
    std::unique_ptr<QWidget> m_host;
    QGridLayout *m_grid = nullptr;
    QWidgetList m_widgets;
    VideoBox *m_box = nullptr;
};

void VideoBoxTest::init()
{
    m_host = std::make_unique<QWidget>();
    m_grid = new QGridLayout(m_host.get());
    // The list still holds the previous test's widgets, which died with their host.
    m_widgets.clear();
    for (int i = 0; i < 25; ++i)
        m_widgets << new QWidget(m_host.get());
    m_box = new VideoBox(m_host.get());
    m_box->setLayout(m_grid);
    m_box->setWidgets(m_widgets);
    // isVisible() is true only when all ancestors are shown, so visible() would stay empty with a
    // hidden host.
    m_host->show();
}

void VideoBoxTest::cleanup()
{
    m_host.reset();
}

// Walks the widget list rather than the grid, so the cells come back in ascending widget index,
// the order in which the expected rows are written.
QList<VideoBoxTest::Cell> VideoBoxTest::placed() const
{
    QList<Cell> cells;
    for (int i = 0; i < m_widgets.size(); ++i) {
        const int at = m_grid->indexOf(m_widgets.at(i));
        // indexOf() gives -1 for a widget that is not in the layout.
        if (at < 0)
            continue;
        Cell cell { i, 0, 0, 0, 0 };
        m_grid->getItemPosition(at, &cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan);
        cells << cell;
    }
    return cells;
}

QList<int> VideoBoxTest::visible() const
{
    QList<int> shown;
    for (int i = 0; i < m_widgets.size(); ++i)
        if (m_widgets.at(i)->isVisible())
            shown << i;
    return shown;
}

void VideoBoxTest::showVideoLaysOutAndAnnounces_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("start");
    // index, row, column, span (rows x columns packed as r*10+c)
    QTest::addColumn<QList<QList<int>>>("expected");
    // A span of 11 is one row by one column, 22 is two by two.
    QTest::newRow("2x2 from 4") << 4 << 4
                                << QList<QList<int>> {
                                       { 4, 0, 0, 11 }, { 5, 0, 1, 11 }, { 6, 1, 0, 11 }, { 7, 1, 1, 11 }
                                   };
    // Nine cells from 20 would reach to 28, but the list ends at 24; the five widgets left fill
    // the grid row by row.
    QTest::newRow("3x3 from 20, five left")
        << 9 << 20
        << QList<QList<int>> {
               { 20, 0, 0, 11 }, { 21, 0, 1, 11 }, { 22, 0, 2, 11 }, { 23, 1, 0, 11 }, { 24, 1, 1, 11 }
           };
    // Widget 0 takes the top left 2x2 block. Widgets 1 to 3 run down the right column and 4 and 5
    // go back along the bottom row, from right to left.
    QTest::newRow("6 around a big cell")
        << 6 << 0 << QList<QList<int>> { { 0, 0, 0, 22 }, { 1, 0, 2, 11 }, { 2, 1, 2, 11 },
                                         { 3, 2, 2, 11 }, { 4, 2, 1, 11 }, { 5, 2, 0, 11 } };
    // No layout has five cells, so nothing is placed, yet the signal is still expected once.
    QTest::newRow("5: nothing") << 5 << 0 << QList<QList<int>> {};
}

void VideoBoxTest::showVideoLaysOutAndAnnounces()
{
    QFETCH(int, cells);
    QFETCH(int, start);
    QFETCH(QList<QList<int>>, expected);
    m_box->setVideoType("1_16");
    QSignalSpy spy(m_box, &VideoBox::changeVideo);
    m_box->show_video(cells, start);
    QCOMPARE(spy.size(), 1);
    // show_video() does not change the stored layout id: even a request for 4 cells is announced
    // with "1_16".
    QCOMPARE(spy.at(0), QVariantList({ cells, QString("1_16"), false }));
    if (expected.isEmpty()) {
        QVERIFY(placed().isEmpty());
        return;
    }
    QList<int> shown;
    const QList<Cell> got = placed();
    // Compared first because the loop indexes both lists by the same k.
    QCOMPARE(got.size(), expected.size());
    for (int k = 0; k < got.size(); ++k) {
        const QList<int> &e = expected.at(k);
        QCOMPARE(got[k].index, e[0]);
        QCOMPARE(got[k].row, e[1]);
        QCOMPARE(got[k].column, e[2]);
        QCOMPARE(got[k].rowSpan * 10 + got[k].columnSpan, e[3]);
        shown << e[0];
    }
    // The placed widgets must be the only visible ones; a widget taken out of the grid but left
    // showing fails here.
    QCOMPARE(visible(), shown);
}

void VideoBoxTest::showVideoAllFollowsTheLayoutId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QVariantList>("signal");
    QList<int> first16;
    for (int i = 0; i < 16; ++i)
        first16 << i;
    QTest::newRow("1_16") << "1_16" << first16 << QVariantList({ 16, QString("1_16"), false });
    // The number after "0_" is a channel counted from 1, so "0_3" shows widget 2. For this single
    // picture the signal's last value is true.
    QTest::newRow("0_3") << "0_3" << QList<int> { 2 } << QVariantList({ 1, QString("0_3"), true });
    // An id of neither form shows nothing, and the empty list stands for no signal at all.
    QTest::newRow("1: unknown") << "1" << QList<int> {} << QVariantList();
}

void VideoBoxTest::showVideoAllFollowsTheLayoutId()
{
    QFETCH(QString, id);
    QFETCH(QList<int>, shown);
    QFETCH(QVariantList, signal);
    // The widgets became visible together with their host. Without hiding them first, the unknown
    // id would seem to show all 25.
    m_box->hide_video_all();
    m_box->setVideoType(id);
    QSignalSpy spy(m_box, &VideoBox::changeVideo);
    m_box->show_video_all();
    QCOMPARE(visible(), shown);
    QCOMPARE(spy.size(), signal.isEmpty() ? 0 : 1);
    if (!signal.isEmpty())
        QCOMPARE(spy.at(0), signal);
}

void VideoBoxTest::switchActionStoresItsRange()
{
    QMenu menu;
    // Nine flags are needed, as initMenu() adds nothing for a list of eight.
    m_box->initMenu(&menu, QVector<bool>(9, true).toList());
    QAction *same = nullptr;
    QAction *other = nullptr;
    // findChildren() also searches the submenus, where the switch actions are; their "flag"
    // property holds the layout id.
    for (QAction *action : menu.findChildren<QAction *>()) {
        if (action->property("flag") == "1_16")
            same = action;
        if (action->property("flag") == "5_8")
            other = action;
    }
    QVERIFY(same && other);
    m_box->setVideoType("1_16");
    QSignalSpy spy(m_box, &VideoBox::changeVideo);
    // The layout is already "1_16", so choosing it again must announce nothing.
    same->trigger();
    QCOMPARE(spy.size(), 0);
    other->trigger();
    QCOMPARE(m_box->getVideoType(), QString("5_8"));
    QCOMPARE(spy.size(), 1);
    // "5_8" covers channels 5 to 8: four cells from widget index 4 on.
    QCOMPARE(spy.at(0), QVariantList({ 4, QString("5_8"), false }));
    QCOMPARE(visible(), QList<int>({ 4, 5, 6, 7 }));
}

void VideoBoxTest::initMenuBuildsTheSwitchMenus()
{
    QMenu menu;
    // Eight flags are too few, and the menu stays empty so that the next call can fill it.
    m_box->initMenu(&menu, QVector<bool>(8, true).toList());
    QVERIFY(menu.actions().isEmpty());
    m_box->initMenu(&menu, QVector<bool>(9, true).toList());
    const QList<QAction *> top = menu.actions();
    QCOMPARE(top.size(), 9);
    // The first six entries open submenus of these sizes; the last three are plain actions.
    const QList<int> entries { 9, 6, 8, 7, 5, 4 };
    for (int k = 0; k < 6; ++k) {
        QVERIFY(top[k]->menu());
        QCOMPARE(top[k]->menu()->actions().size(), entries[k]);
    }
    QCOMPARE(top[0]->text(), QString("Switch to 4 Screen"));
    QCOMPARE(top[0]->menu()->actions().first()->text(), QString("Channel1-Channel4"));
    for (int k = 6; k < 9; ++k)
        QVERIFY(!top[k]->menu());
    QCOMPARE(top[6]->text(), QString("Switch to 25 Screen"));
    QCOMPARE(top[8]->text(), QString("Switch to 64 Screen"));
}

void VideoBoxTest::requestsPastTheListTouchNoMissingWidget()
{
    // Before any list: 64 widgets are assumed, none exists.
    VideoBox empty;
    QGridLayout grid;
    empty.setLayout(&grid);
    empty.hide_video_all();
    empty.show_video(64, 0);
    // A single channel, number 30, which would be widget 29.
    empty.setVideoType("0_30");
    empty.show_video_all();
    QCOMPARE(grid.count(), 0);

    // "1_64" from an edited settings file with 25 widgets: the 25 are laid out.
    QMap<int, QStringList> types;
    // Makes "1_64" a known id of the 64-cell layout.
    types.insert(64, { "1_64" });
    m_box->setTypes(types);
    m_box->setVideoType("1_64");
    m_box->show_video_all();
    QCOMPARE(placed().size(), 25);
    m_box->change_video_13(20); // reaches to 32
    // Thirteen cells from 20 end at 32; the five widgets that exist are shown.
    QCOMPARE(visible(), QList<int>({ 20, 21, 22, 23, 24 }));
}

QTEST_MAIN(VideoBoxTest)
#include "video_box_test.moc"
