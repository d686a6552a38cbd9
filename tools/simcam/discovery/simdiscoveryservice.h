#pragma once

#include "tools/simcam/discovery/simdiscoveryidentity.h"
#include "tools/simcam/discovery/simdiscoveryresponder.h"
#include "tools/simcam/simcameraservice.h"

#include <functional>
#include <memory>

struct SimCameraConfig;

// Discovery for a simulated camera: announces what the camera's configuration says, with the
// camera's bound ports; a set-network command moves the camera's listeners to the new address.
class SimDiscoveryService : public SimCameraService
{
public:
    using Report = std::function<void(const QString &line)>;

    // report receives one line per command carried out and per move, done or failed.
    explicit SimDiscoveryService(Report report = Report());
    ~SimDiscoveryService() override;

    bool start(SimCamera &camera, QString *error) override;
    void stop() override;
    // The running responder (for its log); null while stopped.
    SimDiscoveryResponder *responder() const { return m_responder.get(); }

    // What a camera with this configuration announces (ports as configured).
    static SimDiscoveryIdentity identityFor(const SimCameraConfig &config);

private:
    Report m_report;
    std::unique_ptr<SimDiscoveryResponder> m_responder;
};
