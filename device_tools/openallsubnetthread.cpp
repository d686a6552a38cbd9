/*
 * Gives the batch command thread its operation: the all-subnet command code, two numeric settings
 * and the builder of each camera's XML.
 */
#include "device_tools/openallsubnetthread.h"

#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/searchdef.h"

namespace {

std::string BuildXml(const std::string &mac)
{
    return NETSDK::BuildAllSubnetCommandXml(mac, true);
}

} // namespace

COpenAllSubnetThread::COpenAllSubnetThread()
    : CBatchCommandThread(Operation { NETSDK::NSD_BCAST_ALL_SUBNET, 10, 150, &BuildXml })
{
}
