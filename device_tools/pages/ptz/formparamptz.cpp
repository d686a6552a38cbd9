/*
 * Drives one camera's head and accessories from button slots that send their commands at once. A
 * load begins in PrepareLoad, which opens the picture, passes the camera key to the sub-tabs, fits
 * the tabs and buttons to the camera and returns to its remembered sub-tab; ReadParams and
 * ShowParams then supply the auto tracking state. Movement goes through Press and Release, which
 * share m_pressActive and m_releaseTimer so that overlapping presses are dropped. The light state
 * is the page's own record, so closing the picture or changing the camera also switches off a
 * light it turned on.
 */
#include "device_tools/pages/ptz/formparamptz.h"

#include "ui_formparamptz.h"

#include "device_tools/pages/pagepreview.h"
#include "device_tools/pages/ptz/formparamptzpreset.h"
#include "device_tools/pages/ptz/formparamptztour.h"
#include "device_tools/pages/ptz/formparamptztrack.h"
#include "device_tools/pages/sliderclick.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/widgets/iconhelper.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramptz.h"
#include "device_protocol/paramsyscapability.h"

#include <QSignalBlocker>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPtz", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPtz", "Failed to get parameters!"),
};

const char kGreen[] = "QPushButton { background-color: green; }";
constexpr int kIconPixels = 14;
constexpr int kIconBox = 15;

} // namespace

FormParamPtz::FormParamPtz(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamPtz)
{
    // setupUi also connects slots by name, such as on_pushButton_light_clicked to the clicked
    // signal of pushButton_light, so a slot and its widget must be renamed together.
    ui->setupUi(this);
    SetOwnControls({ ui->horizontalSlider_ptzSpeed, ui->checkBox_mainStream, ui->checkBox_hwDecode });
    SetPtzSpeed(100);
    connect(this, &FormParamPtz::CloseVideo, this, &FormParamPtz::OnCloseVideo);
    connect(ui->horizontalSlider_ptzSpeed, &QSlider::valueChanged, this, &FormParamPtz::SetPtzSpeed);
    ui->horizontalSlider_ptzSpeed->installEventFilter(this);
    CreatePtzTabs();
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(kSettleMs);
    // A press stays active until this timer fires, not just until the button is let go.
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] { m_pressActive = false; });
}

FormParamPtz::~FormParamPtz()
{
    // The picture stops, its thread waited for, before the form goes.
    if (m_preview)
        m_preview->Close();
    delete m_video;
    delete ui;
}

void FormParamPtz::SetMac(const QString &mac)
{
    // The command has to go out before the base takes the new key, while GetMac still names the
    // camera whose light is on.
    if (m_lightOn && mac != GetMac()) {
        PtzCommand::Switch(GetMac(), PtzCommand::LightOff);
        SetLight(false);
    }
    ParamPage::SetMac(mac);
}

void FormParamPtz::CreatePtzTabs()
{
    m_autoTrack = false;
    m_lightOn = false;
    {
        // Adding the first tab changes the current index; without the block the change slot could
        // run while the tabs are still being set up.
        const QSignalBlocker block(ui->tabWidget);
        m_presetTab = new FormParamPtzPreset(ui->tabWidget);
        m_tourTab = new FormParamPtzTour(ui->tabWidget);
        m_trackTab = new FormParamPtzTrack(ui->tabWidget);
        ui->tabWidget->addTab(m_presetTab, tr("Preset"));
        ui->tabWidget->addTab(m_tourTab, tr("Tour"));
        ui->tabWidget->addTab(m_trackTab, tr("Track"));
        m_presetTab->SetPtzPage(this);
    }
    SetIcons();
}

void FormParamPtz::SetIcons()
{
    // The icon font stays chosen for every later caller.
    IconHelper::setFontIndex(1);
    IconHelper::iconFor(0xf000);
    // The color is read at each call, and PrepareLoad calls this again, so a changed text color
    // reaches the icons with the next load.
    const QColor color(SkinLoader::textColor);
    const std::pair<QPushButton *, int> icons[] = {
        { ui->pushButton_ptzUp, 0xf062 },   { ui->pushButton_ptzDown, 0xf063 },
        { ui->pushButton_ptzLeft, 0xf060 }, { ui->pushButton_ptzRight, 0xf061 },
        { ui->pushButton_ptzStop, 0xf04d }, { ui->pushButton_zoomM, 0xf068 },
        { ui->pushButton_focusM, 0xf068 },  { ui->pushButton_irisM, 0xf068 },
        { ui->pushButton_zoomA, 0xf067 },   { ui->pushButton_focusA, 0xf067 },
        { ui->pushButton_irisA, 0xf067 },
    };
    for (const auto &icon : icons) {
        icon.first->setText(QString());
        IconHelper::setButtonPixmap(icon.first, color, icon.second, kIconPixels, kIconBox, kIconBox,
                                    Qt::AlignCenter);
    }
}

// ---- Load ----

void FormParamPtz::PrepareLoad()
{
    SetIcons();
    // Shown as off until ShowParams has the camera's answer. The light below differs: ReadParams
    // does not fetch it, so m_lightOn is all the page knows.
    ShowOn(ui->pushButton_autoTrack, false);
    ShowOn(ui->pushButton_wiper, false);
    ShowOn(ui->pushButton_light, m_lightOn);
    if (!m_video)
        CreatePreview();
    // Unticked boxes stand for the sub stream and software decoding, also for a camera after one
    // that had only the main stream. A box that was ticked reopens the picture as it is unticked;
    // the load opens it once more.
    m_mainStream = false;
    // Both flags fall before either box changes, so a reopening caused by the first box already
    // uses software decoding.
    m_hwDecode = false;
    ui->checkBox_mainStream->setChecked(false);
    ui->checkBox_hwDecode->setChecked(false);
    // Needed even after the boxes: unticking a box that is already unticked emits no signal, so no
    // slot would open the picture.
    OpenVideo();
    // The sub-tabs need the key before RestoreTab, which makes one of them load.
    m_presetTab->SetMac(GetMac());
    m_tourTab->SetMac(GetMac());
    m_trackTab->SetMac(GetMac());

    DeviceState state = DeviceState::Absent;
    {
        // A camera that is not found ends the work here without a box. One that is found but not
        // logged in still gets its tabs fitted, and the box follows after the block.
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (!device)
            return;
        FitToCamera(device->GetCapability());
        RestoreTab(*device);
    } // the device is let go before the box runs its own event loop
    if (state == DeviceState::NotLoggedIn)
        ShowGetFailed();
}

bool FormParamPtz::ReadParams(DeviceObject &device)
{
    NSD_PTZ_CFG_S ptz {};
    if (device.GetParam(NSD_PARAM_PTZ, &ptz, 0, 0) != 0)
        return false;
    m_autoTrack = ptz.autoTrackEnable != 0;
    return true;
}

void FormParamPtz::ShowParams()
{
    ShowOn(ui->pushButton_autoTrack, m_autoTrack);
}

void FormParamPtz::FitToCamera(const SysCapability &capability)
{
    const bool present = capability.present != 0;
    const int ptzcfg = capability.ptzcfg;
    const auto offers = [&](int bit) { return PtzCommand::Offers(present, ptzcfg, bit); };
    // Removing the current tab changes the index. Unblocked, the change slot would store that
    // index over the remembered one before RestoreTab reads it.
    const QSignalBlocker block(ui->tabWidget);
    const struct
    {
        QWidget *tab;
        int index;
        QString title;
        bool offered;
    } tabs[] = {
        { m_presetTab, 0, tr("Preset"), true },
        { m_tourTab, 1, tr("Tour"), offers(kTourBit) },
        { m_trackTab, 2, tr("Track"), offers(kTrackBit) },
    };
    // The entries run in index order so that insertions land in place. Without Tour, Track asks
    // for place 2 beside a single tab and Qt appends it at 1; when Tour returns at 1, Track moves
    // on to 2. removeTab does not delete the page, so the pointers stay usable for a later camera.
    for (const auto &tab : tabs) {
        const int at = ui->tabWidget->indexOf(tab.tab);
        if (tab.offered && at < 0)
            ui->tabWidget->insertTab(tab.index, tab.tab, tab.title);
        else if (!tab.offered && at >= 0)
            ui->tabWidget->removeTab(at);
    }
    ui->pushButton_autoTrack->setVisible(offers(kAutoTrackBit));
    ui->pushButton_wiper->setVisible(offers(kWiperBit));
    ui->pushButton_light->setVisible(offers(kLightBit));
}

void FormParamPtz::RestoreTab(const DeviceObject &device)
{
    DeviceTabState tabs {};
    device.GetTabState(&tabs);
    const int index = tabs.bytes[kTabSlot];
    // setCurrentIndex emits nothing when the index stays the same, so the slot is called directly;
    // otherwise the visible tab would not load the new camera's values.
    if (ui->tabWidget->currentIndex() == index)
        on_tabWidget_currentChanged(index);
    else
        ui->tabWidget->setCurrentIndex(index); // no tab there: nothing changes
}

void FormParamPtz::on_tabWidget_currentChanged(int index)
{
    {
        const DevicePtr device = FindDevice(GetMac(), nullptr);
        if (!device)
            return;
        DeviceTabState tabs {};
        // The whole tab state is read first so that writing it back changes just this page's byte.
        // An index of -1, which Qt reports when no tab is left, is stored as 0.
        device->GetTabState(&tabs);
        tabs.bytes[kTabSlot] = uint8_t(qMax(index, 0));
        device->SetTabState(&tabs);
    }
    // Compared by widget and not by number, because Track sits at index 1 when the camera offers
    // no Tour.
    QWidget *tab = ui->tabWidget->widget(index);
    if (tab == m_presetTab)
        emit m_presetTab->RequestParam();
    else if (tab == m_tourTab)
        emit m_tourTab->RequestParam();
    else if (tab == m_trackTab)
        emit m_trackTab->RequestParam();
}

// ---- Preview ----

void FormParamPtz::CreatePreview()
{
    m_video = new FFmpegWidget(this);
    m_video->setDBClickFullWndFlag(true);
    ui->gridLayout_video->addWidget(m_video, 0, 0);
    m_preview = std::make_unique<PagePreview>(m_video);
}

void FormParamPtz::OpenVideo()
{
    // While the picture is closed, a changed box just updates its flag.
    if (m_preview)
        m_preview->OpenChoice(GetMac(), 0, m_mainStream, m_hwDecode);
}

void FormParamPtz::OnCloseVideo()
{
    if (m_preview) {
        // m_preview was built on the widget, so it is closed and destroyed before the widget is
        // deleted. The null m_video then tells PrepareLoad to create both again.
        m_preview->Close();
        m_preview.reset();
        ui->gridLayout_video->removeWidget(m_video);
        delete m_video;
        m_video = nullptr;
    }
    emit m_trackTab->StopTrackRecord();
    ShowOn(ui->pushButton_wiper, false);
    ShowOn(ui->pushButton_light, false);
    if (m_lightOn) {
        SetLight(false);
        PtzCommand::Switch(GetMac(), PtzCommand::LightOff);
    }
}

void FormParamPtz::on_checkBox_mainStream_stateChanged(int state)
{
    m_mainStream = state != 0;
    OpenVideo();
}

void FormParamPtz::on_checkBox_hwDecode_stateChanged(int state)
{
    m_hwDecode = state != 0;
    OpenVideo();
}

// ---- Speed ----

void FormParamPtz::SetPtzSpeed(int speed)
{
    m_speed = speed;
    // The slider's valueChanged leads back here, but setValue emits it only for a new value, so
    // the second pass ends the loop.
    ui->horizontalSlider_ptzSpeed->setValue(speed);
    ui->label_ptzSpeedTip->setText(QString::number(speed));
}

bool FormParamPtz::eventFilter(QObject *watched, QEvent *event)
{
    SliderClick::Apply(watched, event, ui->horizontalSlider_ptzSpeed);
    return ParamPage::eventFilter(watched, event);
}

// ---- Movement ----

void FormParamPtz::Press(PtzCommand::Code code)
{
    // Example: after a release at 0 ms, a press at 200 ms is dropped. Its own release at 250 ms
    // sends no stop, as the timer still runs, but restarts the timer, so presses count again from
    // 550 ms.
    if (m_pressActive || m_releaseTimer.isActive())
        return;
    m_pressActive = true;
    PtzCommand::Move(GetMac(), code, m_speed);
}

void FormParamPtz::Release()
{
    // The stop has to come before the timer starts, because StopStep sends nothing while the timer
    // runs.
    StopStep();
    m_releaseTimer.start();
}

void FormParamPtz::StopStep()
{
    // During the settling time the stop has already been sent by the release that started it.
    if (!m_releaseTimer.isActive())
        PtzCommand::Move(GetMac(), PtzCommand::Stop, m_speed);
}

// Each movement button needs both its slots: the press sends the code once and the release sends
// the stop. Without the release, m_pressActive would stay set and later presses would be ignored.
void FormParamPtz::on_pushButton_ptzUp_pressed()
{
    Press(PtzCommand::Up);
}
void FormParamPtz::on_pushButton_ptzUp_released()
{
    Release();
}
void FormParamPtz::on_pushButton_ptzDown_pressed()
{
    Press(PtzCommand::Down);
}
void FormParamPtz::on_pushButton_ptzDown_released()
{
    Release();
}
void FormParamPtz::on_pushButton_ptzLeft_pressed()
{
    Press(PtzCommand::Left);
}
void FormParamPtz::on_pushButton_ptzLeft_released()
{
    Release();
}
void FormParamPtz::on_pushButton_ptzRight_pressed()
{
    Press(PtzCommand::Right);
}
void FormParamPtz::on_pushButton_ptzRight_released()
{
    Release();
}
void FormParamPtz::on_pushButton_zoomM_pressed()
{
    Press(PtzCommand::ZoomOut);
}
void FormParamPtz::on_pushButton_zoomM_released()
{
    Release();
}
void FormParamPtz::on_pushButton_zoomA_pressed()
{
    Press(PtzCommand::ZoomIn);
}
void FormParamPtz::on_pushButton_zoomA_released()
{
    Release();
}
void FormParamPtz::on_pushButton_focusM_pressed()
{
    Press(PtzCommand::FocusFar);
}
void FormParamPtz::on_pushButton_focusM_released()
{
    Release();
}
void FormParamPtz::on_pushButton_focusA_pressed()
{
    Press(PtzCommand::FocusNear);
}
void FormParamPtz::on_pushButton_focusA_released()
{
    Release();
}
void FormParamPtz::on_pushButton_irisM_pressed()
{
    Press(PtzCommand::IrisClose);
}
void FormParamPtz::on_pushButton_irisM_released()
{
    Release();
}
void FormParamPtz::on_pushButton_irisA_pressed()
{
    Press(PtzCommand::IrisOpen);
}
void FormParamPtz::on_pushButton_irisA_released()
{
    Release();
}
void FormParamPtz::on_pushButton_ptzStop_clicked()
{
    // StopStep and not Release, so the stop button starts no settling time of its own.
    StopStep();
}

// ---- Light, wiper, auto tracking ----

void FormParamPtz::ShowOn(QPushButton *button, bool on)
{
    button->setStyleSheet(QString());
    // The off look is copied from the Left button, so that button must not itself be passed to
    // ShowOn.
    button->setStyleSheet(on ? QString::fromLatin1(kGreen) : ui->pushButton_ptzLeft->styleSheet());
}

void FormParamPtz::SetLight(bool on)
{
    m_lightOn = on;
    ShowOn(ui->pushButton_light, on);
}

void FormParamPtz::SetAutoTrack(bool on)
{
    m_autoTrack = on;
    ShowOn(ui->pushButton_autoTrack, on);
}

void FormParamPtz::on_pushButton_light_clicked()
{
    if (m_lightOn) {
        // Off is shown whatever the command returns, so the next click sends LightOn.
        SetLight(false);
        PtzCommand::Switch(GetMac(), PtzCommand::LightOff);
        return;
    }
    // On only once the camera said so.
    if (PtzCommand::Switch(GetMac(), PtzCommand::LightOn) == 0)
        SetLight(true);
}

void FormParamPtz::on_pushButton_wiper_clicked()
{
    PtzCommand::Switch(GetMac(), PtzCommand::Wiper);
}

void FormParamPtz::on_pushButton_autoTrack_clicked()
{
    const bool before = m_autoTrack;
    // The button shows the new state before the camera is asked; the old value is kept so that
    // each failing path can put it back.
    SetAutoTrack(!before);
    bool written = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        // This also covers a camera that was not found, so the device pointer is used only in the
        // Ready state.
        if (state != DeviceState::Ready) {
            SetAutoTrack(before);
            return;
        }
        NSD_PTZ_CFG_S ptz {};
        // The record is read again just before the write, so its other fields go back with the
        // camera's current values.
        if (device->GetParam(NSD_PARAM_PTZ, &ptz, 0, 0) == 0) {
            ptz.autoTrackEnable = m_autoTrack ? 1 : 0;
            written = device->SetParam(NSD_PARAM_PTZ, &ptz, 0, 0) == 0;
        }
    } // the device is let go before the box runs its own event loop
    if (written)
        return;
    SetAutoTrack(before);
    ShowGetFailed();
}
