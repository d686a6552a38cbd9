/*
 * Rearranges a list of widgets inside a grid layout. A menu action or a direct call ends in
 * show_video(type, index), which picks a single cell, a square grid or one of three uneven
 * arrangements; the old arrangement is taken out first and the chosen widgets go back in through
 * place(). Menu actions carry their range as properties, which the slot without arguments reads
 * back from sender(). Set the widgets and the grid before showing a layout. Cell numbers in ids
 * and menus count from 1, widget indexes from 0.
 */
#include "device_tools/video/videobox.h"

#include <QAction>
#include <QMenu>
#include <QtMath>

VideoBox::VideoBox(QObject *parent)
    : QObject(parent)
    , menuFlag(tr("Screen"))
    , actionFlag(tr("Channel"))
    , types(DefaultTypes())
{
}

QMap<int, QStringList> VideoBox::DefaultTypes()
{
    QMap<int, QStringList> ranges;
    ranges.insert(4, { "1_4", "5_8", "9_12", "13_16", "17_20", "21_24", "25_28", "29_32", "33_36" });
    ranges.insert(6, { "1_6", "7_12", "13_18", "19_24", "25_30", "31_36" });
    ranges.insert(8, { "1_8", "9_16", "17_24", "25_32", "33_40", "41_48", "49_56", "57_64" });
    ranges.insert(9, { "1_9", "9_17", "18_26", "27_35", "36_42", "43_50", "51_59" });
    // The last range starts at 52 instead of 53 so that it still has 13 cells and ends at 64; cell
    // 52 belongs to two ranges.
    ranges.insert(13, { "1_13", "14_26", "27_39", "40_52", "52_64" });
    ranges.insert(16, { "1_16", "17_32", "33_48", "49_64" });
    ranges.insert(25, { "1_25" });
    ranges.insert(36, { "1_36" });
    ranges.insert(64, { "1_64" });
    return ranges;
}

bool VideoBox::IsLayoutId(const QString &id)
{
    if (id.startsWith(QLatin1String("0_"))) {
        bool ok = false;
        const int cell = id.mid(2).toInt(&ok);
        // Building the id again from the number rejects other spellings: "0_03" parses as 3, but
        // "0_3" is not the same text.
        return ok && cell >= 1 && cell <= kMaxCells && id == QStringLiteral("0_%1").arg(cell);
    }
    const QMap<int, QStringList> ranges = DefaultTypes();
    for (const QStringList &ids : ranges) {
        if (ids.contains(id))
            return true;
    }
    return false;
}

void VideoBox::setVideoType(const QString &value)
{
    videoType = value;
}

QString VideoBox::getVideoType() const
{
    return videoType;
}

void VideoBox::setLayout(QGridLayout *value)
{
    gridLayout = value;
}

QGridLayout *VideoBox::GetGridLayout() const
{
    return gridLayout;
}

void VideoBox::setWidgets(const QWidgetList &value)
{
    widgets = value;
    // hide_video_all() and change_video_normal() loop up to this count, so it has to follow the
    // list.
    videoCount = value.size();
}

QWidgetList VideoBox::getWidgets() const
{
    return widgets;
}

void VideoBox::setMenuFlag(const QString &value)
{
    menuFlag = value;
}

void VideoBox::setActionFlag(const QString &value)
{
    actionFlag = value;
}

void VideoBox::setTypes(const QMap<int, QStringList> &value)
{
    types = value;
}

// Gives null for an index outside the list, so the layout code may ask for cells past the end.
QWidget *VideoBox::widgetAt(int index) const
{
    return index >= 0 && index < widgets.size() ? widgets.at(index) : nullptr;
}

void VideoBox::place(int index, const Place &where)
{
    QWidget *widget = widgetAt(index);
    if (!widget)
        return;
    // Added before it is shown: a grid installed on a window makes the widget its child, while a
    // widget without a parent would open as a window of its own.
    if (gridLayout)
        gridLayout->addWidget(widget, where.row, where.column, where.rowSpan, where.columnSpan);
    widget->setVisible(true);
}

void VideoBox::initMenu(QMenu *menu, const QList<bool> &enable)
{
    static const int counts[] = { 4, 6, 8, 9, 13, 16, 25, 36, 64 };
    // The nine flags of enable belong to the entries of counts by position, so enable.at(5)
    // switches the 16-cell entry. A shorter list adds nothing at all.
    if (!menu || enable.size() < 9)
        return;
    for (int k = 0; k < 9; ++k) {
        if (!enable.at(k))
            continue;
        const int count = counts[k];
        const QString title = tr("Switch to %1 %2").arg(count).arg(menuFlag);
        const QStringList ranges = types.value(count);
        QMenu *target = menu;
        // Several ranges go into a submenu with one action each; a single range becomes an action
        // of the menu itself and carries the title.
        if (ranges.size() > 1)
            target = menu->addMenu(title);
        for (const QString &range : ranges) {
            const QStringList bounds = range.split(QLatin1Char('_'));
            const QString first = bounds.value(0);
            const QString text = ranges.size() > 1
                ? QStringLiteral("%1%2-%1%3").arg(actionFlag, first, bounds.value(1))
                : title;
            QAction *action = target->addAction(text, this, QOverload<>::of(&VideoBox::show_video));
            // show_video() reads these three properties back. The index is still the one-based
            // cell: range "17_32" stores "17", which becomes widget 16 there.
            action->setProperty("index", first);
            action->setProperty("type", count);
            action->setProperty("flag", range);
        }
    }
}

void VideoBox::show_video(int type, int index)
{
    switch (type) {
    case 1:
        change_video_1(index);
        break;
    case 4:
    case 9:
    case 16:
    case 25:
    case 36:
    case 64:
        // The second argument is the side of the square, so 16 cells give 4 and 25 give 5.
        change_video_normal(index, type == 64 ? 8 : int(qSqrt(type)));
        break;
    case 6:
    case 8:
    case 13:
        change_video_custom(index, type);
        break;
    default:
        break;
    }
    // videoType is sent as it stands, so a caller that wants the signal to name the new range
    // stores the id beforehand.
    emit changeVideo(type, videoType, false);
}

void VideoBox::show_video()
{
    const QObject *action = sender();
    if (!action)
        return;
    const int index = action->property("index").toInt();
    const int type = action->property("type").toInt();
    const QString flag = action->property("flag").toString();
    // Choosing the range that is already current neither lays out again nor emits changeVideo.
    if (flag == videoType)
        return;
    // Stored before the call below, because that call emits it.
    videoType = flag;
    show_video(type, index - 1);
}

// Applies the remembered id again. "0_3" shows widget 2 alone; a range id is looked up in types
// for its cell count, so "17_32" becomes show_video(16, 16). The map is walked in ascending order,
// so an id listed under two counts takes the smaller one. An id found nowhere leaves the grid as
// it is.
void VideoBox::show_video_all()
{
    if (videoType.startsWith(QLatin1String("0_"))) {
        const int n = videoType.mid(videoType.lastIndexOf(QLatin1Char('_')) + 1).toInt();
        change_video_1(n - 1);
        emit changeVideo(1, videoType, true);
        return;
    }
    const int start = videoType.section(QLatin1Char('_'), 0, 0).toInt();
    for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
        if (it.value().contains(videoType)) {
            show_video(it.key(), start - 1);
            return;
        }
    }
}

void VideoBox::hide_video_all()
{
    for (int i = 0; i < videoCount; ++i) {
        QWidget *widget = widgetAt(i);
        if (!widget)
            continue;
        if (gridLayout)
            gridLayout->removeWidget(widget);
        // Leaving the layout does not hide a widget: it would stay visible at its last position.
        widget->setVisible(false);
    }
}

void VideoBox::change_video_normal(int index, int flag)
{
    hide_video_all();
    int placed = 0;
    // Fills row by row and stops at flag * flag cells or at the last widget. With flag 4, the
    // sixth widget has placed = 5 and lands in row 1, column 1. A negative index starts at widget
    // 0.
    for (int i = qMax(index, 0); i < videoCount && placed < flag * flag; ++i, ++placed)
        place(i, { placed / flag, placed % flag, 1, 1 });
}

void VideoBox::change_video_custom(int index, int type)
{
    QList<int> indexs;
    // Consecutive widget indexes: index 8 with type 8 gives 8 to 15.
    for (int i = index; i < index + type; ++i)
        indexs << i;
    if (type == 6)
        change_video_6(indexs);
    else if (type == 8)
        change_video_8(indexs);
    else if (type == 13)
        change_video_13(indexs);
}

void VideoBox::change_video_places(const QList<int> &indexs, const QList<Place> &places)
{
    // Tested before anything is hidden, so a list that is too short leaves the present layout on
    // screen.
    if (indexs.size() < places.size())
        return;
    hide_video_all();
    for (int k = 0; k < places.size(); ++k)
        place(indexs.at(k), places.at(k));
    for (int i = indexs.first(); i <= indexs.last(); ++i) {
        if (QWidget *widget = widgetAt(i))
            widget->setVisible(true);
    }
}

// A grid of 3 by 3: the first widget takes 2 by 2 at the top left, the other five run down the
// right column and then back along the bottom from right to left.
void VideoBox::change_video_6(const QList<int> &indexs)
{
    change_video_places(
        indexs,
        { { 0, 0, 2, 2 }, { 0, 2, 1, 1 }, { 1, 2, 1, 1 }, { 2, 2, 1, 1 }, { 2, 1, 1, 1 }, { 2, 0, 1, 1 } });
}

// The same path on a grid of 4 by 4: a block of 3 by 3 and seven single cells, 9 + 7 = 16.
void VideoBox::change_video_8(const QList<int> &indexs)
{
    change_video_places(indexs,
                        { { 0, 0, 3, 3 },
                          { 0, 3, 1, 1 },
                          { 1, 3, 1, 1 },
                          { 2, 3, 1, 1 },
                          { 3, 3, 1, 1 },
                          { 3, 2, 1, 1 },
                          { 3, 1, 1, 1 },
                          { 3, 0, 1, 1 } });
}

// A grid of 4 by 4 with the seventh widget as a 2 by 2 block in the middle; the twelve others form
// the border, 4 + 12 = 16.
void VideoBox::change_video_13(const QList<int> &indexs)
{
    change_video_places(indexs,
                        { { 0, 0, 1, 1 },
                          { 0, 1, 1, 1 },
                          { 0, 2, 1, 1 },
                          { 0, 3, 1, 1 },
                          { 1, 0, 1, 1 },
                          { 2, 0, 1, 1 },
                          { 1, 1, 2, 2 },
                          { 1, 3, 1, 1 },
                          { 2, 3, 1, 1 },
                          { 3, 0, 1, 1 },
                          { 3, 1, 1, 1 },
                          { 3, 2, 1, 1 },
                          { 3, 3, 1, 1 } });
}

void VideoBox::change_video_1(int index)
{
    hide_video_all();
    place(index, { 0, 0, 1, 1 });
}

// The forms that take only an index lay out and nothing more: they neither store an id nor emit
// changeVideo.
void VideoBox::change_video_4(int index)
{
    change_video_normal(index, 2);
}

void VideoBox::change_video_6(int index)
{
    change_video_custom(index, 6);
}

void VideoBox::change_video_8(int index)
{
    change_video_custom(index, 8);
}

void VideoBox::change_video_9(int index)
{
    change_video_normal(index, 3);
}

void VideoBox::change_video_13(int index)
{
    change_video_custom(index, 13);
}

void VideoBox::change_video_16(int index)
{
    change_video_normal(index, 4);
}

void VideoBox::change_video_25(int index)
{
    change_video_normal(index, 5);
}

void VideoBox::change_video_36(int index)
{
    change_video_normal(index, 6);
}

void VideoBox::change_video_64(int index)
{
    change_video_normal(index, 8);
}
