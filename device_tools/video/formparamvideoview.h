#pragma once

// The multi-camera live view: 25 cells (FFmpegWidgetContainer) in a grid laid out by VideoBox;
// the channel manager (VideoFFmpeg) opens, watches and restarts their streams. A click selects a
// cell, a drag swaps two cells, a right click opens the cell menu (snapshots, recording, stream,
// channel, decoder).

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <QWidgetList>

class FFmpegWidgetContainer;
class QFrame;
class QGridLayout;
class QMenu;
class QVBoxLayout;
class VideoBox;

class FormParamVideoView : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamVideoView(QWidget *parent = nullptr);
    ~FormParamVideoView() override;

    void SetDevices(const QStringList &ips, const QList<int> &ports, const QList<int> &streamCounts,
                    const QList<int> &channelCounts, const QList<int> &channels);
    void ResetDevices(const QStringList &ips, const QList<int> &ports, const QList<int> &streamCounts,
                      const QList<int> &channelCounts, const QList<int> &channels);
    VideoBox *GetVideoBox() const { return videoBox; }

    QList<FFmpegWidgetContainer *> cells() const { return widgets; }
    // The first cell, in creation order, that holds the keyboard focus; null when none does.
    FFmpegWidgetContainer *selectedCell() const;
    int selectedIndex() const;
    // The cell menu for a cell, not yet shown; its actions carry object names for tests.
    QMenu *BuildMenu(FFmpegWidgetContainer *cell);
    static QString snapPath();
    static QString recordPath();
    static QString recordDayPath(const QDate &day);

signals:
    void closeWindow();
    void fullScreen(bool full);

public slots:
    void OnCloseWindow();
    void InitForm();
    void InitMenu();
    void full();
    void poll();
    void UnInit();
    void PopMenu(FFmpegWidgetContainer *cell);
    void play_video_all();
    void snapshot_video_one();
    void snapshot_video_all();
    void slot_openSnapPath();
    void changeVideo(int cells, const QString &layoutId, bool single);
    void slot_fullScreen(bool full);
    void slot_startSaveMP4();
    void slot_stopSave();
    void slot_openSavePath();
    void slot_changeMainStream();
    void slot_changeSubStream();
    void slot_changeThirdStream();
    void slot_defaultStream();
    void slot_changeChannel_1();
    void slot_changeChannel_2();
    void slot_changeCPUDecoder();
    void slot_changeGPUDecoder();
    void slot_defaultDecoder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Move { Stream, Channel };
    void changeSelected(Move move, int value);
    void changeDecoder(bool cpu);
    void swapCells(const QPoint &from, const QPoint &to);
    // Stops every stream and leaves the manager empty addresses, the cell counts, the default
    // stream and the CPU mark.
    void releaseStreams();
    QWidgetList cellWidgets() const;
    static QString decoderName();

    QVBoxLayout *verticalLayout = nullptr;
    QFrame *frame = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    int videoCount = 25;
    VideoBox *videoBox = nullptr;
    QList<FFmpegWidgetContainer *> widgets;
    QStringList ips;
    QList<int> ports;
    QList<int> streamCounts;
    QList<int> channelCounts;
    bool pressed = false;
    QPoint pressPoint;
    QPoint releasePoint;
    // A right press opened the cell menu and is still being delivered: it travels on from the video
    // widget to its cell, which this window filters too, and must not open a second menu there.
    bool menuOpenedForPress = false;
};
