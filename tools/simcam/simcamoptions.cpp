/*
 * Turns the command line into a list of camera configurations plus a few flags. Arguments are read
 * once from left to right: --camera and --config append cameras as they are met, while --count and
 * --set are only remembered and take effect after the loop. A camera is created from its address
 * first and has its own keys applied next, with the --set pairs coming last of all. The first
 * mistake ends parsing with a reason in *error and no options, so a half-built list does not get
 * out.
 */
#include "tools/simcam/simcamoptions.h"

#include "tools/simcam/discovery/simdiscoverysettings.h"

#include <QHostAddress>
#include <QSettings>

namespace {

// Bounds --count alone; cameras from --camera and --config are not counted against it.
constexpr int kMostCameras = 1000;

SimCameraConfig cameraAt(quint32 address)
{
    return SimCameraConfig::atAddress(QHostAddress(address).toString());
}

// "key=value,key=value" onto a camera.
bool applyPairs(const QString &text, SimCameraConfig *config, QString *error)
{
    // Empty parts are skipped, so a trailing comma or an empty text is accepted. A value cannot
    // hold a comma here, because the split comes before the keys are looked at.
    for (const QString &pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        // Refuses both a missing "=" and an empty key. Only the first "=" separates, so "a=b=c"
        // sets a to "b=c", and "a=" passes an empty value on.
        if (eq <= 0) {
            *error = QStringLiteral("\"%1\" is not key=value").arg(pair);
            return false;
        }
        if (!config->set(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed(), error))
            return false;
    }
    return true;
}

} // namespace

std::optional<SimCamOptions> SimCamOptions::parse(const QStringList &arguments, QString *error)
{
    SimCamOptions options;
    QStringList common;
    QHostAddress base(QStringLiteral("127.0.0.2"));
    int count = 0;

    for (int i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments[i];
        // Takes the argument after the current one and moves the loop index past it, so the loop
        // does not read the value as an option. It must be called at most once per option.
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            *out = arguments[++i];
            return true;
        };
        QString v;
        // Help does not end the parsing, so a mistake later on the line still yields nullopt.
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            options.help = true;
        } else if (arg == QLatin1String("--discovery")) {
            options.discovery = true;
        } else if (arg == QLatin1String("--log-http")) {
            options.logHttp = true;
        } else if (arg == QLatin1String("--camera")) {
            if (!value(&v))
                return std::nullopt;
            const int ipAt = v.indexOf(QLatin1String("ip="));
            const QString ip = ipAt < 0 ? QString() : v.mid(ipAt + 3).section(QLatin1Char(','), 0, 0);
            QHostAddress address;
            if (!ip.isEmpty() && !address.setAddress(ip)) {
                *error = QStringLiteral("bad address %1").arg(ip);
                return std::nullopt;
            }
            SimCameraConfig config
                = cameraAt(ip.isEmpty() ? base.toIPv4Address() + quint32(options.cameras.size())
                                        : address.toIPv4Address());
            if (!applyPairs(v, &config, error))
                return std::nullopt;
            options.cameras.append(config);
        } else if (arg == QLatin1String("--count")) {
            bool ok = false;
            // The comma expression stores the number and then tests whether the conversion worked,
            // so the range is checked only for a real number. Every failure, a missing value
            // included, ends in the same message.
            if (!value(&v) || (count = v.toInt(&ok), !ok) || count < 1 || count > kMostCameras) {
                *error = QStringLiteral("--count needs a number from 1 to %1").arg(kMostCameras);
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--base-ip")) {
            // Only IPv4 is accepted because the following addresses are computed as 32-bit
            // numbers.
            if (!value(&v) || !base.setAddress(v) || base.protocol() != QAbstractSocket::IPv4Protocol) {
                *error = QStringLiteral("--base-ip needs an IPv4 address");
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--set")) {
            if (!value(&v))
                return std::nullopt;
            // Kept until all cameras exist, so --set also reaches cameras named after it.
            common.append(v);
        } else if (arg == QLatin1String("--config")) {
            if (!value(&v))
                return std::nullopt;
            QSettings file(v, QSettings::IniFormat);
            // A file that does not exist reads as empty settings rather than as an error, so the
            // check for groups is what catches it.
            if (file.status() != QSettings::NoError || file.childGroups().isEmpty()) {
                *error = QStringLiteral("%1: no camera groups").arg(v);
                return std::nullopt;
            }
            for (const QString &group : file.childGroups()) {
                file.beginGroup(group);
                const QString ip = file.value(QStringLiteral("ip")).toString();
                // The default address follows the same count as --camera, so both kinds can be
                // mixed on one line. An "ip" key in the group replaces the whole configuration
                // before any other key is applied.
                SimCameraConfig config = cameraAt(base.toIPv4Address() + quint32(options.cameras.size()));
                if (!ip.isEmpty())
                    config = cameraAt(QHostAddress(ip).toIPv4Address());
                for (const QString &key : file.childKeys()) {
                    // The INI reader turns a value with commas into a list.
                    const QVariant value = file.value(key);
                    const QString text = value.type() == QVariant::StringList
                        ? value.toStringList().join(QLatin1Char(','))
                        : value.toString();
                    // The group name is put before the reason that set() left in *error.
                    if (!config.set(key, text, error)) {
                        *error = QStringLiteral("[%1] %2").arg(group, *error);
                        return std::nullopt;
                    }
                }
                // Must balance beginGroup(), otherwise the next group would be looked up inside
                // this one.
                file.endGroup();
                options.cameras.append(config);
            }
        } else {
            *error = QStringLiteral("unknown argument %1").arg(arg);
            return std::nullopt;
        }
    }
    for (int n = 0; n < count; ++n)
        options.cameras.append(cameraAt(base.toIPv4Address() + quint32(n)));
    if (options.cameras.isEmpty())
        options.cameras.append(cameraAt(base.toIPv4Address()));
    // Runs last, over listed, counted and default cameras alike, and in the order in which the
    // --set options were given.
    for (SimCameraConfig &config : options.cameras) {
        for (const QString &pairs : common) {
            if (!applyPairs(pairs, &config, error))
                return std::nullopt;
        }
    }
    return options;
}

QString SimCamOptions::usage()
{
    // The options and the default address are written out by hand and must be kept in step with
    // parse(); the help for the keys is appended from the classes that own them.
    return QStringLiteral(
               "Usage: simcam [options]\n"
               "Runs simulated cameras (HTTP CGI, talk and firmware upload) until SIGINT or SIGTERM.\n"
               "Each camera binds its own address, which must be an address of this host\n"
               "(127.0.0.2, 127.0.0.3, ... on loopback, or the addresses of a test namespace).\n"
               "\n"
               "  --count N          N cameras at --base-ip and the addresses after it\n"
               "  --base-ip ADDRESS  first address for --count (default 127.0.0.2)\n"
               "  --camera K=V,...   one camera; without ip= it takes the next address\n"
               "  --config FILE      INI file, one [group] per camera with the keys below\n"
               "  --set K=V,...      applies to every camera\n"
               "  --discovery        every camera answers discovery on UDP 60005 and takes the\n"
               "                     commands by MAC; refused outside the namespaces of tests/netns\n"
               "  --log-http         prints \"simcam: camera IP: http KEY\" for every HTTP request\n"
               "  -h, --help         this text\n"
               "Without cameras one camera runs at --base-ip. MAC, name, id and serial follow from\n"
               "the address unless given. A line \"simcam: ready\" is printed once all listen.\n"
               "\n"
               "Examples:\n"
               "  simcam --count 3 --set password=secret\n"
               "  simcam --camera ip=10.77.0.2,http=80,password=secret --camera "
               "ip=10.77.0.3,weak-password=1\n"
               "\n")
        + SimCameraConfig::keyHelp() + SimDiscoverySettings::help();
}
