/*
 * Checks the conversion between the serial port record NSD_UART_CFG_S and its XML, first with the
 * converter alone and then through a session with the simulated camera. Reading picks the uart
 * element by channel and merges it into a record the caller has filled beforehand, so the tests
 * start from known values and look at what is left of them. Building writes one element for the
 * channel given. The camera test joins both ways and expects the logged request to equal what the
 * converter builds for the same record.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramuart.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

using namespace paramtest;

TEST(UartRecord, ReadTheRequestedChannel)
{
    const char *twoPorts
        = "<root><uart ch='0' buadrate='115200' databit='8' stopbit='1' parity='0' flowctrl='0' "
          "devname='/dev/ttyS0' gpio='1' useptz='0'/>"
          "<uart ch='1' buadrate='9600' databit='7' stopbit='2' parity='2' flowctrl='1' "
          "devname='/dev/ttyS1' gpio='0' useptz='1'/></root>";
    // Each read starts from 4800 baud, parity 4 and the name "kept", so these values in a row mean
    // that the field was left alone. Hex numbers are accepted: 0x4B0 is 4*256 + 11*16 = 1200. In
    // the last row the first element sets 1200 and the second, which has no rate, leaves it and
    // supplies the name.
    const struct
    {
        const char *answer;
        int channel;
        uint32_t baudRate;
        uint8_t parity;
        const char *devName;
    } cases[] = {
        { twoPorts, 1, 9600, 2, "/dev/ttyS1" },
        { twoPorts, 0, 115200, 0, "/dev/ttyS0" },
        { twoPorts, 2, 4800, 4, "kept" }, // no such port: unchanged
        // An element without "ch" is channel 0 only.
        { "<root><uart buadrate='2400' devname='/dev/ttyS3'/></root>", 0, 2400, 4, "/dev/ttyS3" },
        { "<root><uart buadrate='2400' devname='/dev/ttyS3'/></root>", 1, 4800, 4, "kept" },
        // The device name is always taken; numbers only when given.
        { "<root><uart ch='0' parity='' buadrate='0x4B0'/></root>", 0, 1200, 4, "" },
        // Of several matches the last wins.
        { "<root><uart ch='1' buadrate='1200'/><uart ch='1' devname='second'/></root>", 1, 1200, 4,
          "second" },
    };
    for (const auto &c : cases) {
        NSD_UART_CFG_S rec {};
        rec.baudRate = 4800;
        rec.parity = 4;
        std::strcpy(rec.devName, "kept");
        // No such port: a failed read that leaves the record.
        const bool kept = std::strcmp(c.devName, "kept") == 0;
        ASSERT_EQ(ParseInto<NETSDK::CParamUart>(c.answer, &rec, c.channel), kept ? NETSDK_ERR_NO_RECORD : 0);
        // The unary plus hands the macro a promoted copy, so no reference to the field itself is
        // bound and 8-bit values compare as int.
        EXPECT_EQ(+rec.baudRate, c.baudRate) << c.answer << " ch " << c.channel;
        EXPECT_EQ(+rec.parity, c.parity) << c.answer << " ch " << c.channel;
        EXPECT_STREQ(rec.devName, c.devName) << c.answer << " ch " << c.channel;
    }

    // The table looks at rate, parity and name; the other fields of port 1 are read here.
    NSD_UART_CFG_S rec {};
    ASSERT_EQ(ParseInto<NETSDK::CParamUart>(twoPorts, &rec, 1), 0);
    EXPECT_EQ(+rec.dataBits, 7);
    EXPECT_EQ(+rec.stopBits, 2);
    EXPECT_EQ(+rec.flowControl, 1);
    EXPECT_EQ(+rec.gpio, 0);
    EXPECT_EQ(+rec.usePtz, 1);
}

TEST(UartRecord, BuildText)
{
    NSD_UART_CFG_S rec {};
    rec.baudRate = 9600;
    rec.dataBits = 8;
    rec.stopBits = 1;
    rec.parity = 2;
    rec.flowControl = 0;
    std::strcpy(rec.devName, "/dev/ttyS1");
    rec.gpio = 3;
    rec.usePtz = 1;
    EXPECT_EQ(Built<NETSDK::CParamUart>(&rec, 1),
              std::string(kUtf8Head)
                  + "<uart ch='1' databit='8' stopbit='1' parity='2' flowctrl='0' buadrate='9600' "
                    "devname='/dev/ttyS1' gpio='3' useptz='1'/>\n</root>\n");

    // With every byte set to 'd' the name has no terminating zero, so the text must stop at the
    // field's 64th character and go straight on with gpio.
    NSD_UART_CFG_S full = Filled<NSD_UART_CFG_S>('d');
    EXPECT_NE(Built<NETSDK::CParamUart>(&full).find("devname='" + std::string(64, 'd') + "' gpio="),
              std::string::npos);
}

TEST(UartRecord, SharedRules)
{
    ExpectSharedRules({ KeyedCase<NETSDK::CParamUart, NSD_UART_CFG_S>("uart") });
}

namespace {

class UartCamera : public ParamCamera
{
protected:
    UartCamera()
        : ParamCamera(95)
    {
    }
};

} // namespace

TEST_F(UartCamera, RoundTripOfOneChannel)
{
    NSD_UART_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_UART, &rec, 0, 0), 0);
    EXPECT_EQ(+rec.baudRate, 9600u);
    EXPECT_STREQ(rec.devName, "/dev/ttyS1");

    rec.baudRate = 115200;
    rec.parity = 1;
    // The whole-record memcmp below also covers the bytes behind the terminator. The new name has
    // 12 characters against 10 before, so it overwrites the old one completely; a shorter one
    // would leave old characters that the record read back does not have.
    std::strcpy(rec.devName, "/dev/ttyAMA0");
    ASSERT_EQ(session->SetParam(NSD_PARAM_UART, &rec, 0, 0), 0);
    const QList<SimLogEntry> writes = camera->log().http(QStringLiteral("/cgi/network.cgi?set=uart"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].data.toStdString(), Built<NETSDK::CParamUart>(&rec, 0));

    NSD_UART_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_UART, &back, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);

    // Channel 1 is another port: the camera has none, so the read fails and the record stays.
    NSD_UART_CFG_S other = Filled<NSD_UART_CFG_S>(0x21);
    ASSERT_EQ(session->GetParam(NSD_PARAM_UART, &other, 1, 0), NETSDK_ERR_NO_RECORD);
    const NSD_UART_CFG_S before = Filled<NSD_UART_CFG_S>(0x21);
    EXPECT_EQ(std::memcmp(&other, &before, sizeof(other)), 0);
}
