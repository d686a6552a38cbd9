/*
 * Sets up the batch thread for reboots, giving it the broadcast code and a builder of the XML for
 * one MAC.
 */
#include "device_tools/rebootthread.h"

#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/searchdef.h"

namespace {

std::string BuildXml(const std::string &mac)
{
    return NETSDK::BuildRebootCommandXml(mac);
}

} // namespace

CRebootThread::CRebootThread()
    : CBatchCommandThread(Operation { NETSDK::NSD_BCAST_REBOOT, 9, 100, &BuildXml })
{
}
