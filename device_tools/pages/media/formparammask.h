#pragma once

#include "device_tools/pages/media/formparamrectbase.h"

#include "device_protocol/parammask.h"

namespace Ui {
class FormParamMask;
}

// The "Privacy Mask" page: masking on or off and the four mask rectangles of one camera channel,
// drawn over its live picture and saved to every ticked camera. The record's other rectangles and
// its pan, tilt, zoom and area flags go back as read.
class FormParamMask : public FormParamRectBase
{
    Q_OBJECT

public:
    static constexpr int kAreas = 4;

    explicit FormParamMask(QWidget *parent = nullptr);
    ~FormParamMask() override;

protected:
    int PreviewStream() const override;

private:
    Ui::FormParamMask *ui;
    NSD_MASK_CFG_S m_record {};
};
