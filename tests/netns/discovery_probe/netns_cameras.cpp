// Runs the discovery side of the cameras of a fleet file until SIGTERM or SIGINT.
#include "tools/simcam/discovery/simdiscoveryresponder.h"
#include "tools/simcam/discovery/simdiscoveryservice.h"
#include "tools/simcam/discovery/simdiscoverysettings.h"
#include "tools/simcam/simcameraconfig.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

// Each fleet line becomes one responder, started as soon as its line is read. Exit code 2 means
// bad arguments, file or settings, 1 a camera that could not start.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FLEET-FILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before any camera starts, because threads inherit the mask of the thread that
    // creates them. Otherwise a signal could end the process by its default action instead of
    // waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Owns the responders until main returns; an early return destroys those already started.
    std::vector<std::unique_ptr<SimDiscoveryResponder>> cameras;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        SimCameraConfig config;
        // Discovery settings are set aside until the whole line is read, since they change an
        // identity derived from the finished config. They may therefore stand anywhere in the
        // line.
        QStringList discovery;
        QString error;
        for (const QString &item : line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            const QString key = item.section('=', 0, 0);
            if (SimDiscoverySettings::isKey(key))
                discovery << item;
            else if (!config.set(key, item.section('=', 1), &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 2;
            }
        }
        SimDiscoveryIdentity identity = SimDiscoveryService::identityFor(config);
        SimDiscoveryOptions options;
        for (const QString &item : discovery) {
            if (SimDiscoverySettings::apply(item.section('=', 0, 0), item.section('=', 1), &identity,
                                            &options)
                != SimDiscoverySettings::Result::Applied) {
                std::fprintf(stderr, "bad setting %s\n", qPrintable(item));
                return 2;
            }
        }
        auto camera = std::make_unique<SimDiscoveryResponder>(identity, options);
        // Taken after the settings are applied, and captured by value below because identity ends
        // with this pass of the loop.
        const QString mac = identity.mac;
        camera->setCommandHandler([mac](const SimDiscoveryLogEntry &e) {
            std::printf("command %u for %s: %s\n", e.command, qPrintable(mac), qPrintable(e.note));
            // Output to a file or pipe is block-buffered, so without the flush a reader would see
            // the line late.
            std::fflush(stdout);
        });
        if (!camera->start(&error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(mac), qPrintable(error));
            return 1;
        }
        if (!camera->warning().isEmpty())
            std::fprintf(stderr, "%s: %s\n", qPrintable(mac), qPrintable(camera->warning()));
        cameras.push_back(std::move(camera));
    }
    // Printed only once all cameras have started, so it can serve as the signal to begin.
    std::printf("ready: %zu camera(s)\n", cameras.size());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    return 0;
}
