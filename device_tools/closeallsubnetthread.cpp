/*
 * Sets up the batch thread with the all-subnet command, report type 11 and 150 ms between cameras.
 */
#include "device_tools/closeallsubnetthread.h"

#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/searchdef.h"

namespace {

std::string BuildXml(const std::string &mac)
{
    return NETSDK::BuildAllSubnetCommandXml(mac, false);
}

} // namespace

CCloseAllSubnetThread::CCloseAllSubnetThread()
    : CBatchCommandThread(Operation { NETSDK::NSD_BCAST_ALL_SUBNET, 11, 150, &BuildXml })
{
}
