#pragma once

#include "device_tools/widgets/standinpopup.h"

// The talk popup (stand-in): talks to the ticked, logged-in cameras once built.
class FormParamTalk : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamTalk(QWidget *parent);
};
