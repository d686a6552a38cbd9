/*
 * Plays the camera's end of a framed firmware upload over one connection. serve runs login first,
 * then loops over incoming frames until the peer is gone, a frame cannot be read or a send fails.
 * An upgrade frame passes through receivePackage, install and reportUpgrade in that order; other
 * frames are read whole, logged and, for prepare, answered as configured. Replies follow the
 * configuration copied when the connection starts, while installed files and log entries go back
 * to the shared camera.
 */
#include "tools/simcam/simuploadservice.h"

#include "tools/simcam/simcamera.h"
#include "tools/simcam/simconnection.h"
#include "tools/simcam/simframeheader.h"
#include "tools/simcam/simpackageinstaller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryFile>

namespace {
const quint16 kLogin = 101;
const quint16 kProgress = 402;
const quint16 kDone = 403;
const quint16 kUpgrade = 704;
const quint16 kPrepare = 712;
// Bounds the login record and the ordinary frames held in memory. An upgrade package is exempt,
// since it is streamed to a file.
const quint32 kMaxSmallPayload = 64 * 1024;
const int kFirstFrameWaitMs = 10000;
const int kPackageIdleMs = 10000;
const int kSplitAt = 10; // where the split progress record is cut

// A text field of the login record: at most width bytes, up to the first zero byte.
QString field(const QByteArray &record, int offset, int width)
{
    // mid cuts at the end of the record, so a short login gives shorter or empty text instead of a
    // read past its bytes. Offset 32 with width 16 takes bytes 32 to 47.
    const QByteArray bytes = record.mid(offset, width);
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}
} // namespace

SimUploadService::SimUploadService(SimCamera &camera)
    : camera_(camera)
{
}

void SimUploadService::serve(SimConnection &connection)
{
    // A copy for the whole connection: a configuration change made meanwhile, even by install
    // below, does not alter the replies of this run.
    const SimCameraConfig config = camera_.config();
    if (!login(connection, config))
        return;
    for (;;) {
        // The header alone first: the package of an upgrade frame is taken in as it streams.
        SimFrameHeader header;
        QByteArray payload;
        // With a payload limit of 0, a frame that carries data still has its payload waiting on
        // the connection. That is why only NoHeader ends the loop here, where login insists on
        // Whole.
        auto read = SimFrameHeader::read(connection, &header, &payload, 0, -1);
        if (read == SimFrameHeader::NoHeader)
            return;
        SimLogEntry entry = header.logEntry(connection);
        if (header.command == kUpgrade) {
            // Lives for this iteration only; the temporary file is removed when the object goes
            // out of scope, so install must have finished with it by then.
            QTemporaryFile package(QDir::tempPath() + QStringLiteral("/simcam-package-XXXXXX"));
            const bool complete = receivePackage(connection, header, &entry, &package);
            // Runs before the entry is logged so that a refusal reaches the entry's fault. The
            // notes install writes therefore stand in the log ahead of the upgrade entry.
            const bool installed = complete && install(package, &entry);
            camera_.log().add(entry);
            // An incomplete package ends the connection without any progress record, because the
            // rest of the stream can no longer be split into frames. A complete but refused one is
            // reported as Fail, and the connection then goes on to the next frame.
            if (!complete
                || !reportUpgrade(connection, config, installed ? config.upgradeEnd : SimUpgradeEnd::Fail))
                return;
            continue;
        }
        // Checked before the cast to int and the resize, so the sender's length cannot cause a
        // large allocation: 65536 passes, 65537 is logged as a bad frame and ends the connection.
        if (header.length > kMaxSmallPayload) {
            entry.fault = QStringLiteral("bad frame");
            camera_.log().add(entry);
            return;
        }
        payload.resize(int(header.length));
        if (!connection.readExact(payload.data(), payload.size(), 5000)) {
            entry.fault = QStringLiteral("bad frame");
            camera_.log().add(entry);
            return;
        }
        entry.received = payload.size();
        camera_.log().add(entry);
        // Other commands, such as a heartbeat or the peer's answers to progress records, are
        // logged and get no reply. A prepare setting that matches neither branch also leaves the
        // frame unanswered.
        if (header.command == kPrepare) {
            if (config.prepareReply == SimPrepareReply::Prepare) {
                SimFrameHeader reply;
                reply.magic = 0;
                reply.command = kPrepare;
                if (!connection.sendAll(reply.encode()))
                    return;
            } else if (config.prepareReply == SimPrepareReply::Other) {
                if (!connection.sendAll(SimFrameHeader::record(kProgress, 0, 0)))
                    return;
            }
        }
    }
}

// Returns true only when a success reply was sent; on false, serve returns at once. Once a header
// has arrived, the attempt is logged before any reply, so it is on record even if the send fails.
bool SimUploadService::login(SimConnection &connection, const SimCameraConfig &config)
{
    SimFrameHeader header;
    QByteArray record;
    const auto read = SimFrameHeader::read(connection, &header, &record, kMaxSmallPayload, kFirstFrameWaitMs);
    if (read == SimFrameHeader::NoHeader)
        return false;
    SimLogEntry entry = header.logEntry(connection);
    entry.received = record.size();
    entry.data = record;
    if (read != SimFrameHeader::Whole || header.command != kLogin) {
        entry.fault = QStringLiteral("not a login");
        camera_.log().add(entry);
        return false;
    }
    // A configured refusal takes precedence and skips the account check, so such an entry carries
    // no "wrong account" fault. With user and password both empty in the configuration, the
    // account fields are not compared at all.
    int result = config.uploadLoginReply == SimFramedReply::Refuse ? config.uploadRefuseCode : 0;
    const bool checkAccount = !config.uploadUser.isEmpty() || !config.uploadPassword.isEmpty();
    if (result == 0 && checkAccount
        && (field(record, 0, 32) != config.uploadUser || field(record, 32, 16) != config.uploadPassword)) {
        result = config.uploadRefuseCode;
        entry.fault = QStringLiteral("wrong account");
    }
    // Replaces a "wrong account" fault set just above, as a silent camera gives the peer no
    // verdict.
    if (config.uploadLoginReply == SimFramedReply::Silent)
        entry.fault = QStringLiteral("silent");
    camera_.log().add(entry);
    if (config.uploadLoginReply == SimFramedReply::Silent) {
        connection.waitPeerClose();
        return false;
    }

    SimFrameHeader reply;
    const int bodySize = kLoginReplySize - SimFrameHeader::kSize;
    // A configured length of 0 or more goes into the header as it is, while the body keeps its
    // real size. The header can thus announce a length that differs from the bytes sent.
    reply.length = config.uploadLoginLengthField < 0 ? bodySize : config.uploadLoginLengthField;
    reply.command = kLogin;
    reply.result = result;
    QByteArray bytes = reply.encode();
    bytes.append(bodySize, '\0');
    if (!connection.sendAll(bytes))
        return false;
    if (result != 0) {
        // Leaves the peer time to take in the refusal and close first.
        connection.waitPeerClose(5000);
        return false;
    }
    return true;
}

// Streams the payload to the temporary file and hashes it on the way, so memory use does not grow
// with the package. The final flush matters because install opens the file by name and would miss
// bytes still buffered in this object. Returns false only when fewer bytes came than the header
// announced.
bool SimUploadService::receivePackage(SimConnection &connection, const SimFrameHeader &header,
                                      SimLogEntry *entry, QTemporaryFile *package)
{
    const bool keep = package->open();
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray head;
    qint64 received = 0;
    char chunk[64 * 1024];
    while (received < header.length) {
        // Capped by what is left, so the read cannot run into the next frame. For 100000 bytes, a
        // first full read of 65536 leaves 34464 to ask for.
        const int want = int(qMin<qint64>(sizeof chunk, header.length - received));
        const int n = connection.readSome(chunk, want, kPackageIdleMs);
        if (n <= 0)
            break;
        md5.addData(chunk, n);
        // A failed write is noted but reading goes on, which keeps the connection aligned on
        // frames and the digest complete.
        if (keep && package->write(chunk, n) != n)
            entry->fault = QStringLiteral("package not kept");
        // Collects the first 48 bytes for the log even when they arrive in pieces: after a read of
        // 30 bytes, the next one adds at most 18.
        if (head.size() < 48)
            head.append(chunk, qMin(n, 48 - head.size()));
        received += n;
    }
    // Filled in before the length check, so an incomplete package is logged with the count and
    // digest of what did arrive.
    entry->received = received;
    entry->data = head;
    entry->digest = md5.result().toHex();
    if (received < header.length) {
        entry->fault = QStringLiteral("package incomplete");
        return false;
    }
    package->flush();
    return true;
}

bool SimUploadService::install(const QTemporaryFile &package, SimLogEntry *entry)
{
    const SimPackageInstaller::Result result = SimPackageInstaller::read(package.fileName());
    // A package that is not a customisation one counts as installed although nothing changes, so
    // the upgrade can still end as configured.
    if (result.outcome == SimPackageInstaller::NotCustom)
        return true;
    if (result.outcome == SimPackageInstaller::Refused) {
        entry->fault = QStringLiteral("package refused: ") + result.reason;
        return false;
    }
    camera_.updateConfig([&](SimCameraConfig &c) {
        for (auto it = result.files.cbegin(); it != result.files.cend(); ++it)
            c.files.insert(it.key(), it.value());
    });
    // Entries are recorded, the pre-process script among them; nothing is run.
    for (const SimPackageInstaller::Entry &installed : result.entries) {
        // Each note takes the connection and service of the upgrade entry, which ties it to the
        // upload that caused it.
        SimLogEntry note;
        note.type = SimLogEntry::Install;
        note.connection = entry->connection;
        note.service = entry->service;
        note.key = QString::fromLatin1(installed.devicePath);
        note.command = installed.kind;
        camera_.log().add(note);
    }
    return true;
}

// Builds the whole list of records first, so that the merging and splitting below work by position
// and also cover the failure record. False means that a pause or a send did not complete.
bool SimUploadService::reportUpgrade(SimConnection &connection, const SimCameraConfig &config,
                                     SimUpgradeEnd end)
{
    QList<QByteArray> records;
    for (const int value : config.upgradeProgress)
        records.append(SimFrameHeader::record(kProgress, 0, value));
    if (end == SimUpgradeEnd::Fail)
        records.append(SimFrameHeader::record(kProgress, config.upgradeFailCode, 0));

    int i = 0;
    // Puts two records into one send, which makes the receiver find the record boundary itself.
    // With three records, the loop then starts at index 2; with exactly two it does not run, so
    // nothing is split.
    if (config.progressTwoInOneSend && records.size() >= 2) {
        if (!connection.sendAll(records[0] + records[1]))
            return false;
        i = 2;
    }
    for (; i < records.size(); ++i) {
        if (!connection.pause(config.progressPauseMs))
            return false;
        const QByteArray &r = records[i];
        // Sends the last record as its first 10 bytes, a pause and then the rest, so the receiver
        // has to join the parts.
        if (config.progressSplitLast && i == records.size() - 1) {
            if (!connection.sendAll(r.left(kSplitAt)) || !connection.pause(config.progressPauseMs)
                || !connection.sendAll(r.mid(kSplitAt)))
                return false;
        } else if (!connection.sendAll(r)) {
            return false;
        }
    }
    // Any end other than Done stops after the progress records. This is still a success for serve,
    // which goes on reading frames.
    if (end != SimUpgradeEnd::Done)
        return true;
    if (!connection.pause(config.progressPauseMs))
        return false;
    return connection.sendAll(SimFrameHeader::record(kDone, 0, 0));
}
