/*
 * Answers the HTTP requests of one connection in turn. serve() reads a request, takes the fault
 * set for its key and lets answer() pick a handler by that key. The handler returns an Answer with
 * the body and the effects still to come, a reboot or a port move, which serve() applies around
 * send(). Sessions, users, files and parameters live behind camera_; only the track being recorded
 * is kept here. Request data arrives as small XML texts, and the helpers below turn missing and
 * malformed input alike into empty values.
 */
#include "tools/simcam/simhttpservice.h"

#include "tools/simcam/simcamera.h"
#include "tools/simcam/simconnection.h"
#include "tools/simcam/simhttprequest.h"

#include <tinyxml.h>

namespace {

const int kFirstRequestWaitMs = 10000; // a fresh connection must send its request within this
const int kNextRequestWaitMs = 5000; // idle time after an answer before the camera closes
const int kOversizedBody = 26 * 1024; // more than the tool's 24576-byte answer buffer

// A key holds the path and the first query item only, so a request matches just when its act, set
// or get item comes first; auth and data play no part.
const char kLogin[] = "/cgi/auth.cgi?act=auth";
const char kLogout[] = "/cgi/auth.cgi?act=auth_logout";
const char kKeepAlive[] = "/cgi/auth.cgi?set=keep_alive";
const char kDownload[] = "/cgi/event.cgi?act=download_file";
const char kAbilityPath[] = "/cgi/ability.cgi";
const char kRelay[] = "/cgi/event.cgi?act=relay_output_test";
const char kUserList[] = "/cgi/devicemanage.cgi?get=user";
const char kNetSet[] = "/cgi/network.cgi?set=net";
const char kHttpsFileList[] = "/cgi/event.cgi?act=https_file_list";
const char kVoiceList[] = "/cgi/event.cgi?act=alarm_voice_file_list";

struct Command
{
    const char *key;
    int number;
};

// Device commands by request key; 703 and 704 share the key of 705.
const Command kCommands[] = {
    { "/cgi/devicemanage.cgi?act=reboot", 701 },
    { "/cgi/devicemanage.cgi?act=reset", 702 },
    { "/cgi/ptz.cgi?act=ptz_ctrl", 705 },
    { "/cgi/storage.cgi?act=sd_format", 706 },
    { "/cgi/event.cgi?act=upload_file", 719 },
    { "/cgi/event.cgi?act=alarm_voice_file_test", 732 },
    { "/cgi/devicemanage.cgi?act=user_del", 733 },
    { "/cgi/devicemanage.cgi?act=user_add", 734 },
    { "/cgi/devicemanage.cgi?act=user_edit", 735 },
    { "/cgi/network.cgi?act=ftp_test", 736 },
    { "/cgi/network.cgi?act=smtp_test", 737 },
    { "/cgi/event.cgi?act=alarm_voice_file_add", 738 },
    { "/cgi/event.cgi?act=alarm_voice_file_del", 739 },
    { "/cgi/ptz.cgi?act=preset_del", 740 },
    { "/cgi/ptz.cgi?act=tour_del", 741 },
    { "/cgi/ptz.cgi?act=track_del", 742 },
    { "/cgi/event.cgi?act=https_file_add", 743 },
    { "/cgi/event.cgi?act=https_file_del", 744 },
    { kRelay, 745 },
};

// The first element of that name under the root of an XML text, or null.
const TiXmlElement *child(TiXmlDocument &doc, const QByteArray &xml, const char *name)
{
    // The element returned points into doc, so doc has to outlive every use of it; that is why
    // callers pass their own document. A text that does not parse gives null just like a missing
    // element.
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    return root ? root->FirstChildElement(name) : nullptr;
}

QByteArray childText(const QByteArray &xml, const char *name)
{
    TiXmlDocument doc;
    const TiXmlElement *e = child(doc, xml, name);
    return e && e->GetText() ? QByteArray(e->GetText()) : QByteArray();
}

QByteArray childAttribute(const QByteArray &xml, const char *name, const char *attribute)
{
    TiXmlDocument doc;
    const TiXmlElement *e = child(doc, xml, name);
    return e && e->Attribute(attribute) ? QByteArray(e->Attribute(attribute)) : QByteArray();
}

// The parameter kinds a reset names in its module list ("9", "52,59").
QList<int> resetKinds(const QByteArray &data)
{
    QList<int> kinds;
    // An absent module attribute splits into one empty part, which toInt() rejects, so the list
    // stays empty; "52,x,59" gives 52 and 59.
    for (const QByteArray &part : childAttribute(data, "reset", "module").split(',')) {
        bool ok = false;
        const int kind = part.trimmed().toInt(&ok);
        if (ok)
            kinds << kind;
    }
    return kinds;
}

// Lists the parts of a fault for the log, joined by '+': a delay of 200 ms with 3 segments 50 ms
// apart reads "delay:200+segments:3:50". No fault gives an empty string, and a single segment is
// not named since it splits nothing.
QString faultName(const SimFault &f)
{
    QStringList parts;
    if (f.silence)
        parts << QStringLiteral("silence");
    if (f.closeWithoutAnswer)
        parts << QStringLiteral("close");
    if (f.nonXmlBody)
        parts << QStringLiteral("nonxml");
    if (f.noHeaderEnd)
        parts << QStringLiteral("noheaderend");
    if (f.oversized)
        parts << QStringLiteral("oversized");
    if (f.percentEncodedBody)
        parts << QStringLiteral("percent");
    if (f.delayMs)
        parts << QStringLiteral("delay:%1").arg(f.delayMs);
    if (f.segments > 1)
        parts << QStringLiteral("segments:%1:%2").arg(f.segments).arg(f.segmentPauseMs);
    if (f.code)
        parts << QStringLiteral("code:%1").arg(*f.code);
    return parts.join(QLatin1Char('+'));
}

} // namespace

SimHttpService::SimHttpService(SimCamera &camera)
    : camera_(camera)
{
}

// Compares whole keys and returns the first match. The data matters for the relay test alone,
// where one key covers two commands: state "1" gives 746, and any other or missing state gives
// 745.
int SimHttpService::commandOf(const QString &key, const QByteArray &data)
{
    for (const Command &c : kCommands) {
        if (key == QLatin1String(c.key)) {
            // The relay test switches on with state 0 and off with state 1.
            if (c.number == 745 && childAttribute(data, "relay", "state") == "1")
                return 746;
            return c.number;
        }
    }
    return 0;
}

// Handles one request per round. Leaving the loop closes the connection gracefully; the plain
// returns are for a connection that closeNow() was called on or that send() has finished with.
void SimHttpService::serve(SimConnection &connection)
{
    for (bool first = true;; first = false) {
        SimHttpRequest request;
        const auto read = request.read(connection, first ? kFirstRequestWaitMs : kNextRequestWaitMs);
        if (read == SimHttpRequest::Closed)
            break;
        SimLogEntry entry = connection.logEntry(SimLogEntry::Http);
        if (read == SimHttpRequest::Invalid) {
            entry.fault = QStringLiteral("unreadable request");
            camera_.log().add(entry);
            break;
        }
        if (camera_.isRebooting()) {
            entry.fault = QStringLiteral("rebooting");
            camera_.log().add(entry);
            connection.closeNow();
            return;
        }
        entry.method = QString::fromLatin1(request.method);
        entry.target = QString::fromLatin1(request.target);
        entry.key = request.key;
        entry.data = request.item(QStringLiteral("data"));
        entry.auth = QString::fromLatin1(request.item(QStringLiteral("auth")));
        entry.bodySize = request.body.size();

        // A fault code replaces answer() altogether, so a faulted login creates no session and a
        // faulted write or command changes nothing; the log entry then keeps command 0.
        const SimFault fault = camera_.takeFault(request.key);
        Answer answer = fault.code ? codeAnswer(*fault.code) : this->answer(request);
        entry.command = answer.command;
        const bool closeAfter = camera_.config().closeAfterAnswer;
        // A reboot starts before its answer is out, so no request after it is served first.
        if (answer.reboots)
            camera_.reboot();
        const bool sent = send(connection, answer, fault, closeAfter, &entry);
        // The listener moves after the answer was sent, so the client still gets it on the old
        // port. It moves even when sending failed, because the write has already been accepted.
        if (answer.movesHttpTo)
            camera_.moveHttp(answer.movesHttpTo);
        if (!sent)
            return;
        if (closeAfter || answer.reboots)
            break;
    }
    connection.closeGracefully();
}

SimHttpService::Answer SimHttpService::codeAnswer(int code)
{
    Answer a;
    a.code = code;
    a.body = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<code>")
        + QByteArray::number(code) + "</code>\n</root>\n";
    return a;
}

// Tries the handlers in a fixed order, and the first match answers: login, logout and keep-alive,
// voice files, then the session check that the rest must pass, missing kinds, download, user list,
// commands, reads and last writes. A new handler's place decides whether it needs a session.
SimHttpService::Answer SimHttpService::answer(const SimHttpRequest &request)
{
    const QString &key = request.key;
    if (key == QLatin1String(kLogin))
        return login(request);
    if (key == QLatin1String(kLogout))
        return logout(request);
    if (key == QLatin1String(kKeepAlive))
        return keepAlive(request);
    if (request.path == QLatin1String("/cgi/auth.cgi"))
        return codeAnswer(532228);
    // Voice files are plain downloads, as a player fetches them.
    if (request.method == "GET" && SimVoiceFiles::isFilePath(request.path))
        return voiceFile(request.path);

    if (!camera_.sessions().contains(request.item(QStringLiteral("auth"))))
        return codeAnswer(532227);
    // Configured gaps come ahead of commands and writes too, so a listed command key answers
    // 532229 and is not carried out.
    if (camera_.config().missingKinds.contains(key))
        return codeAnswer(532229);
    if (key == QLatin1String(kDownload))
        return download(request);

    if (key == QLatin1String(kUserList)) {
        Answer a;
        a.body = camera_.users().listDocument();
        return a;
    }
    const QByteArray data = request.item(QStringLiteral("data"));
    // Zero means no command and falls through to the parameter reads and writes. Commands outside
    // the three groups below answer with code 0.
    if (const int command = commandOf(key, data)) {
        const bool user = command >= 733 && command <= 735;
        const bool httpsFile = command == 743 || command == 744;
        const bool voice = command == 738 || command == 739;
        Answer a = codeAnswer(user        ? camera_.applyUserCommand(command, data)
                              : httpsFile ? httpsFileCommand(command, data, request.body)
                              : voice     ? camera_.voiceFiles().apply(command, data, request.body)
                                          : 0);
        a.command = command;
        a.reboots = command == 701 || (command == 702 && childAttribute(data, "reset", "reboot") == "1");
        if (command == 706)
            camera_.startSdFormat();
        if (command == 702)
            camera_.params().restoreKinds(resetKinds(data));
        changePtzLists(command, data);
        return a;
    }

    SimParamStore &params = camera_.params();
    camera_.noteRead(key);
    Answer a;
    // The live list answers only when no script is configured for this key. With one, the request
    // goes on to the scripted answers and, if none is taken, to the parameter store. A missing
    // type reads as 0, the certificates.
    if (key == QLatin1String(kHttpsFileList) && !camera_.config().answerScripts.contains(key)) {
        a.body = camera_.httpsFiles().listDocument(childAttribute(data, "file", "type").toInt());
        return a;
    }
    if (camera_.takeScriptedAnswer(key, &a.body))
        return a;
    if (key == QLatin1String(kVoiceList)) {
        a.body = camera_.voiceFiles().listDocument();
        return a;
    }
    if (params.read(key, &a.body))
        return a;
    if (request.path == QLatin1String(kAbilityPath)) {
        const QStringList names
            = QString::fromLatin1(request.item(QStringLiteral("ability"))).split(QLatin1Char(','));
        return params.readAbilities(names, &a.body, abilityOverlays(request, data)) ? a : codeAnswer(532229);
    }
    // A refused write returns its code alone. Only code 0 is noted and followed up, so a failed
    // write moves neither the port nor a detector flag.
    if (params.hasSet(key)) {
        const int code = params.write(key, data);
        Answer written = codeAnswer(code);
        if (code == 0) {
            camera_.noteWrite(key);
            written.movesHttpTo = followedHttpPort(key, data);
            followDetectorSwitch(key, data);
        }
        return written;
    }
    // A read of something this camera does not have; anything else is a wrong path.
    const int question = key.indexOf(QLatin1Char('?'));
    // For "/cgi/x.cgi?get=y" the text after '?' starts with "get=" and the answer is 532229;
    // "/cgi/x.cgi?set=y" gives 532228. Without a '?', indexOf() returns -1 and the whole key is
    // tested.
    return codeAnswer(key.midRef(question + 1).startsWith(QLatin1String("get=")) ? 532229 : 532228);
}

// Tries at most three keys: with stream 0 and a venc element of enc_type 1, width 1920 and height
// 1080 they are "stream=0", "enc_type=1" and "1920x1080". Keys without a configured answer are
// skipped, so the result may be empty.
QList<QByteArray> SimHttpService::abilityOverlays(const SimHttpRequest &request, const QByteArray &data) const
{
    const QMap<QString, QByteArray> answers = camera_.config().abilityAnswers;
    QStringList keys { QStringLiteral("stream=")
                       + QString::fromLatin1(request.item(QStringLiteral("stream"))) };
    const QByteArray encodeType = childAttribute(data, "venc", "enc_type");
    if (!encodeType.isEmpty())
        keys << QStringLiteral("enc_type=") + QString::fromLatin1(encodeType);
    const QByteArray width = childAttribute(data, "venc", "width");
    if (!width.isEmpty())
        keys << QString::fromLatin1(width + 'x' + childAttribute(data, "venc", "height"));
    QList<QByteArray> overlays;
    for (const QString &key : keys) {
        if (answers.contains(key))
            overlays << answers.value(key);
    }
    return overlays;
}

void SimHttpService::changePtzLists(int command, const QByteArray &data)
{
    if (command == 705) {
        const int code = childAttribute(data, "ptz_ctrl", "cmd").toInt();
        const int id = childAttribute(data, "ptz_ctrl", "data1").toInt();
        if (code == 106)
            recordingTrack_ = id;
        // A 107 ends the recording whatever id it brings: after 106 with id 3, a 107 with id 4
        // adds nothing, and a later 107 with id 3 finds -1 and adds nothing either. Reading and
        // clearing in one atomic step keeps two stops at once from both adding the track.
        if (code == 107 && recordingTrack_.exchange(-1) == id)
            camera_.params().appendElement(QStringLiteral("/cgi/ptz.cgi?get=track"),
                                           QStringLiteral("<track id=\"%1\" timein_terval=\"0\" />").arg(id));
        return;
    }
    const struct
    {
        int command;
        const char *element;
        const char *getKey;
    } lists[] = { { 740, "preset", "/cgi/ptz.cgi?get=preset" },
                  { 741, "tour", "/cgi/ptz.cgi?get=tour" },
                  { 742, "track", "/cgi/ptz.cgi?get=track" } };
    for (const auto &list : lists) {
        if (list.command == command) {
            const QByteArray id = childAttribute(data, list.element, "id");
            camera_.params().removeElements(QLatin1String(list.getKey), list.element,
                                            QString::fromLatin1(id));
        }
    }
}

SimHttpService::Answer SimHttpService::voiceFile(const QString &path)
{
    Answer a;
    if (camera_.voiceFiles().file(path, &a.body)) {
        a.contentType = "audio/mpeg";
    } else {
        a.status = 404;
        a.body.clear();
    }
    return a;
}

// A weak password is still a login: the code is 532379 instead of 0, but a session is created and
// its authid sent. A value that is not accepted creates no session.
SimHttpService::Answer SimHttpService::login(const SimHttpRequest &request)
{
    const SimCameraConfig config = camera_.config();
    const QByteArray given = childText(request.item(QStringLiteral("data")), "encrypt").trimmed().toLower();
    if (!camera_.users().acceptsLogin(given))
        return codeAnswer(532227);
    const int code = config.weakPassword ? 532379 : 0;
    Answer a;
    a.code = code;
    a.body = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<code>")
        + QByteArray::number(code) + "</code>\n<authid>" + camera_.sessions().create()
        + "</authid>\n</root>\n";
    return a;
}

SimHttpService::Answer SimHttpService::logout(const SimHttpRequest &request)
{
    const QByteArray id = childText(request.item(QStringLiteral("data")), "authid").trimmed();
    return codeAnswer(camera_.sessions().remove(id) ? 0 : 532227);
}

// Takes the session id from authid in the data, as logout() does, not from the auth query item.
// While the session stands it repeats the 532379 of a weak password, so a client sees the same
// code as at login.
SimHttpService::Answer SimHttpService::keepAlive(const SimHttpRequest &request)
{
    const QByteArray id = childText(request.item(QStringLiteral("data")), "authid").trimmed();
    if (!camera_.sessions().contains(id))
        return codeAnswer(532227);
    return codeAnswer(camera_.config().weakPassword ? 532379 : 0);
}

SimHttpService::Answer SimHttpService::download(const SimHttpRequest &request)
{
    const QString name
        = QString::fromUtf8(childAttribute(request.item(QStringLiteral("data")), "file", "filename"));
    // One local copy serves both the check and the read, so the file cannot vanish between them.
    const SimCameraConfig config = camera_.config();
    if (!config.files.contains(name))
        return codeAnswer(532424);
    Answer a;
    a.body = config.files.value(name);
    a.contentType = "application/octet-stream";
    return a;
}

int SimHttpService::httpsFileCommand(int command, const QByteArray &data, const QByteArray &body)
{
    const QString name = QString::fromUtf8(childAttribute(data, "file", "name"));
    if (command == 743)
        return camera_.httpsFiles().add(name, body);
    return camera_.httpsFiles().remove(name);
}

// Runs after a write was accepted. Writing set=faceex with a face element of on="1" and ch="2"
// sets ai_face to "1" for channel 2; both face keys drive that same flag.
void SimHttpService::followDetectorSwitch(const QString &key, const QByteArray &data)
{
    const struct
    {
        const char *setKey;
        const char *element;
        const char *flag;
    } detectors[] = {
        { "/cgi/ai.cgi?set=perimeter", "perimeter", "ai_pv" },
        { "/cgi/ai.cgi?set=linecrossing", "linecrossing", "ai_vg" },
        { "/cgi/ai.cgi?set=perimeterintrusion", "perimeterintrusion", "ai_region" },
        { "/cgi/ai.cgi?set=face", "face", "ai_face" },
        { "/cgi/ai.cgi?set=faceex", "face", "ai_face" },
    };
    for (const auto &detector : detectors) {
        if (key != QLatin1String(detector.setKey))
            continue;
        // A write that leaves out the switch says nothing about it, so the flag stays as it was.
        const QByteArray on = childAttribute(data, detector.element, "on");
        if (on.isEmpty())
            return;
        const int channel = childAttribute(data, detector.element, "ch").toInt();
        camera_.params().setChannelText(QStringLiteral("/cgi/ai.cgi?get=workingstatus"), "workingstatus",
                                        channel, detector.flag,
                                        on.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
}

quint16 SimHttpService::followedHttpPort(const QString &key, const QByteArray &data) const
{
    if (key != QLatin1String(kNetSet) || !camera_.config().httpFollowsNet)
        return 0;
    TiXmlDocument doc;
    const TiXmlElement *net = child(doc, data, "net");
    const TiXmlElement *port = net ? net->FirstChildElement("port") : nullptr;
    const char *http = port ? port->Attribute("http") : nullptr;
    bool ok = false;
    const uint value = http ? QByteArray(http).toUInt(&ok) : 0;
    // Checked as a wider number before narrowing: 65616 would otherwise turn into port 80. Text
    // that is no number, 0 and the port already in use all mean no move.
    if (!ok || value == 0 || value > 65535 || value == camera_.httpPort())
        return 0;
    return quint16(value);
}

bool SimHttpService::send(SimConnection &connection, Answer answer, const SimFault &fault, bool closeAfter,
                          SimLogEntry *entry)
{
    entry->fault = faultName(fault);
    // The log shows -1 where the client gets no code to read: the body is replaced by plain text,
    // or nothing is sent at all.
    entry->answerCode = fault.nonXmlBody ? -1 : answer.code;
    if (fault.closeWithoutAnswer || fault.silence)
        entry->answerCode = -1;
    // Logged before anything is sent, so by the time a client has its answer the entry is already
    // in the log.
    camera_.log().add(*entry);

    if (fault.closeWithoutAnswer) {
        connection.closeNow();
        return false;
    }
    if (fault.delayMs > 0 && !connection.pause(fault.delayMs))
        return false;
    if (fault.silence) {
        connection.waitPeerClose();
        return false;
    }

    QByteArray body = answer.body;
    if (fault.nonXmlBody)
        body = "this answer is no XML\n";
    if (fault.oversized) {
        // Padding after the root keeps the text well-formed once it is complete.
        body += "<!-- " + QByteArray(kOversizedBody, 'x') + " -->\n";
    }
    // Encoding comes last so that it covers the padding too, and Content-Length below counts the
    // final bytes.
    if (fault.percentEncodedBody)
        body = body.toPercentEncoding();

    QByteArray message = answer.status == 404 ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
    message += "Content-Type: " + answer.contentType + "\r\n";
    // Without a header end there is no length and no empty line, and the body runs straight on
    // from the Content-Type line; the connection is closed afterwards because nothing else marks
    // the end.
    if (!fault.noHeaderEnd) {
        message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (closeAfter)
            message += "Connection: close\r\n";
        message += "\r\n";
    }
    message += body;

    const int segments = qMax(1, qMin(fault.segments, message.size()));
    int offset = 0;
    for (int i = 0; i < segments; ++i) {
        // Dividing what is left by the segments left spreads the remainder: 10 bytes in 3 segments
        // go out as 3, 3 and 4. The cap on segments above keeps each piece from being empty.
        const int size = (message.size() - offset) / (segments - i);
        if (i > 0 && !connection.pause(fault.segmentPauseMs))
            return false;
        if (!connection.sendAll(message.constData() + offset, size))
            return false;
        offset += size;
    }
    if (fault.noHeaderEnd) {
        connection.closeGracefully();
        return false;
    }
    return true;
}
