#pragma once

// The flat interface of the device protocol: plain functions on opaque handles.
// Every per-object function returns NETSDK_ERR_FAILED for a null handle, for a
// handle that is not (or no longer) in the handle table and for a handle of the
// wrong object kind.

#include "device_protocol/netsdk_def.h"

#include <cstdint>

struct NSD_ABILITY_REQUEST;

// Stores the event receiver unless it is null; always 0.
int NETSDK_SetEventCallback(NSD_EVENT_CALLBACK callback);

// Discovery on the local address localIp ("0.0.0.0": every usable one) for
// durationMs (0xFFFFFFFF: until stopped); NETSDK_ERR_NO_INTERFACE for a null address.
int NETSDK_StartSearch(unsigned durationMs, int reserved, const char *localIp);
// Stops and deletes every discovery runner; 0.
int NETSDK_StopSearch();

// Makes a session object of kind NSD_OBJ_* and logs it in. The handle is stored
// through handleOut for 0 and NSD_CODE_WEAK_PASSWORD; any other result leaves it untouched.
int NETSDK_CreateObject(int kind, const char *host, uint16_t port, const char *user, const char *password,
                        void *userValue, NSD_HANDLE *handleOut);
// Removes the handle from the table, logs out and destroys the object, waiting for
// its keep-alive thread; 0.
int NETSDK_DestroyObject(NSD_HANDLE handle);
// Port of the object's later connections; 0.
int NETSDK_SetPort(NSD_HANDLE handle, uint16_t port);

// Parameter sessions (NSD_OBJ_PARAM).
int NETSDK_GetAbility(NSD_HANDLE handle, const NSD_ABILITY_REQUEST *request, void *out, int outSize,
                      const char *data);
int NETSDK_GetParam(NSD_HANDLE handle, int kind, void *record, int channel, int sub);
int NETSDK_SetParam(NSD_HANDLE handle, int kind, const void *record, int channel, int sub);
// Why the calling thread's last NETSDK_SetParam sent no request, which its result code does not
// tell: no login session, the connection could not be made, or NSD_SENT (sent, or failed another way).
constexpr int NSD_SENT = 0;
constexpr int NSD_NOT_SENT_NO_SESSION = 1;
constexpr int NSD_NOT_SENT_NO_CONNECTION = 2;
int NETSDK_SetParamNotSent();
int NETSDK_CheckParam(NSD_HANDLE handle, int kind, const void *record, int channel, int sub, int *describe);
// Device commands and file download (NSD_OBJ_PARAM or NSD_OBJ_DEVICE_MANAGE).
int NETSDK_DeviceCommand(NSD_HANDLE handle, int command, const void *data, const char *name, int id,
                         int length, uint16_t port);
int NETSDK_GetFile(NSD_HANDLE handle, const char *request, char *buffer, int size, unsigned *length, int arg);
int NETSDK_ExportConfig(NSD_HANDLE handle, const int *kinds, int count, int reserved1, int reserved2);

// Talk (NSD_OBJ_TALK), upload (NSD_OBJ_UPLOAD) and broadcast (NSD_OBJ_BROADCAST) sessions.
int NETSDK_SendTalkData(NSD_HANDLE handle, const void *data, int length);
int NETSDK_Upload(NSD_HANDLE handle, const char *firmwarePath, void *userValue);
// Ends a running NETSDK_Upload of the session at its next wait (NETSDK_ERR_UPLOAD); later uploads of
// the session fail at once. The camera may still finish an upgrade it already received.
int NETSDK_AbortUpload(NSD_HANDLE handle);
int NETSDK_BroadcastCommand(NSD_HANDLE handle, const char *xml, int command, const char *macText,
                            int reserved, int encrypt);

// Keep-alive thread of an object: start, and stop (which logs the session out).
int NETSDK_StartObject(NSD_HANDLE handle);
int NETSDK_StopObject(NSD_HANDLE handle);

// Broadcast sockets, one per local IPv4 address, shared by every broadcast object.
int NETSDK_OpenBroadcast();
int NETSDK_CloseBroadcast();
int NETSDK_BroadcastSend(const void *data, int length, int reserved);
