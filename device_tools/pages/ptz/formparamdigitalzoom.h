#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Digital Zoom page until the page itself is built.
class FormParamDigitalZoom : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamDigitalZoom(QWidget *parent = nullptr);
};
