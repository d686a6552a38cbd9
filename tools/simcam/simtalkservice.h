#pragma once

class SimCamera;
class SimConnection;

// Talk on the framed TCP port: a start frame (command 103) answered with one header, then
// audio frames (command 202) that the camera records.
class SimTalkService
{
public:
    explicit SimTalkService(SimCamera &camera);
    void serve(SimConnection &connection);

private:
    SimCamera &camera_;
};
