#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the HIK page until the page itself is built.
class FormParamHik : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamHik(QWidget *parent = nullptr);
};
