#pragma once

#include "device_tools/pages/parampage.h"
#include "device_tools/pages/ptz/trackrecording.h"

#include "device_protocol/paramtrack.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <memory>

class QStandardItemModel;

namespace Ui {
class FormParamPtzTrack;
}

// The "Track" tab of the PTZ Control page: the current camera's tracks with a Delete and a Call
// button per row, and a panel that records a new track under a free id while the user moves the
// camera with the page's pad.
class FormParamPtzTrack : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kTracks = 8;
    static constexpr int kTipMs = 1000;
    static constexpr int kStopTipMs = 200;

    explicit FormParamPtzTrack(QWidget *parent = nullptr);
    ~FormParamPtzTrack() override;

    // Stores the device key; another camera's rows and ids are emptied at once, and a recording
    // under way is stopped on the camera it runs on.
    void SetMac(const QString &mac);

    const TrackRecording &Recording() const { return m_recording; }
    // The ids of the tracks the camera does not hold.
    static QVector<int> FreeIds(const NSD_PTZ_TRACK_CFG_S &tracks);

    void on_pushButton_refresh_clicked() override;

signals:
    // The page is left: a recording under way ends.
    void StopTrackRecord();
    void RecordTaskCompleted();

public slots:
    void OnStopTrackRecord();
    void OnRecordTaskCompleted();
    void on_pushButton_add_clicked();
    void on_pushButton_cancel_clicked();
    void on_pushButton_record_clicked();
    void on_pushButton_stop_clicked();
    void slot_record_clicked();
    void slot_pushButton_del_clicked();
    void slot_pushButton_call_clicked();
    void slot_readyRecordTip();
    void slot_recordingTip();
    void slot_stopRecordTip();

protected:
    // Every load first stops a recording under way.
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void FillTrackTable();
    void FillFreeTrackIds();
    void ClearTable();
    void SetRecordControlsEnabled(bool on);
    void SetRecordColour(const QColor &colour);
    void RestoreRecordButton();
    void StopStep();

    Ui::FormParamPtzTrack *ui;
    std::unique_ptr<NSD_PTZ_TRACK_CFG_S> m_tracks;
    QStandardItemModel *m_model = nullptr;
    TrackRecording m_recording;
    QColor m_recordColour; // the Record button's own colour, restored after a recording
    QString m_shownMac; // the camera whose tracks the table shows
};
