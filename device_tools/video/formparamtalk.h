#pragma once

#include <QWidget>

#include <memory>

class AudioCapture;

namespace Ui {
class FormParamTalk;
}

// The talk popup: sends the PC's microphone to every ticked, logged-in camera between "OpenTalk"
// and "CloseTalk" (or the popup's end).
class FormParamTalk : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamTalk(QWidget *parent = nullptr);
    ~FormParamTalk() override;

    // Each captured block, on the GUI thread: one talk frame to each talking camera.
    static int OnCaptureData(const char *data, int length, void *user);

    // The capture object, for tests that give it another source before "OpenTalk".
    AudioCapture *capture() const { return m_capture.get(); }
    void setCapture(std::unique_ptr<AudioCapture> capture);

private slots:
    void on_pushButton_openTalk_clicked();
    void on_pushButton_closeTalk_clicked();

private:
    void closeTalk();

    Ui::FormParamTalk *ui;
    std::unique_ptr<AudioCapture> m_capture;
};
