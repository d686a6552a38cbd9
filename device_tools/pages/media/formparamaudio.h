#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Audio Setup page until the page itself is built.
class FormParamAudio : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamAudio(QWidget *parent = nullptr);
};
