#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Privacy Mask page until the page itself is built.
class FormParamMask : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamMask(QWidget *parent = nullptr);

signals:
    void CloseVideo();
};
