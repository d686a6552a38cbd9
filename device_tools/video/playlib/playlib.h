#pragma once

// The playback layer: decodes the H.264 and H.265 packets of a stream on a thread per port, draws
// each picture at the render target's size, lets the draw callback paint on it and presents it;
// returns JPEG snapshots of the last picture. Ports are numbered from 1; 0 means none. Every call
// returns whether it did its work; a call on port 0, an unknown or a freed port does nothing.

#include "device_tools/video/playlib/playlibdecoder.h"
#include "device_tools/video/playlib/playlibport.h"
#include "device_tools/video/playlib/playlibrendertarget.h"

struct AVCodecParameters;

bool PlayLib_GetFreePort(int *port);
bool PlayLib_SetStreamMode(int port, int mode); // kept for the caller's order; no effect
// The packet queue may hold the larger of buffer_bytes and 1 MiB; header is not used.
bool PlayLib_OpenStream(int port, const uchar *header, int headerSize, int buffer_bytes);
// (1, 0) software; (5, 5) hardware where a device can be created, else software.
bool PlayLib_SetEngine(int port, int decodeEngine, int renderEngine);
bool PlayLib_SetOption4(int port, int value); // no effect
bool PlayLib_SetDrawCallback(int port, PlayLibDrawCallback callback, void *user);
bool PlayLib_Play(int port, PlayLibRenderTarget *target);
// The codec and its configuration (parameter sets, or the record of length-prefixed packets);
// without it the codec is recognised from the first Annex B packets.
bool PlayLib_SetCodecParameters(int port, const AVCodecParameters *parameters);
// Copies the packet; false when the port is not playing or the packet was dropped.
bool PlayLib_InputData(int port, const uchar *data, int size);
// A JPEG of the last picture at its own size; false before the first picture or when it cannot
// be made to fit the buffer.
bool PlayLib_GetJpeg(int port, uchar *buffer, int size, int *written, int quality);
bool PlayLib_Stop(int port);
bool PlayLib_CloseStream(int port);
bool PlayLib_FreePort(int port);

// For tests: what a port has seen, and how hardware devices are made (null: the real way).
bool PlayLib_GetCounters(int port, PlayLibCounters *counters);
// Called by PlayLib_FreePort with what the port has seen, before it goes.
using PlayLibCountersHook = void (*)(int port, const PlayLibCounters &counters);
void PlayLib_SetCountersHook(PlayLibCountersHook hook);
void PlayLib_SetDeviceFactory(PlayLibDeviceFactory factory);
