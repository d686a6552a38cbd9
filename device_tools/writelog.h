#pragma once

class QString;

// One log line: toFile non-zero appends "<date time>      <message>\r\n" to "log/Velmora.log" in the
// per-user folder (only when that "log" folder exists); zero writes the debugger line
// "[<date time>]Zandrel:<file func LINE:line> message\r\n" (standard error outside Windows).
// The message is printf-formatted and cut to 1023 characters. Any thread may call it.
void WriteLog(const char *file, const char *func, int line, int toFile, const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 5, 6)))
#endif
    ;

// The log file's path: "<per-user folder>/log/Velmora.log".
QString LogFilePath();
