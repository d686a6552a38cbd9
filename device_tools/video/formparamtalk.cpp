/*
 * Connects the microphone capture to the cameras' talk channel: opening sets the callback and
 * starts the capture before DeviceToolsApp starts talking, and each captured block then goes
 * straight on through SendTalkFrameChecked. closeTalk stops things in the same order, capture
 * first, for both the button and the destructor.
 */
#include "device_tools/video/formparamtalk.h"
#include "ui_formparamtalk.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/audiocapture.h"

FormParamTalk::FormParamTalk(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormParamTalk)
    , m_capture(std::make_unique<AudioCapture>())
{
    ui->setupUi(this);
    ui->pushButton_openTalk->setEnabled(true);
    ui->pushButton_closeTalk->setEnabled(false);
}

FormParamTalk::~FormParamTalk()
{
    // Stops the capture while this object still exists, since its pointer was given to the capture
    // as callback data.
    closeTalk();
    m_capture.reset();
    delete ui;
}

void FormParamTalk::setCapture(std::unique_ptr<AudioCapture> capture)
{
    if (m_capture)
        m_capture->stopCapture();
    m_capture = std::move(capture);
}

int FormParamTalk::OnCaptureData(const char *data, int length, void *)
{
    DeviceToolsApp::SendTalkFrameChecked(data, length);
    return 0;
}

void FormParamTalk::on_pushButton_openTalk_clicked()
{
    if (m_capture && !m_capture->isRunning()) {
        m_capture->setCallback(&FormParamTalk::OnCaptureData, this);
        m_capture->startCapture();
    }
    DeviceToolsApp::StartTalkChecked();
    ui->pushButton_openTalk->setEnabled(false);
    ui->pushButton_closeTalk->setEnabled(true);
}

void FormParamTalk::on_pushButton_closeTalk_clicked()
{
    closeTalk();
    ui->pushButton_openTalk->setEnabled(true);
    ui->pushButton_closeTalk->setEnabled(false);
}

void FormParamTalk::closeTalk()
{
    if (m_capture && m_capture->isRunning())
        m_capture->stopCapture();
    DeviceToolsApp::StopTalkChecked();
}
