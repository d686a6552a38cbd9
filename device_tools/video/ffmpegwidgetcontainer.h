#pragma once

// The frame of one live-view cell: a black background with a 2-pixel border (red while it has the
// focus) around one video widget, which it lays out (optionally fitted to the picture) and takes
// full screen on a double click. Settings and commands go through to the video widget.

#include "device_tools/video/ffmpegwidget.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

class QPainter;

class FFmpegWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit FFmpegWidgetContainer(QWidget *parent = nullptr);
    ~FFmpegWidgetContainer() override;

    // Where the video widget goes in a frame of w x h for a picture of the given size.
    static QRect fittedArea(int frameWidth, int frameHeight, int videoWidth, int videoHeight,
                            bool originalScale);
    int getBorderWidth() const { return borderWidth; }
    bool isFullScreen() const { return fullScreen; }
    // The 2-pixel border, red while the frame has the focus; drawn over the video widget too.
    void paintBorder(QPainter *painter);

signals:
    void TriggerResizeEvent();

public slots:
    void setOSD1Visible(bool visible);
    void setOSD1FontSize(int fontSize);
    void setOSD1Text(const QString &text);
    void setOSD1Color(const QColor &color);
    void setOSD1Image(const QImage &image);
    void setOSD1Format(FFmpegWidget::OSDFormat format);
    void setOSD1Position(FFmpegWidget::OSDPosition position);
    void setOSD1Position(uchar position);
    void setOSD1Format(uchar format);
    void setOSD2Visible(bool visible);
    void setOSD2FontSize(int fontSize);
    void setOSD2Text(const QString &text);
    void setOSD2Color(const QColor &color);
    void setOSD2Image(const QImage &image);
    void setOSD2Format(FFmpegWidget::OSDFormat format);
    void setOSD2Position(FFmpegWidget::OSDPosition position);
    void setOSD2Position(uchar position);
    void setOSD2Format(uchar format);
    void setCallback(bool callback);
    void setCopyImage(bool copyImage);
    void setBorderWidth(int borderWidth);
    void setTransport(const QString &transport);
    void setImageFlag(int imageFlag);
    void setCheckTime(int checkTime);
    void setPlayAudio(bool playAudio);
    void setSaveFile(bool saveFile);
    void setSaveInterval(int saveInterval);
    void setSavePath(const QString &savePath);
    void setFileName(const QString &fileName);
    virtual void setBgText(const QString &bgText);
    virtual void setUrl(const QString &url);
    virtual QString getUrl();
    void setHardware(const QString &hardware);
    void setFillImage(bool fillImage);
    void setDBClickFullWndFlag(bool flag);
    int getVideoWidth();
    int getVideoHeight();
    void setOriginalScale(bool originalScale);
    bool isOriginalScale();
    virtual QDateTime getLastTime();
    virtual void restart(const QString &url, int delay);
    void restart(const QString &url);
    int getSupportStreamNum();
    virtual void setSupportStreamNum(int num);
    int getSupportChannelNum();
    virtual void setSupportChannelNum(int num);
    bool getSaveStatus();
    int getLastSteramId();
    virtual void setLastStreamId(int id);
    void setLastChannelId(int id);
    int getLastChannelId();
    void setCPUDecoder(bool cpu);
    bool getCPUDecoder();
    virtual void close();
    virtual void open();
    virtual void pause();
    virtual void next();
    virtual void snap(const QString &fileName);
    void startSave();
    virtual void stopSave();
    void setChangeHardwareFlag(bool flag);
    virtual bool getChangeHardwareFlag();
    void setChangeHardwareName(const QString &name);
    QString getChangeHardwareName();
    bool isFocus();
    FFmpegWidget *getVideoWiget();
    void setUpdatesEnabledFlag(bool flag);
    void onTriggerResizeEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void layoutVideo();
    void toggleFullScreen();

    int borderWidth = 2;
    QColor borderColor = QColor(QStringLiteral("#000000"));
    QColor focusColor = QColor(QStringLiteral("#FF0000"));
    bool fullScreen = false;
    bool originalScale = false;
    FFmpegWidget *videoWidget = nullptr;
    QWidget *border = nullptr;
};
