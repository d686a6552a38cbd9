#pragma once

#include <QString>

// One camera live-stream address, "rtsp://USER:PASSWORD@IP:PORT/media/live/CHANNEL/STREAM".
// User name and password are percent-encoded when built and decoded when read, so any password
// survives the trip through FFmpeg. Addresses go into log lines only as loggable().
class RtspAddress
{
public:
    RtspAddress(); // user "admin", the cameras' default password, port 554, channel 1, stream 2
    explicit RtspAddress(const QString &address); // user, password and ip start empty
    // Every address the program makes starts here; url() is built at once.
    RtspAddress(const QString &user, const QString &password, const QString &ip, int port, int channel,
                int stream);

    // Reads the fields out of an address; those the text does not supply keep their value.
    void parse(const QString &address);
    void build();
    void setChannel(int channel);
    void setStream(int stream);

    QString url() const { return m_url; }
    int getChannel() const { return m_channel; }
    int getStream() const { return m_stream; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString ip() const { return m_ip; }
    int port() const { return m_port; }

    // Any address with everything between "://" and its last "@" replaced by "***": never shows
    // a password, though it may hide an "@" of a path.
    static QString loggable(const QString &address);
    // Any address with the password of its credentials (the same span) dropped, the user kept.
    static QString withoutPassword(const QString &address);

private:
    QString m_user;
    QString m_password;
    QString m_ip;
    int m_port = 554;
    int m_channel = 1;
    int m_stream = 2;
    QString m_url;
};
