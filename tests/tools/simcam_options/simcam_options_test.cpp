/*
 * Feeds simcam command lines and an ini file to SimCamOptions::parse and checks the camera
 * configurations that come out. The parse result is asserted before it is read, with the parser's
 * message printed on failure. Accepted input is checked for addresses, settings and distinct
 * identities, refused input for leaving a message. Several expectations rest on one rule: a camera
 * given no ip gets the base address plus its position in the list.
 */
#include "tools/simcam/simcamoptions.h"

#include <gtest/gtest.h>

#include <QSet>

#include <QTemporaryDir>

namespace {

TEST(SimCamOptions, CamerasFromTheCommandLine)
{
    struct Row
    {
        QStringList arguments;
        QStringList ips;
        std::function<void(const QList<SimCameraConfig> &)> check;
    };
    const Row rows[] = {
        { {}, { "127.0.0.2" }, [](const QList<SimCameraConfig> &c) { EXPECT_EQ(c[0].httpPort, 80); } },
        { { "--count", "3", "--set", "password=pw,http=0" },
          { "127.0.0.2", "127.0.0.3", "127.0.0.4" },
          [](const QList<SimCameraConfig> &c) {
              EXPECT_NE(c[0].mac, c[1].mac);
              EXPECT_NE(c[1].serial, c[2].serial);
              for (const SimCameraConfig &one : c) {
                  EXPECT_EQ(one.password, QStringLiteral("pw"));
                  EXPECT_EQ(one.httpPort, 0);
              }
          } },
        { { "--base-ip", "10.77.0.2", "--count", "2" },
          { "10.77.0.2", "10.77.0.3" },
          [](const QList<SimCameraConfig> &c) { EXPECT_EQ(c[1].mac, QStringLiteral("00:1a:2b:4d:00:03")); } },
        { { "--camera",
            "ip=10.77.0.5,weak-password=1,talk-reply=refuse:7,fault=/cgi/network.cgi?get=net=silence",
            "--camera", "nics=2,cap.sys_cap_wifi=1,ability.aenc=3:6:4,ability.ain=" },
          { "10.77.0.5", "127.0.0.3" },
          [](const QList<SimCameraConfig> &c) {
              EXPECT_TRUE(c[0].weakPassword);
              EXPECT_EQ(c[0].talkReply, SimFramedReply::Refuse);
              EXPECT_EQ(c[0].talkRefuseCode, 7);
              // The path has an '=' of its own, so the action is what follows the last one: the
              // key is "/cgi/network.cgi?get=net" and the action "silence".
              EXPECT_TRUE(c[0].faults.value(QStringLiteral("/cgi/network.cgi?get=net")).silence);
              EXPECT_EQ(c[1].nicCount, 2);
              EXPECT_EQ(c[1].capabilities.value(QStringLiteral("sys_cap_wifi")), QStringLiteral("1"));
              EXPECT_EQ(c[1].abilityLists.value(QStringLiteral("aenc")), QStringList({ "3", "6", "4" }));
              // value() returns an empty list for a missing key as well, so contains() is needed
              // to prove that "ability.ain=" stored an empty list.
              EXPECT_TRUE(c[1].abilityLists.contains(QStringLiteral("ain")));
              EXPECT_TRUE(c[1].abilityLists.value(QStringLiteral("ain")).isEmpty());
          } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.arguments.join(QLatin1Char(' '))));
        QString error;
        const auto options = SimCamOptions::parse(row.arguments, &error);
        ASSERT_TRUE(options) << qPrintable(error);
        QStringList ips;
        for (const SimCameraConfig &c : options->cameras)
            ips << c.ip;
        EXPECT_EQ(ips, row.ips);
        row.check(options->cameras);
    }
}

TEST(SimCamOptions, FleetCountCrossesSubnetBytes)
{
    QString error;
    const auto options
        = SimCamOptions::parse({ "--base-ip", "10.77.0.2", "--count", "1000", "--discovery" }, &error);
    ASSERT_TRUE(options) << qPrintable(error);
    ASSERT_EQ(options->cameras.size(), 1000);
    // The count must carry into the third byte: 2 + 999 = 1001 = 3 * 256 + 233, hence 10.77.3.233.
    EXPECT_EQ(options->cameras.last().ip, QStringLiteral("10.77.3.233"));
    QSet<QString> macs, serials;
    for (const SimCameraConfig &c : options->cameras) {
        macs.insert(c.mac);
        serials.insert(c.serial);
    }
    // A set drops duplicates, so a size of 1000 means that no two cameras share a mac; one built
    // from the last address byte alone would repeat after 256 cameras.
    EXPECT_EQ(macs.size(), 1000);
    EXPECT_EQ(serials.size(), 1000);
}

TEST(SimCamOptions, MistakesAreNamed)
{
    // The counts 0 and 1001 lie just outside the accepted range, as 1 camera and 1000 cameras
    // parse in the tests above. The port 70000 exceeds the 16-bit limit of 65535.
    const QStringList rows[] = {
        { "--count" },
        { "--count", "0" },
        { "--count", "1001" },
        { "--base-ip", "300.1.1.1" },
        { "--camera", "colour=blue" },
        { "--camera", "http=70000" },
        { "--set", "fault=/cgi/a?get=b=sometimes" },
        { "--set", "upgrade-end=later" },
        { "--config", "/nonexistent/simcam.ini" },
        { "--frobnicate" },
    };
    for (const QStringList &arguments : rows) {
        SCOPED_TRACE(qPrintable(arguments.join(QLatin1Char(' '))));
        // Declared inside the loop so that a message left by an earlier row cannot satisfy the
        // check for this one.
        QString error;
        EXPECT_FALSE(SimCamOptions::parse(arguments, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    const auto help = SimCamOptions::parse({ "--help" }, &error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    EXPECT_TRUE(SimCamOptions::usage().contains(QLatin1String("--count")));
}

TEST(SimCamOptions, CamerasFromAConfigFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cameras.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each section becomes one camera, in file order. A space separates two faults on one line,
    // and '|' separates the entries of a queue.
    file.write("[gate]\nip=10.77.0.7\nname=Gate\nfault=/cgi/network.cgi?get=net=code:532229 *=delay:10\n"
               "fault-queue=/cgi/auth.cgi?set=keep_alive=silence|code:532230|none\n"
               "[yard]\nfirmware=V1.0.3.27-build:20250601000000\nprogress=10/100\n");
    // QFile buffers its writes, so the file is closed before parse opens it by path; otherwise the
    // parser could find it still empty.
    file.close();
    QString error;
    const auto options = SimCamOptions::parse({ "--config", path, "--set", "password=pw" }, &error);
    ASSERT_TRUE(options) << qPrintable(error);
    ASSERT_EQ(options->cameras.size(), 2);
    const SimCameraConfig &gate = options->cameras[0];
    EXPECT_EQ(gate.ip, QStringLiteral("10.77.0.7"));
    EXPECT_EQ(gate.name, QStringLiteral("Gate"));
    EXPECT_EQ(gate.faults.value(QStringLiteral("/cgi/network.cgi?get=net")).code.value_or(0), 532229);
    EXPECT_EQ(gate.faults.value(QStringLiteral("*")).delayMs, 10);
    const QList<SimFault> queue = gate.faultQueues.value(QStringLiteral("/cgi/auth.cgi?set=keep_alive"));
    ASSERT_EQ(queue.size(), 3);
    EXPECT_TRUE(queue[0].silence);
    EXPECT_EQ(queue[1].code.value_or(0), 532230);
    // The word "none" keeps its place in the queue as an entry without a fault, which is why the
    // size is 3 and not 2.
    EXPECT_TRUE(queue[2].isNone());
    const SimCameraConfig &yard = options->cameras[1];
    EXPECT_EQ(yard.ip, QStringLiteral("127.0.0.3"));
    EXPECT_EQ(yard.upgradeProgress, (QList<int> { 10, 100 }));
    // The password comes from --set, which reaches cameras read from the file too.
    EXPECT_EQ(yard.password, QStringLiteral("pw"));
}

} // namespace
