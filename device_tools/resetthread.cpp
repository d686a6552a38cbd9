/*
 * Sets up the batch thread for resets, differing from the reboot in broadcast code, first number
 * and XML builder.
 */
#include "device_tools/resetthread.h"

#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/searchdef.h"

namespace {

std::string BuildXml(const std::string &mac)
{
    return NETSDK::BuildResetCommandXml(mac);
}

} // namespace

CResetThread::CResetThread()
    : CBatchCommandThread(Operation { NETSDK::NSD_BCAST_RESET, 8, 100, &BuildXml })
{
}
