#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramaction.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/parampreset.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/paramtour.h"
#include "device_protocol/paramtrack.h"
#include "device_protocol/paramvoicefile.h"
#include "device_protocol/searchdef.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

namespace Ui {
class FormParamTrigger;
}

class QComboBox;
class QNetworkAccessManager;

class QStandardItemModel;
class VoicePlayer;

// The "Trigger" page: the camera's alarm actions in use, one at a time in the editor below the
// list, saved to every ticked camera; voice files, PTZ targets and the relay test for their types.
class FormParamTrigger : public ParamPage
{
    Q_OBJECT

public:
    enum ActionType { Snapshot = 1, Record, Ptz, Relay, Reboot, Light, Voice };
    enum PtzType { PtzPreset = 24, PtzTour = 29, PtzTrack = 108 };
    // Row groups of the editor below the name and type rows.
    enum Row : unsigned {
        SaveTypeRow = 0x001,
        SnapRow = 0x002,
        RecordRow = 0x004,
        PtzRow = 0x008,
        ModeRow = 0x010,
        LightFrequencyRow = 0x020,
        VoiceRow = 0x040,
        RelayDurationRow = 0x080,
        LightDurationRow = 0x100,
        MinActionTimeRow = 0x200,
        VoiceNumRow = 0x400,
    };
    static constexpr int kMaxNameBytes = 15; // what the record reads back
    static constexpr int kMaxVoiceFileBytes = 20479;
    static constexpr int kMaxStreams = 6; // streams the records hold

    struct PtzTargets
    {
        QList<QPair<QString, int>> items; // text, value
        int selected = -1;
    };

    explicit FormParamTrigger(QWidget *parent = nullptr);
    ~FormParamTrigger() override;

    // ---- Rules ----
    // The storage bits of "sd:ftp:email:nas" check states (1 = ticked).
    static quint32 FlagsFromText(const QString &text);
    // Items of the snapshot and the record stream lists for the camera's stream count.
    static QPair<int, int> StreamCounts(int streamnum);
    // The action types offered, in value order.
    static QList<int> OfferedTypes(const SysCapability &capability);
    // The row groups shown for a type and action mode (1 once, 0 continue).
    static unsigned RowsOf(int type, int mode);
    // The name the editor proposes for a type; empty for an unknown type.
    static QString DefaultName(int type);
    // The ID list for a PTZ type and the stored id; none is the placeholder's text.
    static PtzTargets PtzIdList(const NSD_PTZ_PRESET_CFG_S &presets, const NSD_PTZ_TOUR_CFG_S &tours,
                                const NSD_PTZ_TRACK_CFG_S &tracks, int ptzType, int id, const QString &none);
    // Firmware new enough for the relay test.
    static bool SupportsRelayTest(const DeviceSearchRecord *record);
    // A voice file's address on the camera under folder; invalid unless ip is dotted IPv4.
    static QUrl VoiceFileUrl(const QString &ip, quint16 port, const QString &folder, const QString &name);

    // The player of the voice test; the page makes a media player when none was given.
    void SetVoicePlayer(std::unique_ptr<VoicePlayer> player);

signals:
    void StopVoiceTest();

public slots:
    void slot_pushButton_edit_clicked();
    void on_pushButton_modSubmit_clicked();
    void on_pushButton_cancel_clicked();
    void on_comboBox_actionType_currentIndexChanged(int index);
    void on_comboBox_actionMode_currentIndexChanged(int index);
    void on_comboBox_recordType_currentIndexChanged(int index);
    void on_comboBox_recordTimeLapse_currentIndexChanged(int index);
    void on_comboBox_playbackFrameRateType_currentIndexChanged(int index);
    void on_comboBox_ptzType_currentIndexChanged(int index);
    void on_pushButton_voiceFileTest_clicked();
    void on_pushButton_upload_clicked();
    void on_pushButton_delete_clicked();
    void on_pushButton_relay_activate_clicked();
    void on_pushButton_relay_deactivate_clicked();
    void OnVoiceTestPlay(QNetworkReply *reply);
    void OnStopVoiceTest();
    void slot_voiceTooLargeTip();
    void slot_voiceAddSuccessTip();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    void PrepareLoad() override;

private:
    void InitValidators();
    void InitOptionTables();
    void InitCombos();
    void FillActionTable();
    void FillVoiceList();
    bool ClampInputs();
    bool CheckNameUnique();

    // The editor.
    void OpenEditor(int slot);
    void CloseEditor();
    // The slot's fields into the editor, and the editor into a copy of the slot.
    void ShowAction(const NSD_ACTION_S &action);
    void WriteAction(NSD_ACTION_S &action) const;
    void SetTypeDefaults(int type);
    void SetModeIndex(quint8 actMode);
    // Shows the row groups of the selected type and mode, and the rows inside them.
    void ShowRows();
    int SelectedType() const;
    quint32 SaveBits() const;

    // PTZ targets and voice files.
    void FillPtzIdList(int ptzType, int id);
    void LoadVoiceFiles();
    void StartVoiceGet(const QUrl &url);
    int SelectedVoiceId() const; // the file's place in the camera's list
    VoicePlayer *Player();
    void RelayTest(int command, int durationMs);

    Ui::FormParamTrigger *ui;
    NSD_ACTION_CFG_S m_actions {};
    NSD_SYS_INFO_S m_sysInfo {};
    SysCapability m_capability {};
    NSD_PTZ_PRESET_CFG_S m_presets {};
    NSD_PTZ_TOUR_CFG_S m_tours {};
    NSD_PTZ_TRACK_CFG_S m_tracks {};
    NSD_NET_CFG_S m_net {};
    NSD_VOICE_FILE_LIST_S m_voices {};
    QStandardItemModel *m_model = nullptr;
    int m_editIndex = 0;
    bool m_editable = false; // the open slot's type is offered
    bool m_relayTest = false;

    QNetworkAccessManager *m_network = nullptr;
    std::unique_ptr<VoicePlayer> m_player;
    QPointer<QNetworkReply> m_voiceReply; // the test's download in progress
    QUrl m_secondUrl;
    bool m_secondTried = false;
};
