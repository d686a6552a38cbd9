#include "device_protocol/netsdk.h"

int NETSDK_CreateObject(int, const char *, uint16_t, const char *, const char *, void *, NSD_HANDLE *)
{
    return NETSDK_ERR_FAILED;
}
int NETSDK_DestroyObject(NSD_HANDLE) { return NETSDK_ERR_FAILED; }
int NETSDK_SetPort(NSD_HANDLE, uint16_t) { return NETSDK_ERR_FAILED; }
int NETSDK_GetAbility(NSD_HANDLE, const NSD_ABILITY_REQUEST *, void *, int, const char *) { return NETSDK_ERR_FAILED; }
int NETSDK_GetParam(NSD_HANDLE, int, void *, int, int) { return NETSDK_ERR_FAILED; }
int NETSDK_SetParam(NSD_HANDLE, int, const void *, int, int) { return NETSDK_ERR_FAILED; }
int NETSDK_CheckParam(NSD_HANDLE, int, const void *, int, int, int *) { return NETSDK_ERR_FAILED; }
int NETSDK_DeviceCommand(NSD_HANDLE, int, const void *, const char *, int, int, uint16_t) { return NETSDK_ERR_FAILED; }
int NETSDK_GetFile(NSD_HANDLE, const char *, char *, int, unsigned *, int) { return NETSDK_ERR_FAILED; }
int NETSDK_ExportConfig(NSD_HANDLE, const int *, int, int, int) { return NETSDK_ERR_FAILED; }
int NETSDK_SendTalkData(NSD_HANDLE, const void *, int) { return NETSDK_ERR_FAILED; }
int NETSDK_Upload(NSD_HANDLE, const char *, void *) { return NETSDK_ERR_FAILED; }
int NETSDK_StartObject(NSD_HANDLE) { return NETSDK_ERR_FAILED; }
int NETSDK_StopObject(NSD_HANDLE) { return NETSDK_ERR_FAILED; }
