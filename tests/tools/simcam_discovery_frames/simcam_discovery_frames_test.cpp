// The discovery side of the simulated camera, fed datagrams that the test builds byte by byte.
// No sockets: handleDatagram returns what the camera would send.
#include "tools/simcam/discovery/simdiscoveryresponder.h"
#include "tools/simcam/discovery/simdiscoverysettings.h"

#include "tests/netns/discoverywire.h"

#include <gtest/gtest.h>

#include <QRegExp>

#include <functional>

using namespace DiscoveryWire;

namespace {

// The last three bytes, 77:00:03, are the ones in cameraTail. A command has to name the camera
// both ways, in its header and in its XML.
const QString cameraMac = "00:1A:2B:77:00:03";
// The length is spelt out because the second byte is zero: read as a C string, the literal would
// end after 0x77.
const QByteArray cameraTail("\x77\x00\x03", 3);

// A fresh identity per responder, so no case sees what an earlier one changed. With nicCount
// untouched the camera answers a search once; nic1Ip matters when nicCount is 2.
SimDiscoveryIdentity camera()
{
    SimDiscoveryIdentity id;
    id.mac = cameraMac;
    id.ip = "10.77.0.3";
    id.nic1Ip = "10.77.0.9";
    id.runningTime = 3600;
    return id;
}

} // namespace

TEST(SimcamDiscoveryFrames, SearchRequestIsAnsweredByRouteModeAndNic)
{
    struct Case
    {
        const char *name;
        int mode;
        SimReplyRoute route;
        int keyLengthField; // option; -1 the key's own length
        int nics;
        QString destination;
        quint16 port;
        // Key length that the reply's header must state: 0 in mode 2, 4 in mode 3 with the option
        // at -1, and otherwise the forced number, even where it does not fit the key.
        int expectedKeyField;
    };
    const Case cases[] = {
        { "clear unicast", 2, SimReplyRoute::Unicast, -1, 1, "10.77.0.1", 60002, 0 },
        { "enciphered unicast", 3, SimReplyRoute::Unicast, -1, 1, "10.77.0.1", 60002, 4 },
        { "enciphered, key length 0", 3, SimReplyRoute::Unicast, 0, 1, "10.77.0.1", 60002, 0 },
        { "enciphered, key length 17", 3, SimReplyRoute::Unicast, 17, 1, "10.77.0.1", 60002, 17 },
        { "broadcast reply", 2, SimReplyRoute::Broadcast, -1, 1, "255.255.255.255", 60002, 0 },
        { "multicast reply", 3, SimReplyRoute::Multicast, -1, 1, "239.255.255.239", 60002, 4 },
        { "two NICs", 2, SimReplyRoute::Unicast, -1, 2, "10.77.0.1", 60002, 0 },
    };
    // Compared with r.order as a whole list, so an attribute that is missing, added or moved fails
    // the row.
    const QStringList partOrder = {
        "DeviceId",    "DeviceName",     "SN",          "SoftwareVer",  "MachineType",  "HttpPort",
        "DeviceType",  "Port",           "UpdatePort",  "DeviceIp",     "Gateway",      "Submask",
        "DNS1",        "DNS2",           "DHCP1",       "DHCP2",        "MacAddress",   "OriginMacAddress",
        "FactoryFlag", "AllSubNetOnvif", "MachineInfo", "RunningTime",  "AFVer",        "ExternalType",
        "PtzTypeName", "FaceType",       "ChannelNum",  "InnerVideoIn", "IsStitchMode", "Nic"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimDiscoveryIdentity id = camera();
        id.nicCount = c.nics;
        id.ptzTypeName = "PTZ-1"; // every attribute non-empty
        SimDiscoveryOptions options;
        options.mode = c.mode;
        options.route = c.route;
        options.keyLengthField = c.keyLengthField;
        SimDiscoveryResponder responder(id, options);

        const auto answers = responder.handleDatagram(searchRequest(), "10.77.0.1", 60002, "239.255.255.239");
        ASSERT_EQ(answers.size(), c.nics);
        for (int nic = 0; nic < c.nics; ++nic) {
            const SimOutgoingDatagram &out = answers[nic];
            EXPECT_EQ(out.destination, c.destination);
            EXPECT_EQ(out.port, c.port);
            // Card 0 sends from the camera's main address and card 1 from nic1Ip. DeviceIp must
            // name the same address, while both cards report the one MAC.
            EXPECT_EQ(out.source, nic == 0 ? "10.77.0.3" : "10.77.0.9");
            const Reply r = readReply(out.bytes);
            EXPECT_EQ(r.mode, c.mode);
            EXPECT_EQ(r.command, 23u);
            EXPECT_EQ(r.keyLengthField, c.expectedKeyField);
            EXPECT_EQ(r.order, partOrder);
            EXPECT_EQ(r.attributes["DeviceIp"], out.source);
            EXPECT_EQ(r.attributes["MacAddress"], cameraMac);
            EXPECT_EQ(r.attributes["OriginMacAddress"], cameraMac);
            EXPECT_EQ(r.attributes["Nic"], QString::number(nic));
            EXPECT_EQ(r.attributes["SoftwareVer"], "V1.0.3.24-build:20250422080009");
            // A lower bound, since the reported time may have moved on from 3600 by the time the
            // reply is built.
            EXPECT_GE(r.attributes["RunningTime"].toUInt(), 3600u);
        }
        // 24 is the search request's command, 23 the reply's. One request makes one entry, also
        // when two cards answered it.
        const auto log = responder.log().accepted(24);
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].from, "10.77.0.1");
        EXPECT_EQ(log[0].to, "239.255.255.239");
    }
}

// Measures each faulty reply against a sound one from the same identity, which supplies the XML
// size and the first 12 bytes.
TEST(SimcamDiscoveryFrames, FaultsBreakOnlyTheirField)
{
    struct Case
    {
        SimReplyFault fault;
        std::function<void(const QByteArray &reply, int xmlSize)> check;
    };
    const Case cases[] = {
        { SimReplyFault::BadMagic,
          [](const QByteArray &d, int) { EXPECT_EQ(d.mid(28, 4), QByteArray("\x44\x22\x33\x11")); } },
        { SimReplyFault::Command24, [](const QByteArray &d, int) { EXPECT_EQ(be32(d, 32), 24u); } },
        { SimReplyFault::XmlLenZero,
          [](const QByteArray &d, int xmlSize) {
              // The field says 0, yet the XML still follows the 108 header bytes in full.
              EXPECT_EQ(be32(d, 104), 0u);
              EXPECT_EQ(d.size(), 108 + xmlSize);
          } },
        { SimReplyFault::Short, [](const QByteArray &d, int) { EXPECT_EQ(d.size(), 28); } },
        { SimReplyFault::XmlLenTooLarge,
          [](const QByteArray &d, int xmlSize) {
              // The length at offset 24 counts from offset 28 on, so it stays true: 108 + xmlSize
              // - 28 = 80 + xmlSize. The field at 104 alone claims too much. With 1000 bytes of
              // XML the two hold 1080 and 1100 in a datagram of 1108 bytes.
              EXPECT_EQ(be32(d, 24), quint32(80 + xmlSize));
              EXPECT_EQ(be32(d, 104), quint32(xmlSize + 100));
              EXPECT_EQ(d.size(), 108 + xmlSize);
          } },
    };
    SimDiscoveryResponder sound(camera());
    const QByteArray reference = sound.handleDatagram(searchRequest(), "10.77.0.1", 60002).value(0).bytes;
    ASSERT_GT(reference.size(), 108);
    // Holds for the faulty replies too: they carry the same attributes, and a running time near
    // 3600 keeps its four digits.
    const int xmlSize = reference.size() - 108;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.fault));
        SimDiscoveryOptions options;
        options.fault = c.fault;
        SimDiscoveryResponder responder(camera(), options);
        const auto answers = responder.handleDatagram(searchRequest(), "10.77.0.1", 60002);
        ASSERT_EQ(answers.size(), 1);
        const QByteArray d = answers[0].bytes;
        ASSERT_GE(d.size(), 28);
        EXPECT_EQ(d.left(12), reference.left(12));
        c.check(d, xmlSize);
    }
}

// Overrides go in by name as plain text: a given value replaces the camera's own, a null one
// leaves the attribute out, and an unknown name is added.
TEST(SimcamDiscoveryFrames, AttributeOverridesAreWrittenAndEscaped)
{
    SimDiscoveryIdentity id = camera();
    // These values are hard to carry in an XML attribute: a tab, a two-byte UTF-8 letter, both
    // kinds of quote, an ampersand and angle brackets. 70000 lies beyond a 16-bit port, yet it
    // must pass through unchanged.
    id.attributeOverrides = {
        { "AFVer", QString::fromUtf8("A\tF\xC3\xA9") }, { "RunningTime", "0x10" },   { "HttpPort", "70000" },
        { "DeviceName", "<\"Lobby\" & 'Hall'>" },       { "MacAddress", QString() }, { "Extra", "1" },
    };
    SimDiscoveryOptions options;
    options.mode = 3;
    SimDiscoveryResponder responder(id, options);
    const Reply r = readReply(responder.handleDatagram(searchRequest(), "10.77.0.1", 60002).value(0).bytes);
    EXPECT_EQ(r.attributes["AFVer"], QString::fromUtf8("A\tF\xC3\xA9"));
    EXPECT_EQ(r.attributes["RunningTime"], "0x10");
    EXPECT_EQ(r.attributes["HttpPort"], "70000");
    EXPECT_EQ(r.attributes["DeviceName"], "<\"Lobby\" & 'Hall'>");
    EXPECT_FALSE(r.attributes.contains("MacAddress"));
    // A name that the camera does not have itself goes after its own attributes.
    EXPECT_EQ(r.order.last(), "Extra");
}

TEST(SimcamDiscoveryFrames, MalformedDatagramsAreLoggedAndNotAnswered)
{
    const QByteArray good = searchRequest();
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> spoil;
    };
    // In the request, offset 12 holds the mode, 24 the header's length, 32 the command and 104 the
    // XML length. Command 23 in the last row is that of a camera's reply, which must not set off
    // another reply.
    const Case cases[] = {
        { "short", [](QByteArray &d) { d.truncate(100); } },
        { "first byte", [](QByteArray &d) { d[0] = 0x00; } },
        { "magic order", [](QByteArray &d) { putBe32(d, 28, 0x44223311); } },
        { "XML length beyond the datagram", [](QByteArray &d) { putBe32(d, 104, 200); } },
        { "header length disagrees", [](QByteArray &d) { putBe32(d, 24, 500); } },
        { "unknown mode", [](QByteArray &d) { d[12] = 7; } },
        { "mode 3 without a session key",
          [](QByteArray &d) {
              d[12] = 3;
              // Four zero bytes under the RC4 stream of discoveryKey. RC4 is its own inverse, so
              // deciphering with that key turns them back into zeros.
              d.replace(68, 4, rc4(discoveryKey, QByteArray(4, '\0')));
          } },
        { "command 23", [](QByteArray &d) { putBe32(d, 32, 23); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray d = good;
        c.spoil(d);
        SimDiscoveryResponder responder(camera());
        EXPECT_TRUE(responder.handleDatagram(d, "10.77.0.1", 60002).isEmpty());
        const auto log = responder.log().entries();
        ASSERT_EQ(log.size(), 1);
        EXPECT_FALSE(log[0].accepted);
        EXPECT_FALSE(log[0].note.isEmpty());
    }
}

// A command is carried out when the tail bytes in the header and the MAC in the XML both match.
// The log, the handler count and the identity show the outcome.
TEST(SimcamDiscoveryFrames, CommandsByMacAreFilteredCarriedOutAndNeverAnswered)
{
    const QString lower = cameraMac.toLower();
    // Starts and ends like the camera's MAC, so a comparison of the two ends alone would let it
    // through.
    const QString sevenParts = "00:1A:2B:00:77:00:03";
    // Passes the check on the header's tail bytes, so the full MAC in the XML has to turn it away.
    const QString otherWithSameTail = "AA:BB:CC:77:00:03";
    struct Case
    {
        const char *name;
        quint32 command;
        QByteArray tail;
        QByteArray xml;
        bool encrypt;
        bool accepted;
        std::function<void(const SimDiscoveryIdentity &)> check;
    };
    // Also used for reboot and reset, which are accepted but must not touch the address or the
    // subnet mode.
    const auto unchanged = [](const SimDiscoveryIdentity &id) {
        EXPECT_EQ(id.ip, "10.77.0.3");
        EXPECT_EQ(id.allSubNetOnvif, 0);
    };
    const Case cases[] = {
        { "reboot", 26, cameraTail, rebootXml(cameraMac), false, true, unchanged },
        { "reboot enciphered", 26, cameraTail, rebootXml(cameraMac), true, true, unchanged },
        { "reboot, MAC in lower case", 26, cameraTail, rebootXml(lower), false, true, unchanged },
        { "reset", 27, cameraTail, resetXml(cameraMac), true, true, unchanged },
        { "all subnets on", 32, cameraTail, subnetXml(cameraMac, 1), false, true,
          [](const SimDiscoveryIdentity &id) { EXPECT_EQ(id.allSubNetOnvif, 1); } },
        { "set network", 25, cameraTail, ethXml(cameraMac, 0, "10.77.0.8", "255.255.0.0", "10.77.0.254"),
          true, true,
          [](const SimDiscoveryIdentity &id) {
              EXPECT_EQ(id.ip, "10.77.0.8");
              EXPECT_EQ(id.mask, "255.255.0.0");
              EXPECT_EQ(id.gateway, "10.77.0.254");
              EXPECT_EQ(id.dns1, "10.77.0.1");
              EXPECT_EQ(id.dhcp1, 0);
          } },
        { "set network with DHCP keeps the address", 25, cameraTail, ethXml(cameraMac, 1, "10.77.0.8"), false,
          true,
          [](const SimDiscoveryIdentity &id) {
              EXPECT_EQ(id.ip, "10.77.0.3");
              EXPECT_EQ(id.dhcp1, 1);
              EXPECT_EQ(id.dhcp2, 1);
          } },
        { "set network with a bad address", 25, cameraTail, ethXml(cameraMac, 0, "10.77.0.300"), false, false,
          unchanged },
        { "header names another camera", 26, QByteArray("\x77\x00\x04", 3), rebootXml(cameraMac), false,
          false, unchanged },
        { "same last bytes, other MAC", 32, cameraTail, subnetXml(otherWithSameTail, 1), false, false,
          unchanged },
        { "MAC text not six parts", 26, cameraTail, rebootXml(sevenParts), false, false, unchanged },
        { "element of another command", 26, cameraTail, subnetXml(cameraMac, 1), false, false, unchanged },
        { "XML that does not parse", 27, cameraTail, "<root><reset mac='x'", false, false, unchanged },
        { "unknown command", 28, cameraTail, rebootXml(cameraMac), false, false, unchanged },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimDiscoveryResponder responder(camera());
        int handled = 0;
        responder.setCommandHandler([&](const SimDiscoveryLogEntry &e) {
            ++handled;
            EXPECT_EQ(e.command, c.command);
        });
        // The list is empty in accepted rows too, so success and refusal are told apart by the log
        // and the handler.
        EXPECT_TRUE(responder
                        .handleDatagram(macCommand(c.command, c.tail, c.xml, c.encrypt), "10.77.0.1", 60002,
                                        "255.255.255.255")
                        .isEmpty());
        const auto log = responder.log().entries();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].accepted, c.accepted) << qPrintable(log[0].note);
        EXPECT_EQ(log[0].xml, c.xml);
        EXPECT_EQ(log[0].mode, c.encrypt ? 3 : 2);
        EXPECT_EQ(handled, c.accepted ? 1 : 0);
        c.check(responder.identity());
    }
}

TEST(SimcamDiscoveryFrames, SetNetworkReportsTheMoveAndLaterRepliesCarryTheNewAddress)
{
    SimDiscoveryIdentity id = camera();
    id.nicCount = 1;
    SimDiscoveryResponder responder(id);
    QStringList moves;
    responder.setAddressChangedHandler(
        [&](const QString &from, const QString &to) { moves << from + ">" + to; });

    responder.handleDatagram(macCommand(25, cameraTail, ethXml(cameraMac, 0, "10.77.0.8"), true), "10.77.0.1",
                             60002);
    responder.handleDatagram(macCommand(32, cameraTail, subnetXml(cameraMac, 1), false), "10.77.0.1", 60002);
    // The same address again is no move.
    responder.handleDatagram(macCommand(25, cameraTail, ethXml(cameraMac, 0, "10.77.0.8"), false),
                             "10.77.0.1", 60002);
    // Two set-network commands went in, but the second asked for the address already in use, so
    // one move is recorded.
    EXPECT_EQ(moves, QStringList { "10.77.0.3>10.77.0.8" });

    const auto answers = responder.handleDatagram(searchRequest(), "10.77.0.1", 60002);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].source, "10.77.0.8");
    const Reply r = readReply(answers[0].bytes);
    EXPECT_EQ(r.attributes["DeviceIp"], "10.77.0.8");
    EXPECT_EQ(r.attributes["AllSubNetOnvif"], "1");
    // Both set-network commands count as accepted, also the one that moved nothing. They were
    // handled before this call, so no waiting is needed.
    EXPECT_TRUE(responder.log().waitForAccepted(25, 2, 0));
    EXPECT_EQ(responder.log().accepted(32).size(), 1);
}

TEST(SimcamDiscoveryFrames, CheckKeyWhenSetMustMatch)
{
    struct Case
    {
        QByteArray cameraKey;
        QByteArray senderKey;
        bool answered;
    };
    const Case cases[] = {
        { "", "chk7key", true },
        { "chk7key", "chk7key", true },
        { "other7k", "chk7key", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cameraKey.constData());
        SimDiscoveryOptions options;
        options.checkKey = c.cameraKey;
        SimDiscoveryResponder responder(camera(), options);
        const auto answers = responder.handleDatagram(searchRequest(c.senderKey), "10.77.0.1", 60002);
        EXPECT_EQ(answers.size(), c.answered ? 1 : 0);
        if (c.answered && !c.cameraKey.isEmpty()) {
            // The camera's own check value deciphers with the same key into four hex digits.
            const QByteArray check = rc4(c.cameraKey, answers[0].bytes.mid(37, 4));
            // Deciphering with a wrong key would give arbitrary bytes, so four lower-case hex
            // digits point to the right key.
            EXPECT_TRUE(QRegExp("[0-9a-f]{4}").exactMatch(QString::fromLatin1(check)))
                << check.toHex().constData();
        }
    }
}

TEST(SimcamDiscoveryFrames, SettingsTextIsCheckedAndApplied)
{
    using R = SimDiscoverySettings::Result;
    struct Case
    {
        const char *key;
        const char *value;
        R result;
    };
    // Rows are applied in turn to the same two objects, so a refused value must leave the earlier
    // one alone: "anycast" comes after "multicast", and the route read at the end is still
    // Multicast. A session key of 17 characters is refused, while disc-key-length takes 17, since
    // it sets a stated length and not a key.
    const Case cases[] = {
        { "disc-mode", "3", R::Applied },
        { "disc-reply", "multicast", R::Applied },
        { "disc-reply", "anycast", R::BadValue },
        { "disc-fault", "xml-len-large", R::Applied },
        { "disc-key-length", "17", R::Applied },
        { "disc-session-key", "", R::BadValue },
        { "disc-session-key", "12345678901234567", R::BadValue },
        { "disc-nic1-ip", "10.77.0.9", R::Applied },
        { "disc-nic1-ip", "10.77.0", R::BadValue },
        { "disc-allsubnet", "2", R::BadValue },
        { "disc-running-time", "4294967295", R::Applied },
        { "disc-attr.AFVer", "x", R::Applied },
        { "disc-omit", "Nic", R::Applied },
        { "disc-unknown", "1", R::UnknownKey },
    };
    SimDiscoveryIdentity id;
    SimDiscoveryOptions options;
    for (const Case &c : cases)
        EXPECT_EQ(SimDiscoverySettings::apply(c.key, c.value, &id, &options), c.result)
            << c.key << "=" << c.value;
    EXPECT_EQ(options.mode, 3);
    EXPECT_EQ(options.route, SimReplyRoute::Multicast);
    EXPECT_EQ(options.fault, SimReplyFault::XmlLenTooLarge);
    EXPECT_EQ(options.keyLengthField, 17);
    EXPECT_EQ(id.nic1Ip, "10.77.0.9");
    EXPECT_EQ(id.runningTime, 4294967295u);
    EXPECT_EQ(id.attributeOverrides.value("AFVer"), "x");
    // disc-omit is stored as an override with a null value, the form that makes a reply leave the
    // attribute out. contains is needed too, because value also returns a null string for an
    // absent name.
    EXPECT_TRUE(id.attributeOverrides.contains("Nic") && id.attributeOverrides.value("Nic").isNull());
}

TEST(SimcamDiscoveryFrames, OutputLineCarriesModeTimeHeaderAndXmlWithPasswordsMasked)
{
    SimDiscoveryLogEntry entry;
    entry.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
    entry.command = 32;
    entry.mode = 3;
    entry.macTail = cameraTail;
    entry.note = "all-subnet mode 1";
    // Covers passwords in double and single quotes, with a space inside, under names in mixed
    // case, and as element text with a percent sign. The attributes mac and k must come out
    // untouched.
    entry.xml = "<?xml version=\"1.0\"?>\n<root>\n<a mac=\"x\" Password=\"p 1\" pwd='q'>"
                "<userPass k=\"v\">secret%</userPass></a>\n</root>\n";
    const QString line = SimDiscoveryLogLine(cameraMac, entry);
    const QString head = "camera " + cameraMac + ": command 32: all-subnet mode 1 | ";
    ASSERT_TRUE(line.startsWith(head)) << line.toStdString();
    EXPECT_EQ(line.mid(head.size()).section(" xml=", 0, 0),
              "mode=3 received=2026-01-02T03:04:05.678Z header=770003");
    // Each password becomes three asterisks whatever its length, from the one letter q to the
    // seven characters of secret%.
    EXPECT_EQ(QByteArray::fromPercentEncoding(line.section(" xml=", 1).toLatin1()),
              QByteArray("<?xml version=\"1.0\"?>\n<root>\n<a mac=\"x\" Password=\"***\" pwd='***'>"
                         "<userPass k=\"v\">***</userPass></a>\n</root>\n"));
    // Line breaks inside the XML must be encoded, or one entry would spread over several lines.
    EXPECT_FALSE(line.contains('\n'));
}
