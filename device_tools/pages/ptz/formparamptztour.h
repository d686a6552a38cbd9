#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramtour.h"

#include <QString>
#include <QVector>

#include <memory>

struct NSD_PTZ_PRESET_CFG_S;
class QStandardItemModel;

namespace Ui {
class FormParamPtzTour;
}

// The "Tour" tab of the PTZ Control page: the current camera's tours with a Delete and a Call
// button per row, and a panel that composes a tour from the camera's presets with one interval for
// every point and stores it under a free tour id.
class FormParamPtzTour : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kTours = 8;
    static constexpr int kPoints = 32;

    explicit FormParamPtzTour(QWidget *parent = nullptr);
    ~FormParamPtzTour() override;

    // Stores the device key; another camera's rows, choices and list are emptied at once.
    void SetMac(const QString &mac);

    // The list with preset id appended: distinct ids in the order added, at most a tour's points.
    static QString AppendPreset(const QString &list, int id);
    // One tour of id: a point per id of the list, each with the interval, at most a tour's points.
    static NSD_PTZ_TOUR_S BuildTour(int id, const QString &list, int interval_s);
    // The ids of the tours the camera does not hold (none with a point).
    static QVector<int> FreeIds(const NSD_PTZ_TOUR_CFG_S &tours);

public slots:
    void on_pushButton_add_clicked();
    void on_pushButton_cancel_clicked();
    void on_pushButton_persetIdAdd_clicked();
    void on_pushButton_addTour_clicked();
    void on_pushButton_cancelTour_clicked();
    void slot_pushButton_del_clicked();
    void slot_pushButton_call_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void FillTable();
    void FillChoosers();
    void ClearChoosers();
    void UpdateButtons();

    Ui::FormParamPtzTour *ui;
    std::unique_ptr<NSD_PTZ_PRESET_CFG_S> m_presets;
    std::unique_ptr<NSD_PTZ_TOUR_CFG_S> m_tours;
    QStandardItemModel *m_model = nullptr;
    QString m_shownMac; // the camera whose tours the table shows
};
