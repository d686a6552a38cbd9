#pragma once

#include "core_base/joinedthread.h"
#include "device_protocol/parameth.h"

#include <QStringList>

#include <cstdint>

class FormParamIPConfig;

// Gives the cameras of an IP assignment their new addresses, one network-settings command by MAC
// each, and registers each camera again under its new address.
//
// Each MAC is looked up right before its command and the device held for it; a MAC that is no
// longer registered is skipped and uses no address. A camera whose command did not go out stays
// registered and shows "Failed to modify IP". Every run ends with the form's ConfigIPFinish().
class CIPConfigThread : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    static constexpr int kPauseMs = 150;

    CIPConfigThread() = default;
    ~CIPConfigThread() override;

    // Ignored while running; otherwise copies everything and starts. 0.
    int Start(const QStringList &macs, const NSD_ETH_CFG_S *settings, uint32_t startIp,
              FormParamIPConfig *form);

protected:
    void run() override;

private:
    QStringList m_macs;
    NSD_ETH_CFG_S m_settings {};
    uint32_t m_startIp = 0;
    FormParamIPConfig *m_form = nullptr;
};
