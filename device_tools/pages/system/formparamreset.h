#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Reset page until the page itself is built.
class FormParamReset : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamReset(QWidget *parent = nullptr);
};
