/*
 * Runs one simulated camera: up to four TCP listeners whose connections go to the HTTP, talk and
 * upload services, a parameter store filled from fixtures, and attached services such as
 * discovery. Starting binds the ports first, fills the state, then starts the listeners and
 * finally the attached services; stopping takes the services down before the listeners. The
 * configuration, service list, HTTP mover and SD countdown are guarded by mutex_, which is not
 * recursive, so code holding it must not call config(), ip() or another method that locks it.
 */
#include "tools/simcam/simcamera.h"

#include "tools/simcam/simcameraservice.h"
#include "tools/simcam/simfixture.h"
#include "tools/simcam/simhttpservice.h"
#include "tools/simcam/simtalkservice.h"
#include "tools/simcam/simtcplistener.h"
#include "tools/simcam/simuploadservice.h"

#include <QDateTime>
#include <QSaveFile>

#include <tinyxml.h>

namespace {
// Get requests whose records the camera itself reads or edits; the same text serves as the
// record's key in params_.
const char kDeviceInfoGet[] = "/cgi/devicemanage.cgi?get=deviceinfo";
const char kSdGet[] = "/cgi/storage.cgi?get=sd";
const char kCapabilityGet[] = "/cgi/ability.cgi?ability=sys_cap_all";
const char kUserListGet[] = "/cgi/devicemanage.cgi?get=user";
const char kHttpsFileListGet[] = "/cgi/event.cgi?act=https_file_list";
const char kVoiceListGet[] = "/cgi/event.cgi?act=alarm_voice_file_list";
const char kTimeGet[] = "/cgi/network.cgi?get=time";

// The host's local wall-clock time labelled UTC, so that the clock offset needs no time zone.
QDateTime wallClockNow()
{
    // At 14:30 in a zone two hours ahead of UTC this gives 14:30 UTC, not 12:30, so a time written
    // as bare hour and minute fields can be subtracted from it directly.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

// 0 stands for a listener that is not open.
quint16 portOf(const std::unique_ptr<SimTcpListener> &listener)
{
    return listener ? listener->port() : 0;
}
} // namespace

SimCamera::SimCamera(const SimCameraConfig &config)
    : config_(config)
    , http_(new SimHttpService(*this))
    , talk_(new SimTalkService(*this))
    , upload_(new SimUploadService(*this))
{
}

SimCamera::~SimCamera()
{
    stop();
}

bool SimCamera::start(QString *error)
{
    // Starting a running camera counts as success and changes nothing.
    if (running_)
        return true;
    const SimCameraConfig config = this->config();
    // The ports are bound before the fixtures are filled in, because fixtureValues() hands out the
    // port numbers really bound. Nothing is served yet.
    if (!bindAll(config.ip, error))
        return false;

    QStringList problems;
    const QList<SimFixture> fixtures = SimFixture::loadAll(config.fixtureDirs, &problems);
    if (!problems.isEmpty()) {
        // The listeners are already bound at this point, so their ports have to be given back
        // before returning.
        closeAll();
        if (error)
            *error = problems.join(QLatin1Char('\n'));
        return false;
    }
    params_.reset(fixtures, fixtureValues(), config.fixtureBodies);
    QMap<QByteArray, int> perChannel;
    for (const char *name : { "video", "img", "isp", "ae", "awb", "osd", "mask", "roi", "audio", "digitptz",
                              "motion", "perimeter", "linecrossing", "perimeterintrusion", "face",
                              "workingstatus" })
        perChannel.insert(name, config.channelCount);
    perChannel.insert("di", config.alarmInCount);
    perChannel.insert("docfg", config.alarmOutCount);
    params_.spreadChannels(perChannel);
    // Applied after the fixtures are loaded, so that the configuration has the last word over what
    // they say.
    for (auto it = config.capabilities.begin(); it != config.capabilities.end(); ++it)
        params_.setElementText(QString::fromLatin1(kCapabilityGet), it.key(), it.value());
    for (auto it = config.abilityLists.begin(); it != config.abilityLists.end(); ++it)
        params_.setAbilityList(it.key(), it.value());
    // The accounts, HTTPS files and voice files take their first contents from the records in
    // params_, so they begin in agreement with what the fixtures show.
    QByteArray users;
    params_.read(QString::fromLatin1(kUserListGet), &users);
    users_.reset(users, config.user.toUtf8(), config.password.toUtf8(), config.fieldKey.toUtf8());
    writeAccountDigests();
    QByteArray httpsFiles;
    params_.read(QString::fromLatin1(kHttpsFileListGet), &httpsFiles);
    httpsFiles_.reset(httpsFiles);
    QByteArray voices;
    params_.read(QString::fromLatin1(kVoiceListGet), &voices);
    voiceFiles_.reset(voices);
    // Ids handed out in an earlier run do not carry over into this one.
    sessions_.clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // From here on moveHttp is accepted; stop() withdraws this again.
        httpMoves_ = true;
    }

    // Started only now, so that a request finds parameters, accounts and file lists complete.
    for (auto *listener : { &httpListener_, &altHttpListener_, &talkListener_, &uploadListener_ }) {
        if (*listener)
            (*listener)->start();
    }
    // Set before the services start, because stop() leaves the services alone while this is false
    // and a failure below relies on it.
    running_ = true;

    std::vector<std::shared_ptr<SimCameraService>> services;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The list is copied so that the services are started without the lock: discovery's start
        // calls config(), which would otherwise wait for the same mutex forever.
        services = services_;
    }
    for (auto &service : services) {
        if (!service->start(*this, error)) {
            // This calls stop on all attached services, also on those not reached yet: if the
            // second of three fails, the third is stopped without having been started. A service's
            // stop must allow for that.
            stop();
            return false;
        }
    }
    return true;
}

void SimCamera::stop()
{
    std::vector<std::shared_ptr<SimCameraService>> services;
    std::thread mover;
    {
        // Refusing further HTTP moves and taking over the mover thread happen under one lock, so
        // no new mover can slip in between.
        std::lock_guard<std::mutex> lock(mutex_);
        services = services_;
        httpMoves_ = false;
        mover = std::move(httpMover_);
    }
    if (mover.joinable())
        mover.join();
    if (running_) {
        // Last started, first stopped. This comes before closeAll because discovery could
        // otherwise still call moveTo and bind the listeners again.
        for (auto it = services.rbegin(); it != services.rend(); ++it)
            (*it)->stop();
    }
    closeAll();
    running_ = false;
}

// Binds a listener for each service whose port is not negative and puts it in its slot, without
// starting it; the caller does that. If one bind fails, all listeners are closed, so the result is
// either complete or empty.
bool SimCamera::bindAll(const QString &ip, QString *error)
{
    const SimCameraConfig config = this->config();
    struct Plan
    {
        // Points to the member that holds the listener, so that the loop can read the old port
        // from it and then replace it.
        std::unique_ptr<SimTcpListener> *listener;
        const char *service;
        int port;
        SimTcpListener::Handler handler;
    };
    auto serveHttp = [this](SimConnection &c) { http_->serve(c); };
    const Plan plans[] = {
        { &httpListener_, "http", config.httpPort, serveHttp },
        { &altHttpListener_, "http", config.altHttpPort, serveHttp },
        { &talkListener_, "talk", config.talkPort, [this](SimConnection &c) { talk_->serve(c); } },
        { &uploadListener_, "upload", config.uploadPort, [this](SimConnection &c) { upload_->serve(c); } },
    };
    for (const Plan &plan : plans) {
        if (plan.port < 0)
            continue;
        auto listener = std::make_unique<SimTcpListener>(QString::fromLatin1(plan.service), plan.handler,
                                                         &log_, &connectionIds_);
        // A port of a running camera stays the same when it moves.
        const quint16 port = *plan.listener ? (*plan.listener)->port() : quint16(plan.port);
        // With a configured port 0 the system picks a free one, say 40001. On a move the slot
        // still holds the old listener, so 40001 is asked for again and clients keep their port.
        if (!listener->bind(ip, port, error)) {
            closeAll();
            return false;
        }
        *plan.listener = std::move(listener);
    }
    return true;
}

void SimCamera::closeAll()
{
    // All listeners are told to stop before the first is closed, so they can wind down side by
    // side instead of one after another.
    for (auto *listener : { &httpListener_, &altHttpListener_, &talkListener_, &uploadListener_ }) {
        if (*listener)
            (*listener)->requestStop();
    }
    for (auto *listener : { &httpListener_, &altHttpListener_, &talkListener_, &uploadListener_ }) {
        if (*listener)
            (*listener)->close();
        // Declared before the lock, therefore destroyed after it: the listener's destructor runs
        // without mutex_ held.
        std::unique_ptr<SimTcpListener> closed;
        std::lock_guard<std::mutex> lock(mutex_);
        closed = std::move(*listener);
    }
}

// Moves the listeners to another address while the attached services keep running. The closed
// listeners stay in their slots until bindAll has read their ports. The return value tells whether
// the new address is in use.
bool SimCamera::moveTo(const QString &ip, QString *error)
{
    const QString old = this->ip();
    std::vector<std::unique_ptr<SimTcpListener> *> listeners { &httpListener_, &altHttpListener_,
                                                               &talkListener_, &uploadListener_ };
    for (auto *listener : listeners) {
        if (*listener)
            (*listener)->requestStop();
    }
    for (auto *listener : listeners) {
        if (*listener)
            (*listener)->close();
    }
    // bindAll reuses the ports of the closed listeners.
    const bool moved = bindAll(ip, error);
    // If the new address fails, the old one is bound again. That attempt gets no error pointer, so
    // the caller still sees why the move failed. If it fails too, no listener is left open.
    if (!moved && !bindAll(old, nullptr))
        return false;
    // Needed after a successful move and after a return to the old address alike, as bindAll does
    // not start what it binds.
    for (auto *listener : listeners) {
        if (*listener)
            (*listener)->start();
    }
    // Written only after success, so ip() keeps naming the old address when the move failed.
    if (moved)
        updateConfig([&](SimCameraConfig &c) { c.ip = ip; });
    return moved;
}

// Returns a copy, so the caller can use it without the lock, but does not see later changes in it.
SimCameraConfig SimCamera::config() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

// The change runs with mutex_ held, which makes several field writes appear as one. It must not
// call back into a method that takes the lock, such as config() or ip().
void SimCamera::updateConfig(const std::function<void(SimCameraConfig &)> &change)
{
    std::lock_guard<std::mutex> lock(mutex_);
    change(config_);
}

QString SimCamera::ip() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.ip;
}

quint16 SimCamera::httpPort() const
{
    // Locked because a mover thread may exchange this listener while the camera runs.
    std::lock_guard<std::mutex> lock(mutex_);
    return portOf(httpListener_);
}

quint16 SimCamera::altHttpPort() const
{
    return portOf(altHttpListener_);
}

quint16 SimCamera::talkPort() const
{
    return portOf(talkListener_);
}

quint16 SimCamera::uploadPort() const
{
    return portOf(uploadListener_);
}

// A fault set here stays in force until it is replaced or cleared, unlike queued faults, which are
// used once.
void SimCamera::setFault(const QString &key, const SimFault &fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.faults.insert(key, fault);
}

void SimCamera::queueFaults(const QString &key, const QList<SimFault> &faults)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.faultQueues[key] += faults;
}

void SimCamera::clearFaults()
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_.faults.clear();
    config_.faultQueues.clear();
}

// Picks the fault for one request: first the next queued one, which is used up, then the lasting
// one for the key, then the one under "*". With two faults queued and a lasting one set, the first
// two requests take the queue and the third gets the lasting fault. If nothing matches, the result
// is a default SimFault.
SimFault SimCamera::takeFault(const QString &key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto queue = config_.faultQueues.find(key);
    if (queue != config_.faultQueues.end() && !queue->isEmpty())
        return queue->takeFirst();
    if (config_.faults.contains(key))
        return config_.faults.value(key);
    return config_.faults.value(QStringLiteral("*"));
}

// Changes the HTTP port without stopping the camera. The work is done on a thread of its own, so
// the caller returns at once and learns of a failed bind only through the warning.
void SimCamera::moveHttp(quint16 port)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Before start has got that far, or once stop has begun, the request is dropped.
    if (!httpMoves_)
        return;
    // Each mover owns the one before it and joins it first. Moves therefore take effect in the
    // order they were asked for, and stop() has to join only the latest.
    std::thread previous = std::move(httpMover_);
    httpMover_ = std::thread([this, port, previous = std::move(previous)]() mutable {
        if (previous.joinable())
            previous.join();
        auto fresh = std::make_unique<SimTcpListener>(
            QStringLiteral("http"), [this](SimConnection &c) { http_->serve(c); }, &log_, &connectionIds_);
        QString error;
        // The new port is bound before the old listener is touched, so a port that is taken leaves
        // HTTP where it was.
        if (!fresh->bind(ip(), port, &error)) {
            qWarning("simcam: HTTP stays: %s", qPrintable(error));
            return;
        }
        fresh->start();
        std::unique_ptr<SimTcpListener> old;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Asked again because stop() may have begun since the thread was created; the fresh
            // listener is then closed instead of installed.
            if (httpMoves_) {
                old = std::move(httpListener_);
                httpListener_ = std::move(fresh);
            } else {
                old = std::move(fresh); // the camera stops meanwhile
            }
        }
        // Holds either the replaced listener or the unwanted fresh one. It is closed after the
        // lock is released, since a request still being served may need mutex_.
        if (old) {
            old->requestStop();
            old->close();
        }
    });
}

// Hands out the scripted answers for a key in order and keeps repeating the last: a script of A
// and B answers A, B, B and so on. Without a script, or with an empty one, it returns false and
// leaves body alone.
bool SimCamera::takeScriptedAnswer(const QString &key, QByteArray *body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto script = config_.answerScripts.find(key);
    if (script == config_.answerScripts.end() || script->isEmpty())
        return false;
    *body = script->size() > 1 ? script->takeFirst() : script->first();
    return true;
}

int SimCamera::applyUserCommand(int command, const QByteArray &xml)
{
    const int code = users_.apply(command, xml);
    writeAccountDigests();
    return code;
}

void SimCamera::writeAccountDigests()
{
    const QString path = config().accountDigestFile;
    // No configured path means that no digest file is kept.
    if (path.isEmpty())
        return;
    // Read under the lock, so that the last writer writes the accounts as they stand.
    std::lock_guard<std::mutex> lock(accountFileMutex_);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader finds the
    // old contents or the new, not half of them.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &digest : users_.loginDigests())
        file.write(digest + '\n');
    if (!file.commit())
        qWarning("simcam: cannot write %s", qPrintable(path));
}

void SimCamera::attach(std::shared_ptr<SimCameraService> service)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        services_.push_back(service);
    }
    // Outside the lock, because a service may call config() while starting. The error pointer is
    // null here, so a service must accept that, and a failure is not reported.
    if (running_)
        service->start(*this, nullptr);
}

// Follows up a parameter write with its side effects: a written time sets the clock, and written
// device information may rename the camera.
void SimCamera::noteWrite(const QString &setKey)
{
    const QString getKey = params_.getKeyOfSet(setKey);
    if (getKey == QLatin1String(kTimeGet))
        setClockFromRecord();
    // A new device name is what discovery announces from then on.
    if (getKey != QLatin1String(kDeviceInfoGet))
        return;
    // The name is read back from the stored record and not from the request. If the record has no
    // name attribute, the configured name stays.
    QByteArray body;
    params_.read(QString::fromLatin1(kDeviceInfoGet), &body);
    TiXmlDocument doc;
    doc.Parse(body.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.RootElement();
    const TiXmlElement *info = root ? root->FirstChildElement("deviceinfo") : nullptr;
    const char *name = info ? info->Attribute("name") : nullptr;
    if (name)
        updateConfig([&](SimCameraConfig &c) { c.name = QString::fromUtf8(name); });
}

// Simulates a restart by noting until when the camera counts as down; listeners and services are
// not touched. With a downtime of 5000 ms, isRebooting() is true for the next five seconds. With 0
// or less nothing happens and the sessions remain.
void SimCamera::reboot()
{
    const int downtime = config().rebootDowntimeMs;
    if (downtime <= 0)
        return;
    sessions_.clear();
    downUntilMs_ = SimRequestLog::nowMs() + downtime;
}

bool SimCamera::isRebooting() const
{
    return SimRequestLog::nowMs() < downUntilMs_;
}

// Begins a simulated format of the SD card: the record shows it as under way, and noteRead counts
// down the reads until it is done.
void SimCamera::startSdFormat()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sdFormatLeft_ = config_.sdFormatReads;
    }
    params_.editElement(QLatin1String(kSdGet), "sd",
                        [](TiXmlElement *sd) { sd->SetAttribute("formate", "1"); });
}

void SimCamera::setClockFromRecord()
{
    if (!config().clockRuns)
        return;
    // editElement is used here just to reach the element; the record is not changed.
    QDateTime written;
    params_.editElement(QLatin1String(kTimeGet), "time", [&](TiXmlElement *time) {
        // Attributes that are missing leave their 0, and a month or day of 0 makes the date
        // invalid, so an incomplete record does not change the clock.
        int v[6] = {};
        const char *names[] = { "year", "month", "day", "hour", "minute", "second" };
        for (int i = 0; i < 6; ++i)
            time->QueryIntAttribute(names[i], &v[i]);
        written = QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]), Qt::UTC);
    });
    // If the host shows 10:00 and 12:00 was written, the offset is 7200000 ms, and at 10:05
    // showClock() writes 12:05.
    if (written.isValid())
        clockOffsetMs_ = wallClockNow().msecsTo(written);
}

void SimCamera::showClock()
{
    if (!config().clockRuns)
        return;
    const QDateTime now = wallClockNow().addMSecs(clockOffsetMs_);
    params_.editElement(QLatin1String(kTimeGet), "time", [&](TiXmlElement *time) {
        time->SetAttribute("year", now.date().year());
        time->SetAttribute("month", now.date().month());
        time->SetAttribute("day", now.date().day());
        // Qt counts the days of the week from 1 for Monday to 7 for Sunday.
        time->SetAttribute("week", now.date().dayOfWeek());
        time->SetAttribute("hour", now.time().hour());
        time->SetAttribute("minute", now.time().minute());
        time->SetAttribute("second", now.time().second());
    });
}

// Brings a record up to date when it is read: the time record gets the running clock, and the SD
// record moves a pending format towards its end.
void SimCamera::noteRead(const QString &getKey)
{
    if (getKey == QLatin1String(kTimeGet))
        showClock();
    if (getKey != QLatin1String(kSdGet))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Negative means that no format is pending.
        if (sdFormatLeft_ < 0)
            return;
        // With sdFormatReads at 2, the first two calls count down to 0 and leave the format
        // running. The third finds 0, moves on to -1 and finishes the format below; later calls
        // return above.
        if (sdFormatLeft_-- > 0)
            return;
    }
    params_.editElement(getKey, "sd", [](TiXmlElement *sd) {
        const char *total = sd->Attribute("total");
        // A freshly formatted card is empty, so its free space equals its total.
        sd->SetAttribute("free", total ? total : "0");
        sd->SetAttribute("formate", "0");
    });
}

// Supplies the values for the names used in fixtures. The four listener ports are the bound ones,
// 0 where none is open, so this must run after bindAll. LISTEN_PORT comes from the configuration,
// as bindAll opens no listener for it.
QMap<QString, QString> SimCamera::fixtureValues() const
{
    const SimCameraConfig c = config();
    const auto port = [](quint16 p) { return QString::number(p); };
    return {
        { QStringLiteral("IP"), c.ip },
        { QStringLiteral("MASK"), c.mask },
        { QStringLiteral("GATEWAY"), c.gateway },
        { QStringLiteral("DNS1"), c.dns1 },
        { QStringLiteral("DNS2"), c.dns2 },
        { QStringLiteral("DHCP"), c.dhcp ? QStringLiteral("1") : QStringLiteral("0") },
        { QStringLiteral("MAC"), c.mac },
        { QStringLiteral("MAC_HYPHENS"), QString(c.mac).replace(QLatin1Char(':'), QLatin1Char('-')) },
        { QStringLiteral("NAME"), c.name },
        { QStringLiteral("DEVICE_ID"), c.deviceId },
        { QStringLiteral("SN"), c.serial },
        { QStringLiteral("FIRMWARE"), c.firmware },
        { QStringLiteral("MODEL"), c.model },
        { QStringLiteral("MACHINE_INFO"), c.machineInfo },
        { QStringLiteral("PTZ_TYPE"), c.ptzTypeName },
        { QStringLiteral("USER"), c.user },
        { QStringLiteral("CHANNELS"), QString::number(c.channelCount) },
        { QStringLiteral("ALARM_IN"), QString::number(c.alarmInCount) },
        { QStringLiteral("ALARM_OUT"), QString::number(c.alarmOutCount) },
        { QStringLiteral("HTTP_PORT"), port(httpPort()) },
        { QStringLiteral("HTTP2_PORT"), port(altHttpPort()) },
        { QStringLiteral("TALK_PORT"), port(talkPort()) },
        { QStringLiteral("UPLOAD_PORT"), port(uploadPort()) },
        { QStringLiteral("LISTEN_PORT"), QString::number(c.listenPort) },
    };
}
