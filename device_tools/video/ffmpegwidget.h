#pragma once

// One live stream on screen. MJPEG pictures come from the stream thread as images and are painted
// here; every other codec is decoded by the playback layer, which presents finished pictures (with
// the overlays already drawn by drawOnDeviceContext) to this widget as its render target. Five area
// editors (motion grid, rectangle, crossing line, polygon, OSD boxes) draw over the picture.

#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/newestpicture.h"
#include "device_tools/video/osditem.h"
#include "device_tools/video/playlib/playlibrendertarget.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <QWidget>

#include <array>
#include <atomic>
#include <mutex>

class QMimeData;
class QTimer;
class FFmpegWidgetContainer;
struct NSD_LINE_S;
struct NSD_OSD_CFG_S;

class FFmpegWidget : public QWidget, public PlayLibRenderTarget
{
    Q_OBJECT

    Q_PROPERTY(bool copyImage READ getCopyImage WRITE setCopyImage)
    Q_PROPERTY(bool checkLive READ getCheckLive WRITE setCheckLive)
    Q_PROPERTY(bool drawImage READ getDrawImage WRITE setDrawImage)
    Q_PROPERTY(bool fillImage READ getFillImage WRITE setFillImage)
    Q_PROPERTY(bool flowEnable READ getFlowEnable WRITE setFlowEnable)
    Q_PROPERTY(QColor flowBgColor READ getFlowBgColor WRITE setFlowBgColor)
    Q_PROPERTY(QColor flowPressColor READ getFlowPressColor WRITE setFlowPressColor)
    Q_PROPERTY(int timeout READ getTimeout WRITE setTimeout)
    Q_PROPERTY(int borderWidth READ getBorderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ getBorderColor WRITE setBorderColor)
    Q_PROPERTY(QColor focusColor READ getFocusColor WRITE setFocusColor)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QString bgText READ getBgText WRITE setBgText)
    Q_PROPERTY(QImage bgImage READ getBgImage WRITE setBgImage)
    Q_PROPERTY(bool osd1Visible READ getOSD1Visible WRITE setOSD1Visible)
    Q_PROPERTY(int osd1FontSize READ getOSD1FontSize WRITE setOSD1FontSize)
    Q_PROPERTY(QString osd1Text READ getOSD1Text WRITE setOSD1Text)
    Q_PROPERTY(QColor osd1Color READ getOSD1Color WRITE setOSD1Color)
    Q_PROPERTY(QImage osd1Image READ getOSD1Image WRITE setOSD1Image)
    Q_PROPERTY(OSDFormat osd1Format READ getOSD1Format WRITE setOSD1Format)
    Q_PROPERTY(OSDPosition osd1Position READ getOSD1Position WRITE setOSD1Position)
    Q_PROPERTY(bool osd2Visible READ getOSD2Visible WRITE setOSD2Visible)
    Q_PROPERTY(int osd2FontSize READ getOSD2FontSize WRITE setOSD2FontSize)
    Q_PROPERTY(QString osd2Text READ getOSD2Text WRITE setOSD2Text)
    Q_PROPERTY(QColor osd2Color READ getOSD2Color WRITE setOSD2Color)
    Q_PROPERTY(QImage osd2Image READ getOSD2Image WRITE setOSD2Image)
    Q_PROPERTY(OSDFormat osd2Format READ getOSD2Format WRITE setOSD2Format)
    Q_PROPERTY(OSDPosition osd2Position READ getOSD2Position WRITE setOSD2Position)

public:
    enum OSDFormat {
        OSDFormat_Text = 0,
        OSDFormat_Date = 1,
        OSDFormat_Time = 2,
        OSDFormat_DateTime = 3,
        OSDFormat_Image = 4,
    };
    Q_ENUM(OSDFormat)
    enum OSDPosition {
        OSDPosition_Left_Top = 0,
        OSDPosition_Left_Bottom = 1,
        OSDPosition_Right_Top = 2,
        OSDPosition_Right_Bottom = 3,
    };
    Q_ENUM(OSDPosition)

    static constexpr int kGridColumns = 22;
    static constexpr int kGridRows = 18;
    static constexpr int kGridCells = kGridColumns * kGridRows;

    // Everything the area editors keep, in device pixels (widget pixels times the screen ratio),
    // with the widget size it belongs to. One lock guards it: the GUI thread edits, the playback
    // layer's thread draws from a copy.
    struct AreaState
    {
        QPoint mousePoint;
        QPoint pressPoint;
        bool pressed = false;
        bool moved = false;
        bool polygonEnable = false;
        bool drawing = false;
        QVector<QPointF> polygon;
        bool gridEnable = false;
        std::array<char, kGridCells> gridCells {};
        bool rectEnable = false;
        double areaRect[4] = { 0, 0, 0, 0 }; // x1, y1, x2, y2
        bool lineEnable = false;
        QPoint lineStart;
        QPoint lineEnd;
        bool lineDrawable = true;
        int lineDirection = 0;
        bool osdItemsEnable = false;
        OsdItem dragItem;
        QVector<OsdItem> osdItems;
        int rotateMode = 0;
        int mirrorMode = 0;
        bool editable = true;
        // The widget's size in widget pixels and its ratio to device pixels.
        int width = 0;
        int height = 0;
        double screenRatio = 1.0;

        double wr() const { return width * screenRatio; }
        double hr() const { return height * screenRatio; }
        int wp() const { return qRound(wr()); }
        int hp() const { return qRound(hr()); }
    };

    explicit FFmpegWidget(QWidget *parent = nullptr);
    ~FFmpegWidget() override;

    QSize sizeHint() const override { return QSize(400, 300); }
    QSize minimumSizeHint() const override { return QSize(40, 30); }

    // Render target of the playback layer (its decode thread).
    QSize targetPixelSize() const override;
    void present(const QImage &picture) override;
    // The last presented picture (null when none since the last clear).
    QImage presentedPicture() const;

    QString getUrl() const;
    QDateTime getLastTime() const;
    QImage getImage() const { return image; }
    QImage grabWidget() { return grab().toImage(); }
    int getFaceBorder() const { return faceBorder; }
    QColor getFaceColor() const { return faceColor; }
    QList<QRect> getFaceRects() const { return faceRects; }
    bool getCallback() const { return thread->getCallback(); }
    bool getIsRunning() const { return thread->getIsRunning(); }
    bool getIsLive() const { return thread->getIsLive(); }
    bool getIsDevice() const { return thread->getIsDevice(); }
    bool getRenderWindowSet() const { return renderWindowSet; }
    bool getUpdatesEnabledFlag() const { return updatesEnabledFlag; }
    double getScreenRatio() const;

    bool getCopyImage() const { return copyImage; }
    bool getCheckLive() const { return checkLive; }
    bool getDrawImage() const { return drawImage; }
    bool getFillImage() const { return fillImage; }
    bool getFlowEnable() const { return flowEnable; }
    QColor getFlowBgColor() const { return flowBgColor; }
    QColor getFlowPressColor() const { return flowPressColor; }
    int getTimeout() const { return timeout; }
    int getBorderWidth() const { return borderWidth; }
    QColor getBorderColor() const { return borderColor; }
    QColor getFocusColor() const { return focusColor; }
    QColor getBgColor() const { return bgColor; }
    QString getBgText() const { return bgText; }
    QImage getBgImage() const { return bgImage; }
    bool getOSD1Visible() const { return osd1Visible; }
    int getOSD1FontSize() const { return osd1FontSize; }
    QString getOSD1Text() const { return osd1Text; }
    QColor getOSD1Color() const { return osd1Color; }
    QImage getOSD1Image() const { return osd1Image; }
    OSDFormat getOSD1Format() const { return osd1Format; }
    OSDPosition getOSD1Position() const { return osd1Position; }
    bool getOSD2Visible() const { return osd2Visible; }
    int getOSD2FontSize() const { return osd2FontSize; }
    QString getOSD2Text() const { return osd2Text; }
    QColor getOSD2Color() const { return osd2Color; }
    QImage getOSD2Image() const { return osd2Image; }
    OSDFormat getOSD2Format() const { return osd2Format; }
    OSDPosition getOSD2Position() const { return osd2Position; }

    // Area editors, GUI thread.
    void setMotionGridEnable(bool enable);
    void clearMotionGrid();
    void setMotionGridText(const char *text);
    QString getMotionGridText() const;
    void setAreaRectEnable(bool enable);
    void setRotateMode(int rotate, int mirror);
    void setAreaRect(int x, int y, int w, int h);
    void getAreaRect(int *left, int *top, int *right, int *bottom) const;
    void clearAreaRect();
    void setAreaLineEnable(bool enable);
    void setAreaLine(const NSD_LINE_S *rule);
    void getAreaLine(NSD_LINE_S *rule) const;
    void setAreaLineDirection(int direction);
    void clearAreaLine();
    void setAreaPolygonEnable(bool enable);
    void setAreaPolygon(const QVector<QPointF> &polygon);
    QVector<QPointF> getAreaPolygon() const;
    void clearAreaPolygon();
    void setAreaEditable(bool editable);
    void setOsdItemsEnable(bool enable);
    int setOsdItems(const NSD_OSD_CFG_S *record);
    void setOsdMoveCallback(OsdMoveCallback callback, void *user);
    // A copy of the editing state, taken under its lock.
    AreaState areaState() const;

    // The overlays on a picture of the playback layer, in device pixels; its decode thread.
    void drawOnDeviceContext(PlayLibDrawContext *context);
    // The overlays as Qt paints them over an MJPEG picture, in widget pixels.
    void paintOverlays(QPainter *painter);

    // Pure geometry of the editors, on a state.
    static int lineArrowCode(const AreaState &state);
    static bool polygonCrosses(const QVector<QPointF> &points, int x, int y);
    static bool segmentsCross(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4);
    static void normalizeAreaRect(AreaState *state);
    static QPoint clampAreaPoint(const AreaState &state, const QPoint &point);
    static void selectMotionGrid(AreaState *state, const QPoint &point);
    // The two drawing twins of every overlay on a copied state.
    static void drawOverlaysGdi(QPainter *painter, QImage *picture, const AreaState &state);
    static void drawOverlaysQt(QPainter *painter, const AreaState &state, bool withOsd);
    // Each colour byte of c and p mixed at alpha a, in integers; the top byte is 0.
    static uint32_t blendColor(uint32_t c, uint32_t p, int a);

signals:
    void receivePlayStart();
    void receivePlayError();
    void receivePlayFinsh();
    void receiveImage(const QImage &image);
    void receiveFrame(AVFrame *frame);
    void fileLengthReceive(qlonglong length);
    void filePositionReceive(qlonglong position);
    void fileVolumeReceive(int volume, bool muted);
    void fileDrag(const QString &url);
    void btnClicked(const QString &objName);

public slots:
    void snapImage(const QImage &image);
    void updateImage(const QImage &image);
    void updateFrame(AVFrame *frame);
    void checkVideo();
    void btnClicked();
    void playStart();
    void playFinsh();
    void restartPlay();
    void clearDrag();
    FFmpegThread *getThread() const;

    qlonglong getLength();
    qlonglong getPosition();
    void setPosition(qlonglong position);
    float getRate();
    void setRate(float rate);
    bool getMuted();
    void setMuted(bool muted);
    int getVolume();
    void setVolume(int volume);
    void setInterval(int interval);
    void setVideoFps(int videoFps);
    void setSleepTime(int sleepTime);
    void setReadTime(int readTime);
    void setCheckTime(int checkTime);
    void setCheckConn(bool checkConn);
    void setPlayRepeat(bool playRepeat);
    void setPlayAudio(bool playAudio);
    bool getPlayAudio() const;
    void setSaveMp4(bool saveMp4);
    void setMultiMode(bool multiMode, int width, int height);
    void setUrl(const QString &url);
    void setCallback(bool callback);
    void setHardware(const QString &hardware);
    QString getHardware();
    void setChangeHardwareFlag(bool flag);
    bool getChangeHardwareFlag();
    void setChangeHardwareName(const QString &name);
    QString getChangeHardwareName();
    void setTransport(const QString &transport);
    void setImageFlag(int imageFlag);
    void setOption(const char *key, const char *value);
    void setSaveFile(bool saveFile);
    void setSaveInterval(int saveInterval);
    void setSavePath(const QString &savePath);
    void setFileFlag(const QString &fileFlag);
    void setFileName(const QString &fileName);
    void setSaveTime(const QDateTime &saveTime);

    void setCopyImage(bool copyImage);
    void setCheckLive(bool checkLive);
    void setDrawImage(bool drawImage);
    void setFillImage(bool fillImage);
    void setFlowEnable(bool flowEnable);
    void setFlowBgColor(const QColor &flowBgColor);
    void setFlowPressColor(const QColor &flowPressColor);
    void setTimeout(int timeout);

    void setBorderWidth(int borderWidth);
    void setBorderColor(const QColor &borderColor);
    void setFocusColor(const QColor &focusColor);
    void setBgColor(const QColor &bgColor);
    void setBgText(const QString &bgText);
    void setBgImage(const QImage &bgImage);
    void setOSD1Visible(bool visible);
    void setOSD1FontSize(int fontSize);
    void setOSD1Text(const QString &text);
    void setOSD1Color(const QColor &color);
    void setOSD1Image(const QImage &image);
    void setOSD1Format(const FFmpegWidget::OSDFormat &format);
    void setOSD1Position(const FFmpegWidget::OSDPosition &position);
    void setOSD1Position(uchar position);
    void setOSD1Format(uchar format);
    void setOSD2Visible(bool visible);
    void setOSD2FontSize(int fontSize);
    void setOSD2Text(const QString &text);
    void setOSD2Color(const QColor &color);
    void setOSD2Image(const QImage &image);
    void setOSD2Format(const FFmpegWidget::OSDFormat &format);
    void setOSD2Position(const FFmpegWidget::OSDPosition &position);
    void setOSD2Position(uchar position);
    void setOSD2Format(uchar format);

    void setFaceBorder(int faceBorder);
    void setFaceColor(const QColor &faceColor);
    void setFaceRects(const QList<QRect> &faceRects);

    int getVideoWidth();
    int getVideoHeight();
    void triggerResizeEvent();

    void open();
    void pause();
    void next();
    void close();
    void restart(const QString &url, int delay);
    void restart(const QString &url);
    void clear();
    void snap(const QString &fileName);
    void startSave();
    void stopSave();
    bool getSaveStatus();

    void setSupportStreamNum(int num);
    int getSupportStreamNum();
    void setSupportChannelNum(int num);
    int getSupportChannelNum();
    void setLastStreamId(int id);
    int getLastSteramId();
    void setLastChannelId(int id);
    int getLastChannelId();

    bool setCPUDecoder(bool cpu);
    bool getCPUDecoder();
    void updateWidget();
    void setDBClickFullWndFlag(bool flag);
    void setScreenRatio(double ratio);
    void setWindowDelegate(bool delegate);
    bool hasWindowDelegate();
    void setParentWindow(FFmpegWidgetContainer *parentWindow);
    void setUpdatesEnabledFlag(bool flag);

public:
    bool isFullScreenShown() const { return fullScreen; }
    QWidget *getFlowPanel() const { return flowPanel; }
    QString flowStyleSheet() const;
    // The address a drop carries: the first URL's local file, or the data of a tree's current
    // child item (not a top-level one); empty for anything else.
    static QString dropAddress(const QMimeData *data, const QObject *source);
    // Full screen of `window` (this widget, or the live-view frame holding it): every other
    // live-view cell pauses, this one restarts on the main stream; leaving resumes them and goes
    // back to the remembered stream.
    void switchFullScreen(QWidget *window, bool enter, const QString &url);
    // Gives `window` the geometry of the screen showing the active window.
    static void fitToActiveScreen(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void initThread();
    // A picture of the stream thread, on that thread: kept as the newest, the window woken once.
    void handOver(const QImage &picture);
    // On the window's thread: the newest picture handed over, shown.
    void showNewest();
    // The tool bar, full screen and drops (ffmpegwidget_flow.cpp).
    void initFlowPanel();
    void initFlowStyle();
    void toggleFullScreen();
    void setOtherCellsPaused(bool paused);
    void drawPicture(QPainter *painter, const QImage &picture);
    void drawBackground(QPainter *painter);
    void paintSurface();
    void storePixelSize();
    // Mouse handling of the editors; each runs under the editing lock and says what to do after.
    struct MouseOutcome
    {
        bool update = false;
        bool releaseGrab = false;
        bool arrowCursor = false;
        bool sizeAllCursor = false;
        bool callback = false;
    };
    MouseOutcome pressLocked(const QMouseEvent *event);
    MouseOutcome moveLocked(const QMouseEvent *event);
    MouseOutcome releaseLocked(const QMouseEvent *event);
    MouseOutcome doubleClickLocked(const QMouseEvent *event);
    void apply(const MouseOutcome &outcome);
    bool anyModeLocked() const;

    bool isDrag = false;
    FFmpegThread *thread = nullptr;
    QTimer *timerCheck = nullptr;
    // The delayed open of restart(); close() and a newer restart() replace it.
    QTimer *m_openTimer = nullptr;
    QImage image;
    QWidget *flowPanel = nullptr;
    QWidget *videoSurface = nullptr;

    bool copyImage = false;
    bool checkLive = false;
    bool drawImage = true;
    bool fillImage = true;
    bool flowEnable = false;
    QColor flowBgColor = QColor(QStringLiteral("#000000"));
    QColor flowPressColor = QColor(QStringLiteral("#5EC7D9"));
    int timeout = 20;
    int borderWidth = 1;
    QColor borderColor = QColor(QStringLiteral("#000000"));
    QColor focusColor = QColor(QStringLiteral("#FF0000"));
    QColor bgColor = Qt::transparent;
    QString bgText;
    QImage bgImage;
    bool osd1Visible = false;
    int osd1FontSize = 12;
    QString osd1Text = QStringLiteral("Channel name");
    QColor osd1Color = QColor(QStringLiteral("#FF0000"));
    QImage osd1Image;
    OSDFormat osd1Format = OSDFormat_DateTime;
    OSDPosition osd1Position = OSDPosition_Right_Top;
    bool osd2Visible = false;
    int osd2FontSize = 12;
    QString osd2Text = QStringLiteral("Channel name");
    QColor osd2Color = QColor(QStringLiteral("#FF0000"));
    QImage osd2Image;
    OSDFormat osd2Format = OSDFormat_Text;
    OSDPosition osd2Position = OSDPosition_Left_Bottom;

    int faceBorder = 3;
    QColor faceColor = QColor(255, 0, 0, 255);
    QList<QRect> faceRects;
    bool cpuDecoder = true;
    bool fullScreen = false;

    mutable std::mutex m_areaLock;
    AreaState m_area;
    OsdMoveCallback osdMoveCallback = nullptr;
    void *osdMoveUser = nullptr;

    int supportStreamNum = 1;
    int supportChannelNum = 1;
    int lastStreamId = 2;
    int lastChannelId = 1;
    bool dbClickFullWnd = true;
    bool windowDelegate = false;
    FFmpegWidgetContainer *parentWindow = nullptr;
    bool renderWindowSet = false;
    bool updatesEnabledFlag = false;

    // The render target's pixel size, read by the decode thread.
    std::atomic<int> m_pixelWidth { 0 };
    std::atomic<int> m_pixelHeight { 0 };
    NewestPicture m_newest; // the stream thread's newest MJPEG or cover picture not yet shown
    mutable std::mutex m_presentLock;
    QImage m_presented;
    std::atomic<bool> m_repaintPending { false };
    // Runs started by open() and ends seen by playFinsh(): an end that arrives after a newer run
    // began belongs to a closed run.
    int m_runsStarted = 0;
    int m_runsFinished = 0;
    bool m_open = false;
};
