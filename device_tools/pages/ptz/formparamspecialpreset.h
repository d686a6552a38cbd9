#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Special Preset page until the page itself is built.
class FormParamSpecialPreset : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamSpecialPreset(QWidget *parent = nullptr);
};
