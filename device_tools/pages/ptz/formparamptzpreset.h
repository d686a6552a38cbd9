#pragma once

#include "device_tools/pages/parampage.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct NSD_PTZ_PRESET_CFG_S;
class QStandardItemModel;

namespace Ui {
class FormParamPtzPreset;
}

// The "Preset" tab of the PTZ Control page: the current camera's presets with a Delete and a Call
// button per row, and a preset added under a chosen id and name.
class FormParamPtzPreset : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kNameBytes = 31; // the 32-byte name field keeps a terminating zero

    explicit FormParamPtzPreset(QWidget *parent = nullptr);
    ~FormParamPtzPreset() override;

    // Stores the device key; another camera's rows and choices are emptied at once.
    void SetMac(const QString &mac);
    // The PTZ control page that holds this tab; its Refresh reloads that page too.
    void SetPtzPage(QWidget *page) { m_ptzPage = page; }
    QWidget *PtzPage() const { return m_ptzPage; }

    // The name as sent: UTF-8, cut on a character boundary to what the field keeps.
    static QByteArray NameBytes(const QString &name);

    void on_pushButton_refresh_clicked() override;

public slots:
    void on_pushButton_add_clicked();
    void on_pushButton_call_clicked();
    void on_lineEdit_presetId_editingFinished();
    void on_lineEdit_presetName_editingFinished();
    void on_comboBox_presetId_currentTextChanged(const QString &text);
    void slot_pushButton_del_clicked();
    void slot_pushButton_call_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void FillTable();
    void ResetChooser();
    void Clear();
    void ChooserChanged();

    Ui::FormParamPtzPreset *ui;
    std::unique_ptr<NSD_PTZ_PRESET_CFG_S> m_record;
    QStandardItemModel *m_model = nullptr;
    QWidget *m_ptzPage = nullptr;
    QString m_shownMac; // the camera whose presets the table shows
};
