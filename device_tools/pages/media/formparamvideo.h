#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Video Setup page until the page itself is built.
class FormParamVideo : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamVideo(QWidget *parent = nullptr);
};
