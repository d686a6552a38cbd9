#pragma once

#include <QtGlobal>

// True while a process with this id exists and has not ended (a zombie counts as ended).
bool ProcessAlive(qint64 pid);
// Waits (bounded) until the process has ended; true when it has.
bool WaitUntilGone(qint64 pid, int timeout_ms);
