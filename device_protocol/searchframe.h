// Building and reading the discovery datagrams. Pure functions: no sockets, no events.
#pragma once

#include "device_protocol/searchdef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NETSDK {

// A fresh 16-bit random number for a check value or a session key.
uint16_t DrawSearchRandom();

// The 207-byte search request. checkRandom and nonceRandom become the check value and the
// session nonce ("%04x", enciphered with the check key and the discovery key).
std::vector<uint8_t> BuildSearchRequest(uint16_t checkRandom, uint16_t nonceRandom);

// Checks one received answer and gives its XML text, deciphered in mode 3 and ending at its
// first zero byte. Only the first NSD_SEARCH_RECV_SIZE bytes count, and the XML is read only
// from bytes that were received.
// Returns 0, NETSDK_ERR_BAD_PACKET when the frame fails its checks, or NETSDK_ERR_FAILED when a
// mode-3 answer carries no usable session key.
int ReadSearchReply(const uint8_t *data, int length, std::string *xml);

// Fills the record (zeroed first) from the root element's attributes of an answer's XML.
// False when the text does not parse or has no root element; the record is then zero.
bool ParseSearchRecord(const std::string &xml, DeviceSearchRecord *record);

// ReadSearchReply followed by ParseSearchRecord: 0 when the record is to be reported,
// NETSDK_ERR_BAD_PACKET for a frame that fails its checks, NETSDK_ERR_FAILED for an unreadable one.
int DecodeSearchReply(const uint8_t *data, int length, DeviceSearchRecord *record);

// The body command that a broadcast command number is sent with (0 for numbers without one).
uint32_t BroadcastBodyCommand(int bcastCmd);

// One command addressed by MAC: header, body and the XML (RC4 with the session key text when
// encrypt). macText is "%x:%x:%x:%x:%x:%x"; another form leaves header bytes 13..15 zero.
// Returns 0, or NETSDK_ERR_FAILED for a null or empty xml, a null macText or an XML too long
// for one datagram.
int BuildBroadcastDatagram(const char *xml, int bcastCmd, const char *macText, bool encrypt,
                           uint16_t sessionRandom, uint16_t checkRandom, std::vector<uint8_t> *out);

} // namespace NETSDK
