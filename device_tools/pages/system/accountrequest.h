#pragma once

#include "device_protocol/paramuser.h"

#include <QByteArray>
#include <QString>

// The user list of a camera and the request texts of the account commands (add 734, modify 735).
// Names are the bytes the camera listed; passwords go through the field cipher as hex digits.
namespace AccountRequest {

// An entry's name: its bytes up to the first zero, at most the field's width.
QByteArray NameOf(const NSD_USER_S &user);
// The id of the first entry without a name; -1 when all eight are used.
int FreeId(const NSD_USER_CFG_S &users);
// Some entry carries exactly these bytes as its name.
bool HasName(const NSD_USER_CFG_S &users, const QByteArray &name);

// "<user id=.. username=.. password=.. groupid=.. used='1'/>" in its root, texts escaped.
QByteArray AddXml(int id, const QByteArray &name, const QString &password, int groupid);
// "<user username=.. oldpwd=.. newpwd=.. groupid=.. used='1'/>" in its root, texts escaped.
QByteArray ModifyXml(const QByteArray &name, const QString &oldPassword, const QString &newPassword,
                     int groupid);

} // namespace AccountRequest
