#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Stitch page until the page itself is built.
class FormParamStitch : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamStitch(QWidget *parent = nullptr);

signals:
    void CloseVideo();
};
