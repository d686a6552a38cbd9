/*
 * Command-line program that starts the configured cameras one after another, prints their ports
 * and a ready line, and then waits for SIGINT or SIGTERM to stop them. Exit code 2 means bad
 * arguments, 1 a camera that did not start.
 */
#include "tools/simcam/discovery/simdiscoveryservice.h"
#include "tools/simcam/simcamera.h"
#include "tools/simcam/simcamoptions.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    // The cameras' threads must not take the stop signals; main waits for them below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the signal mask of their creator, so this has to come before anything that
    // starts one. sigwait also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QString error;
    const auto options = SimCamOptions::parse(app.arguments().mid(1), &error);
    if (!options) {
        std::fprintf(stderr, "simcam: %s\nSee simcam --help.\n", qPrintable(error));
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(SimCamOptions::usage()), stdout);
        return 0;
    }

    std::vector<std::unique_ptr<SimCamera>> cameras;
    for (const SimCameraConfig &config : options->cameras) {
        auto camera = std::make_unique<SimCamera>(config);
        if (options->logHttp)
            camera->log().setListener([ip = config.ip](const SimLogEntry &entry) {
                if (entry.type == SimLogEntry::Http) {
                    std::printf("simcam: camera %s: http %s\n", qPrintable(ip), qPrintable(entry.key));
                    std::fflush(stdout);
                }
            });
        // Attached before start, so that a discovery failure reaches error; attach on a running
        // camera passes no error pointer.
        if (options->discovery)
            camera->attach(std::make_shared<SimDiscoveryService>([](const QString &line) {
                std::printf("simcam: %s\n", qPrintable(line));
                std::fflush(stdout);
            }));
        if (!camera->start(&error)) {
            std::fprintf(stderr, "simcam: camera %s: %s\n", qPrintable(config.ip), qPrintable(error));
            // The cameras started so far are stopped by their destructors.
            return 1;
        }
        // Read after start, so a configured port 0 is printed as the port really bound.
        std::printf("simcam: camera %s mac %s http %u http2 %u talk %u upload %u\n", qPrintable(camera->ip()),
                    qPrintable(config.mac), camera->httpPort(), camera->altHttpPort(), camera->talkPort(),
                    camera->uploadPort());
        cameras.push_back(std::move(camera));
    }
    std::printf("simcam: ready\n");
    // Output to a pipe is buffered in blocks; without the flush a program waiting for the ready
    // line might not see it.
    std::fflush(stdout);

    int signal = 0;
    // The main thread sleeps here; no Qt event loop is run.
    sigwait(&stopSignals, &signal);
    for (auto &camera : cameras)
        camera->stop();
    return 0;
}
