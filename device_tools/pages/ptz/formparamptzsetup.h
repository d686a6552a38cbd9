#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/parampreset.h"
#include "device_protocol/paramptz.h"
#include "device_protocol/paramtour.h"
#include "device_protocol/paramtrack.h"

#include <QVector>

#include <memory>

namespace Ui {
class FormParamPtzSetup;
}

class ChoiceBinder;
class QLineEdit;

// The "PTZ Setup" page: the idle action, the power-on action and auto-tracking of the current
// camera, saved to every ticked camera. Each camera keeps its own PTZ bus address.
class FormParamPtzSetup : public ParamPage
{
    Q_OBJECT

public:
    // Power-on and idle action types; no type has the value 4.
    enum ActionType : quint32 { None = 0, Tour = 1, Track = 2, Preset = 3, LastAction = 5 };

    explicit FormParamPtzSetup(QWidget *parent = nullptr);
    ~FormParamPtzSetup() override;

    // The power-on types offered, top to bottom: without a capability record (or a ptzcfg of 0)
    // all five in table order, else "Last Action", "Preset", "Track", "Tour", "None", with Tour
    // only for bit 0x2 and Track only for bit 0x4.
    static QVector<quint32> PowerOnTypes(bool hasCapability, qint32 ptzcfg);
    // A time field before a save: the value read when empty, else the typed value kept to
    // [min, max].
    static quint32 ClampTime(const QString &text, quint32 read, quint32 min, quint32 max);
    // The ids of a list, ascending: stored presets (their id), present tours and tracks (0 to 7).
    static QVector<quint32> PresetIds(const NSD_PTZ_PRESET_CFG_S &presets);
    static QVector<quint32> TourIds(const NSD_PTZ_TOUR_CFG_S &tours);
    static QVector<quint32> TrackIds(const NSD_PTZ_TRACK_CFG_S &tracks);

public slots:
    void on_pushButton_save_clicked();
    void on_comboBox_powerUpActionType_currentIndexChanged(int index);

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void InitValidators();
    void InitActionTypes();
    void InitActionTypeLists();
    // Corrects the typed times in their fields; always true.
    bool CheckParam();
    // False, with a tip naming the type, when the power-on type shown needs an id and has none.
    bool CheckPowerOnId();
    // Puts the page's fields into the record.
    void StoreRecord();

    Ui::FormParamPtzSetup *ui;
    NSD_PTZ_CFG_S m_record {};
    // The lists are large: kept on the heap, read into scratch copies and taken only when all
    // four reads succeeded.
    std::unique_ptr<NSD_PTZ_PRESET_CFG_S> m_presets;
    std::unique_ptr<NSD_PTZ_TOUR_CFG_S> m_tours;
    std::unique_ptr<NSD_PTZ_TRACK_CFG_S> m_tracks;
    bool m_hasCapability = false;
    qint32 m_ptzcfg = 0;
    ChoiceBinder *m_watchType = nullptr;
    ChoiceBinder *m_watchId = nullptr;
    ChoiceBinder *m_powerType = nullptr;
    ChoiceBinder *m_powerId = nullptr;
};
