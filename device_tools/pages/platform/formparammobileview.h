#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the P2P Mobile View page until the page itself is built.
class FormParamMobileView : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamMobileView(QWidget *parent = nullptr);

signals:
    void StopUpdateCuidInfo();
};
