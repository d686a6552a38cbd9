/*
 * Builds camera configurations from an address and changes them one value at a time from key=value
 * text. An address yields a whole configuration whose MAC, name, id and serial come from its bits;
 * the loopback variant starts from that result and frees the ports. Text settings go through one
 * setter that tries plain string keys first, then typed keys checked by the small parsers above
 * it, then prefixed and discovery keys. Values are checked one by one and not against each other,
 * and nothing derived from the address is worked out again when a later setting changes it.
 */
#include "tools/simcam/simcameraconfig.h"

#include "tools/simcam/discovery/simdiscoveryidentity.h"
#include "tools/simcam/discovery/simdiscoveryoptions.h"
#include "tools/simcam/discovery/simdiscoverysettings.h"

#include <QFile>
#include <QHostAddress>
#include <QStringList>

#include <climits>

// The text of ip is kept as given even when it is not an IPv4 address; the conversion then yields
// 0 and the derived fields follow from that.
SimCameraConfig SimCameraConfig::atAddress(const QString &ip)
{
    SimCameraConfig config;
    config.ip = ip;
    const quint32 address = QHostAddress(ip).toIPv4Address();
    config.mac = QStringLiteral("00:1a:2b:%1:%2:%3")
                     .arg((address >> 16) & 0xff, 2, 16, QLatin1Char('0'))
                     .arg((address >> 8) & 0xff, 2, 16, QLatin1Char('0'))
                     .arg(address & 0xff, 2, 16, QLatin1Char('0'));
    const quint32 host = address & 0xffff;
    config.name = QStringLiteral("IPCamera-%1").arg(address & 0xff);
    config.deviceId = QStringLiteral("IPC%1").arg(host, 7, 10, QLatin1Char('0'));
    config.serial = QStringLiteral("SN%1").arg(host, 10, 10, QLatin1Char('0'));
    return config;
}

SimCameraConfig SimCameraConfig::loopback(int index)
{
    SimCameraConfig config = atAddress(QStringLiteral("127.0.0.%1").arg(2 + index));
    // Free ports let cameras run beside each other and beside services that hold the default
    // ports. listenPort keeps its default because it is only announced.
    config.httpPort = 0;
    config.altHttpPort = 0;
    config.talkPort = 0;
    config.uploadPort = 0;
    return config;
}

namespace {

// Both bounds are inclusive, and out is written only on success, so a rejected value leaves the
// setting as it was.
bool parseInt(const QString &text, int min, int max, int *out)
{
    bool ok = false;
    // Base 0 takes the base from the prefix: "0x50" is 80 and "010" is 8, while "080" fails
    // because 8 is no octal digit. Text beyond the range of int fails too.
    const int value = text.toInt(&ok, 0);
    if (!ok || value < min || value > max)
        return false;
    *out = value;
    return true;
}

// Ignores case but not surrounding blanks, and leaves out untouched for a word it does not know.
bool parseBool(const QString &text, bool *out)
{
    const QString t = text.toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes")
        || t == QLatin1String("on"))
        *out = true;
    else if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no")
             || t == QLatin1String("off"))
        *out = false;
    else
        return false;
    return true;
}

// "accept", "refuse", "refuse:CODE" or "silent".
bool parseFramedReply(const QString &text, SimFramedReply *reply, int *code)
{
    // Splitting keeps empty parts, so there is at least one word even for empty text, and words[0]
    // exists in the tests below.
    const QStringList words = text.toLower().split(QLatin1Char(':'));
    if (words.size() == 1 && words[0] == QLatin1String("accept"))
        *reply = SimFramedReply::Accept;
    else if (words.size() == 1 && words[0] == QLatin1String("silent"))
        *reply = SimFramedReply::Silent;
    else if (words[0] == QLatin1String("refuse") && words.size() <= 2) {
        // The code is parsed before the reply is set, so "refuse:abc" changes neither. A plain
        // "refuse" keeps the code already configured.
        if (words.size() == 2 && !parseInt(words[1], INT_MIN, INT_MAX, code))
            return false;
        *reply = SimFramedReply::Refuse;
    } else
        return false;
    return true;
}

} // namespace

// Returns true once the value is stored; on failure it fills error, if given, and returns false.
// Keys with several items store each item as it passes, so items before a bad one remain set.
bool SimCameraConfig::set(const QString &key, const QString &value, QString *error)
{
    auto fail = [&](const QString &why) {
        // The arg() overload with three strings fills all places in one pass, so a "%1" inside the
        // value is not replaced in turn.
        if (error)
            *error = QStringLiteral("%1=%2: %3").arg(key, value, why);
        return false;
    };
    // Highest TCP port. Services accept -1 as well, for off; the announced listen port starts at
    // 0.
    const int anyPort = 65535;
    bool ok = true;

    QString *text = nullptr;
    // Setting the address here leaves mac, name, id and serial alone; a camera that should derive
    // them has to start from atAddress().
    if (key == QLatin1String("ip"))
        text = &ip;
    else if (key == QLatin1String("mask"))
        text = &mask;
    else if (key == QLatin1String("gateway"))
        text = &gateway;
    else if (key == QLatin1String("dns1"))
        text = &dns1;
    else if (key == QLatin1String("dns2"))
        text = &dns2;
    else if (key == QLatin1String("mac"))
        text = &mac;
    else if (key == QLatin1String("origin-mac"))
        text = &originMac;
    else if (key == QLatin1String("name"))
        text = &name;
    else if (key == QLatin1String("id"))
        text = &deviceId;
    else if (key == QLatin1String("sn"))
        text = &serial;
    else if (key == QLatin1String("firmware"))
        text = &firmware;
    else if (key == QLatin1String("model"))
        text = &model;
    else if (key == QLatin1String("machine-info"))
        text = &machineInfo;
    else if (key == QLatin1String("af-version"))
        text = &afVersion;
    else if (key == QLatin1String("ptz-type"))
        text = &ptzTypeName;
    else if (key == QLatin1String("user"))
        text = &user;
    else if (key == QLatin1String("password"))
        text = &password;
    else if (key == QLatin1String("field-key"))
        text = &fieldKey;
    else if (key == QLatin1String("account-digests"))
        text = &accountDigestFile;
    else if (key == QLatin1String("upload-user"))
        text = &uploadUser;
    else if (key == QLatin1String("upload-password"))
        text = &uploadPassword;
    // String settings take any text, the empty one included, so they cannot fail and return here.
    // A null pointer means the key belongs to the chains below.
    if (text) {
        *text = value;
        return true;
    }

    if (key == QLatin1String("http"))
        ok = parseInt(value, -1, anyPort, &httpPort);
    else if (key == QLatin1String("http2"))
        ok = parseInt(value, -1, anyPort, &altHttpPort);
    else if (key == QLatin1String("talk"))
        ok = parseInt(value, -1, anyPort, &talkPort);
    else if (key == QLatin1String("upload"))
        ok = parseInt(value, -1, anyPort, &uploadPort);
    else if (key == QLatin1String("listen"))
        ok = parseInt(value, 0, anyPort, &listenPort);
    else if (key == QLatin1String("device-type"))
        ok = parseInt(value, 0, anyPort, &deviceType);
    else if (key == QLatin1String("channels"))
        ok = parseInt(value, 1, 255, &channelCount);
    else if (key == QLatin1String("alarm-in"))
        ok = parseInt(value, 0, 255, &alarmInCount);
    else if (key == QLatin1String("alarm-out"))
        ok = parseInt(value, 0, 255, &alarmOutCount);
    else if (key == QLatin1String("nics"))
        ok = parseInt(value, 1, 2, &nicCount);
    else if (key == QLatin1String("dhcp"))
        ok = parseBool(value, &dhcp);
    else if (key == QLatin1String("weak-password"))
        ok = parseBool(value, &weakPassword);
    else if (key == QLatin1String("close-after-answer"))
        ok = parseBool(value, &closeAfterAnswer);
    else if (key == QLatin1String("http-follows-net"))
        ok = parseBool(value, &httpFollowsNet);
    else if (key == QLatin1String("clock-runs"))
        ok = parseBool(value, &clockRuns);
    else if (key == QLatin1String("reboot-downtime"))
        ok = parseInt(value, 0, 3600 * 1000, &rebootDowntimeMs);
    else if (key == QLatin1String("sd-format-reads"))
        ok = parseInt(value, 0, 1000000, &sdFormatReads);
    else if (key == QLatin1String("talk-reply"))
        ok = parseFramedReply(value, &talkReply, &talkRefuseCode);
    else if (key == QLatin1String("upload-login"))
        ok = parseFramedReply(value, &uploadLoginReply, &uploadRefuseCode);
    else if (key == QLatin1String("prepare-reply")) {
        const QString v = value.toLower();
        if (v == QLatin1String("prepare"))
            prepareReply = SimPrepareReply::Prepare;
        else if (v == QLatin1String("other"))
            prepareReply = SimPrepareReply::Other;
        else if (v == QLatin1String("silent"))
            prepareReply = SimPrepareReply::Silent;
        else
            ok = false;
    } else if (key == QLatin1String("progress")) {
        // The numbers are gathered in a local list first, so one bad part leaves the old progress
        // as it was. Empty parts are skipped: "30//60" gives 30 and 60, and an empty value gives
        // an empty list. The numbers are not limited to 0 to 100.
        QList<int> values;
        for (const QString &part : value.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            int v = 0;
            if (!parseInt(part, INT_MIN, INT_MAX, &v))
                return fail(QStringLiteral("expected numbers joined by '/'"));
            values.append(v);
        }
        upgradeProgress = values;
    } else if (key == QLatin1String("progress-two-in-one")) {
        ok = parseBool(value, &progressTwoInOneSend);
    } else if (key == QLatin1String("progress-split-last")) {
        ok = parseBool(value, &progressSplitLast);
    } else if (key == QLatin1String("upgrade-end")) {
        const QStringList words = value.toLower().split(QLatin1Char(':'));
        if (words.size() == 1 && words[0] == QLatin1String("done"))
            upgradeEnd = SimUpgradeEnd::Done;
        else if (words.size() == 1 && words[0] == QLatin1String("nodone"))
            upgradeEnd = SimUpgradeEnd::NoDone;
        else if (words[0] == QLatin1String("fail") && words.size() <= 2) {
            upgradeEnd = SimUpgradeEnd::Fail;
            // A plain "fail" keeps the failure code already configured; "fail:5" replaces it with
            // 5.
            ok = words.size() == 1 || parseInt(words[1], INT_MIN, INT_MAX, &upgradeFailCode);
        } else
            ok = false;
    } else if (key == QLatin1String("fixtures")) {
        // Each use adds one folder, so repeated settings build up a list in the order they were
        // given.
        fixtureDirs.append(value);
    } else if (key == QLatin1String("missing")) {
        missingKinds.insert(value);
    } else if (key.startsWith(QLatin1String("cap."))) {
        // Drops the four characters of "cap."; the rest is the element name with its case kept.
        // Setting the same element again replaces its text.
        capabilities.insert(key.mid(4), value);
    } else if (key.startsWith(QLatin1String("ability."))) {
        // "ability.aenc=3:4" stores the list 3, 4 under "aenc". An empty value stores an empty
        // list, which differs from having no entry: it replaces the fixture's list with an empty
        // element.
        abilityLists.insert(key.mid(8), value.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    } else if (key == QLatin1String("fault")) {
        // KEY=FAULT, several separated by blanks; a fault has no '=' but a key may.
        for (const QString &item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The last '=' divides the item, since request keys hold one themselves:
            // "/cgi/network.cgi?get=net=delay:500" splits into the key "/cgi/network.cgi?get=net"
            // and the fault "delay:500".
            const int eq = item.lastIndexOf(QLatin1Char('='));
            QString why;
            // A missing '=' gives -1 and an empty key gives 0; both skip the parser, so why stays
            // empty and the message about the expected form is used.
            const auto fault = eq > 0 ? SimFault::parse(item.mid(eq + 1), &why) : std::nullopt;
            if (!fault)
                return fail(eq > 0 ? why : QStringLiteral("expected KEY=FAULT"));
            faults.insert(item.left(eq).trimmed(), *fault);
        }
    } else if (key == QLatin1String("fault-queue")) {
        // KEY=FAULT|FAULT|..., several separated by blanks: used up one per request of KEY.
        for (const QString &item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int eq = item.lastIndexOf(QLatin1Char('='));
            if (eq <= 0)
                return fail(QStringLiteral("expected KEY=FAULT|FAULT|..."));
            QList<SimFault> queue;
            // The item's whole queue is parsed before any of it is stored, so a bad fault adds
            // nothing for this key.
            for (const QString &text : item.mid(eq + 1).split(QLatin1Char('|'))) {
                QString why;
                const auto fault = SimFault::parse(text, &why);
                if (!fault)
                    return fail(why);
                queue.append(*fault);
            }
            // Appends rather than replaces, unlike the standing faults above: setting the same key
            // twice makes a longer queue, used in the order given.
            faultQueues[item.left(eq).trimmed()] += queue;
        }
    } else if (key == QLatin1String("file")) {
        // PATH=LOCALFILE; a camera path has no '='.
        const int eq = value.indexOf(QLatin1Char('='));
        // The first '=' divides here, so the local file name may contain further ones.
        QFile file(value.mid(eq + 1));
        if (eq <= 0 || !file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("expected PATH=LOCALFILE of a readable file"));
        // The content is read now and kept in memory; later changes to the local file do not reach
        // the camera.
        files.insert(value.left(eq), file.readAll());
    } else if (SimDiscoverySettings::isKey(key)) {
        // These two objects are scratch targets: applying the setting to them only checks it. What
        // is kept is the key=value text, in the order of the calls, for the discovery responder to
        // apply.
        SimDiscoveryIdentity identity;
        SimDiscoveryOptions discovery;
        const auto result = SimDiscoverySettings::apply(key, value, &identity, &discovery);
        if (result == SimDiscoverySettings::Result::UnknownKey)
            return fail(QStringLiteral("unknown key"));
        ok = result == SimDiscoverySettings::Result::Applied;
        if (ok)
            discoverySettings.append(key + QLatin1Char('=') + value);
    } else {
        return fail(QStringLiteral("unknown key"));
    }
    // Branches that merely cleared ok end here with a general message; those with a more precise
    // reason have returned already.
    return ok ? true : fail(QStringLiteral("bad value"));
}

// The defaults in brackets are typed by hand from the member initialisers, so a changed default or
// a new key in set() needs an edit here too.
QString SimCameraConfig::keyHelp()
{
    return QStringLiteral(
        "Camera keys (key=value):\n"
        "  ip, mask, gateway, dns1, dns2, dhcp, mac, origin-mac, name, id, sn, firmware, model,\n"
        "  machine-info, af-version, ptz-type, device-type, channels, nics (1 or 2)\n"
        "  alarm-in, alarm-out: alarm input and output ports (1)\n"
        "  http (80), http2 (65500), talk (60000), upload (60001), listen (30001):\n"
        "      0 picks a free port, -1 switches the service off\n"
        "  user (admin), password (empty), weak-password (0/1)\n"
        "  field-key: key of account request passwords (empty: adds and modifies change nothing)\n"
        "  account-digests=FILE: the accounts' login digests, one a line, kept up to date in FILE\n"
        "  upload-user, upload-password: framed upload account (empty accepts any)\n"
        "  talk-reply, upload-login: accept | refuse[:CODE] | silent\n"
        "  prepare-reply: prepare | other | silent\n"
        "  progress: upgrade progress values joined by '/', e.g. 30/60/100\n"
        "  progress-two-in-one, progress-split-last: 0/1\n"
        "  upgrade-end: done | nodone | fail[:CODE]\n"
        "  close-after-answer: 0/1 (close every HTTP connection after its answer)\n"
        "  reboot-downtime: MS a reboot command keeps the camera away (0: no effect)\n"
        "  http-follows-net: 0/1 (1: a port write with a new http moves the HTTP listener there)\n"
        "  sd-format-reads: N reads of the card state a card format runs for (0)\n"
        "  clock-runs: 0/1 (1: the device clock runs from the host's time; a time write sets it)\n"
        "  fixtures=DIR: more fixture files; missing=KEY: answer 532229 for that get key\n"
        "  cap.ELEMENT=VALUE: a value of the capability answer, e.g. cap.sys_cap_wifi=1\n"
        "  ability.NAME=V1:V2:...: the list of an ability, e.g. ability.aenc=3:4 (empty: none)\n"
        "  file=PATH=LOCALFILE: a file the download serves, e.g. file=/customer/fixed/a.ini=a.ini\n"
        "  fault=KEY=FAULT[ KEY=FAULT...]: KEY is a request path with its first query item\n"
        "      (e.g. /cgi/network.cgi?get=net) or '*' for every path;\n"
        "      FAULT joins with '+': silence, close, nonxml, noheaderend, oversized, percent,\n"
        "      delay:MS, segments:K[:PAUSE_MS], code:N\n"
        "  fault-queue=KEY=FAULT|FAULT|...[ ...]: faults used up one per request of KEY before\n"
        "      its standing fault, e.g. fault-queue=/cgi/auth.cgi?set=keep_alive=silence|silence|none\n");
}
