#pragma once

#include "device_tools/pages/media/formparamrectbase.h"

#include "device_protocol/paramroi.h"

namespace Ui {
class FormParamRoi;
}

// The "ROI" page: the eight regions of interest of one camera channel and stream, drawn over the
// live picture of that stream and saved to every ticked camera. Every load starts on stream 1.
class FormParamRoi : public FormParamRectBase
{
    Q_OBJECT

public:
    static constexpr int kAreas = 8;

    explicit FormParamRoi(QWidget *parent = nullptr);
    ~FormParamRoi() override;

    int Stream() const { return m_stream; }

public slots:
    void on_comboBox_streamId_currentIndexChanged(int index);

protected:
    int PreviewStream() const override { return m_stream; }
    int RecordStream() const override { return m_stream; }
    bool AreaWaitsForLoad() const override { return false; }
    bool RecordValid() const override { return m_streamRead; }
    void PrepareLoad() override;
    void ShowParams() override;

private:
    // The streams a camera offers here: 1 to streamnum - 1.
    void FillStreams();

    Ui::FormParamRoi *ui;
    NSD_ROI_CFG_S m_record {};
    int m_stream = 1;
    bool m_streamRead = true; // the last stream change read its record
};
