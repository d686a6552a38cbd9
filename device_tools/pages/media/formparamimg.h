#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Image Setup page until the page itself is built.
class FormParamImg : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamImg(QWidget *parent = nullptr);

signals:
    void CloseVideo();
};
