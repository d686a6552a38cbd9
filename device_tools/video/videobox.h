#pragma once

// The layout controller of a video grid: shows a chosen number of its widgets, from a chosen one,
// in one of ten arrangements (1, 4, 6, 8, 9, 13, 16, 25, 36 or 64 cells) and hides the others.
// Remembers the layout as an id ("1_16": cells 1 to 16; "0_3": cell 3 alone) and builds "Switch
// to" menus from a table of cell ranges. Requests that reach past the widget list leave the missing
// widgets alone.

#include <QGridLayout>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidgetList>

class QMenu;

class VideoBox : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxCells = 64;

    explicit VideoBox(QObject *parent = nullptr);

    // The range table a grid starts with: for each cell count, its layout ids.
    static QMap<int, QStringList> DefaultTypes();
    // An id the default grid lays out: a range id of its table, or "0_" and a cell number.
    static bool IsLayoutId(const QString &id);

    int widgetCount() const { return videoCount; }

signals:
    void changeVideo(int cells, const QString &layoutId, bool single);

public slots:
    void setVideoType(const QString &videoType);
    QString getVideoType() const;
    void setLayout(QGridLayout *gridLayout);
    QGridLayout *GetGridLayout() const;
    void setWidgets(const QWidgetList &widgets);
    QWidgetList getWidgets() const;
    void setMenuFlag(const QString &menuFlag);
    void setActionFlag(const QString &actionFlag);
    void setTypes(const QMap<int, QStringList> &types);
    void initMenu(QMenu *menu, const QList<bool> &enable);
    void show_video(int type, int index);
    void show_video();
    void show_video_all();
    void hide_video_all();
    void change_video_normal(int index, int flag);
    void change_video_custom(int index, int type);
    void change_video_6(const QList<int> &indexs);
    void change_video_8(const QList<int> &indexs);
    void change_video_13(const QList<int> &indexs);
    void change_video_1(int index);
    void change_video_4(int index);
    void change_video_6(int index);
    void change_video_8(int index);
    void change_video_9(int index);
    void change_video_13(int index);
    void change_video_16(int index);
    void change_video_25(int index);
    void change_video_36(int index);
    void change_video_64(int index);

private:
    struct Place
    {
        int row;
        int column;
        int rowSpan;
        int columnSpan;
    };
    QWidget *widgetAt(int index) const;
    void place(int index, const Place &where);
    void change_video_places(const QList<int> &indexs, const QList<Place> &places);

    QGridLayout *gridLayout = nullptr;
    QWidgetList widgets;
    int videoCount = kMaxCells;
    QString videoType = QStringLiteral("1_16");
    QString menuFlag;
    QString actionFlag;
    QMap<int, QStringList> types;
};
