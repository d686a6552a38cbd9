#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the MEARI page until the page itself is built.
class FormParamMeari : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamMeari(QWidget *parent = nullptr);
};
