// Flat functions of discovery and of the broadcast sockets shared by the commands addressed by MAC.
#pragma once

#include "device_protocol/netsdk_def.h"

// Starts one discovery runner per usable local IPv4 address ("0.0.0.0": all of them);
// durationMs 0xFFFFFFFF runs until NETSDK_StopSearch. NETSDK_ERR_NO_INTERFACE for a null address.
int NETSDK_StartSearch(unsigned durationMs, int reserved, const char *localIp);
// Stops and deletes every discovery runner; 0.
int NETSDK_StopSearch();

// Opens one broadcast UDP socket per usable local IPv4 address unless they are open; 0.
int NETSDK_OpenBroadcast();
// Closes and releases the broadcast sockets; 0.
int NETSDK_CloseBroadcast();
// Sends one datagram to 255.255.255.255:60005 through every broadcast socket: 0 when at least
// one socket sent it, NETSDK_ERR_FAILED when none did (or for null data or a length below 1).
int NETSDK_BroadcastSend(const void *data, int length, int reserved);
