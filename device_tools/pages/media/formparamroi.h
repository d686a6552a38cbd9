#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the ROI page until the page itself is built.
class FormParamRoi : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamRoi(QWidget *parent = nullptr);

signals:
    void CloseVideo();
};
