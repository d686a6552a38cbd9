#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Face Detection page until the page itself is built.
class FormParamFace : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamFace(QWidget *parent = nullptr);
};
