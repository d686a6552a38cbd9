#pragma once

#include <QString>

#include <optional>

// How one HTTP answer goes wrong. The default value answers normally.
struct SimFault
{
    int delayMs = 0; // wait before answering
    bool silence = false; // never answer; keep the connection open until the peer closes
    bool closeWithoutAnswer = false; // close right after reading the request
    bool nonXmlBody = false; // a body that is no XML
    bool noHeaderEnd = false; // headers without the empty line, then close
    int segments = 1; // answer split into this many sends
    int segmentPauseMs = 0; // pause between those sends
    bool oversized = false; // answer body padded beyond 24576 bytes
    bool percentEncodedBody = false; // body sent percent-encoded
    std::optional<int> code; // answer only <root><code>N</code></root>

    bool isNone() const;

    // Text form: parts joined by '+': "silence", "close", "nonxml", "noheaderend", "oversized",
    // "percent", "delay:MS", "segments:K" or "segments:K:PAUSE_MS", "code:N". "none" is the default.
    static std::optional<SimFault> parse(const QString &text, QString *error = nullptr);
};
