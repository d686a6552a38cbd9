/*
 * Checks the converters for PTZ settings, PTZ type, presets, tours and tracks, first on XML
 * strings alone and then through a logged-in session with the simulated camera. The string tests
 * fill a record with a known byte, parse an answer into it and look at which fields changed, then
 * compare built requests as exact text. The camera tests write a record with SetParam, inspect the
 * logged request and read the values back with GetParam. Reads of presets, tours and tracks fill a
 * whole table, whereas a preset or tour write takes a single entry.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/parampreset.h"
#include "device_protocol/paramptz.h"
#include "device_protocol/paramptztype.h"
#include "device_protocol/paramtour.h"
#include "device_protocol/paramtrack.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

using namespace paramtest;

namespace {

// Point i gets preset i and an interval of 2 * i, so Points(2) holds the pairs 1/2 and 2/4. The
// tour test recomputes these values from the slot number, which also proves the order.
std::string Points(int count)
{
    std::string points;
    for (int i = 1; i <= count; ++i)
        points += "<point used='1' preset_index='" + std::to_string(i) + "' timein_terval='"
            + std::to_string(i * 2) + "'/>";
    return points;
}

} // namespace

TEST(PtzRecord, ReadTable)
{
    // Records start filled with 0xEE, so an expected 0xEEEEEEEE or 0xEEEE means the field was left
    // alone, as happens for a missing or empty attribute. A value too wide for its field keeps the
    // low bits: 70000 becomes 4464 in the 16-bit address.
    const struct
    {
        const char *elements;
        uint32_t watchTime;
        uint32_t zoomPos;
        uint16_t address;
    } cases[] = {
        // The idle wait arrives in milliseconds and is kept in seconds, the remainder dropped.
        { "<ptz ch='0' watchtime='30000' zoompos='5' address='1'/>", 30, 5, 1 },
        { "<ptz watchtime='1999'/>", 1, 0xEEEEEEEE, 0xEEEE },
        { "<ptz watchtime='999'/>", 0, 0xEEEEEEEE, 0xEEEE },
        // Every element counts, whatever its "ch"; the last value of each attribute wins.
        { "<ptz ch='0' zoompos='7' address='3'/><ptz ch='1' address='0x10'/>", 0xEEEEEEEE, 7, 16 },
        { "<ptz zoompos='' address='70000'/>", 0xEEEEEEEE, 0xEEEEEEEE, 70000 & 0xFFFF },
    };
    for (const auto &c : cases) {
        NSD_PTZ_CFG_S rec = Filled<NSD_PTZ_CFG_S>(0xEE);
        ASSERT_EQ(ParseInto<NETSDK::CParamPtz>(std::string("<root>") + c.elements + "</root>", &rec), 0);
        EXPECT_EQ(+rec.watchTime, c.watchTime) << c.elements;
        EXPECT_EQ(+rec.zoomPos, c.zoomPos) << c.elements;
        EXPECT_EQ(+rec.address, c.address) << c.elements;
    }
}

TEST(PtzRecord, ReadAndBuildEveryField)
{
    // The attributes stand in the order the builder writes them, so one string serves both as the
    // answer to parse and as the expected request. That request is built for channel 2 and still
    // says ch='0'.
    const char *attributes = " address='2' protocol='1' uart_no='1' watchenable='1' watchaction='4'"
                             " watchtime='30000' watchactiontype='2' poweractiontype='3' poweraction='5'"
                             " sensortype='6' powertime='70' zoompos='800' panpos='900' tiltpos='100'"
                             " memoryoperatetype='1' memoryoperate='2' autotrackenable='1'"
                             " targetlostreturntime='60'";
    NSD_PTZ_CFG_S rec = Filled<NSD_PTZ_CFG_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamPtz>(std::string("<root><ptz ch='0'") + attributes + "/></root>", &rec),
              0);
    EXPECT_EQ(+rec.protocol, 1);
    EXPECT_EQ(+rec.address, 2);
    EXPECT_EQ(+rec.uartNo, 1);
    EXPECT_EQ(+rec.watchEnable, 1);
    EXPECT_EQ(+rec.watchAction, 4);
    EXPECT_EQ(+rec.watchActionType, 2);
    // Divided by 1000 on the way in; the build multiplies again, which is why the original 30000
    // reappears in the request.
    EXPECT_EQ(+rec.watchTime, 30u);
    EXPECT_EQ(+rec.sensorType, 6);
    EXPECT_EQ(+rec.powerActionType, 3);
    EXPECT_EQ(+rec.powerAction, 5);
    EXPECT_EQ(+rec.powerTime, 70u);
    EXPECT_EQ(+rec.zoomPos, 800u);
    EXPECT_EQ(+rec.panPos, 900);
    EXPECT_EQ(+rec.tiltPos, 100);
    EXPECT_EQ(+rec.memoryOperateType, 1);
    EXPECT_EQ(+rec.memoryOperate, 2);
    EXPECT_EQ(+rec.autoTrackEnable, 1);
    EXPECT_EQ(+rec.targetLostReturnTime, 60);

    // Written back in the camera's order, on one line, with "</root>" straight after.
    EXPECT_EQ(Built<NETSDK::CParamPtz>(&rec, 2),
              std::string(kUtf8Head) + "<ptz ch='0'" + attributes + "/></root>\n");

    // A wait too long for 32-bit milliseconds is written as it is, not wrapped.
    rec.watchTime = 5000000;
    // 5000000 seconds are 5000000000 milliseconds, beyond the 32-bit limit of 4294967295.
    // Multiplying in 32 bits would give 705032704, so the product needs a wider type.
    EXPECT_NE(Built<NETSDK::CParamPtz>(&rec).find(" watchtime='5000000000' "), std::string::npos);
}

TEST(PtzTypeRecord, TextWithinItsField)
{
    // The type text is replaced only when the answer carries a non-empty one; otherwise the
    // earlier text stays. Long names keep 31 characters.
    const struct
    {
        std::string answer;
        std::string type;
    } cases[] = {
        { "<root><ptztype>QV-PTZ-20X</ptztype></root>", "QV-PTZ-20X" },
        { "<root><ptztype>" + std::string(40, 't') + "</ptztype></root>", std::string(31, 't') },
        { "<root><ptztype></ptztype></root>", "kept" },
        { "<root><code>0</code></root>", "kept" },
    };
    for (const auto &c : cases) {
        NSD_PTZ_TYPE_S rec {};
        std::strcpy(rec.type, "kept");
        ASSERT_EQ(ParseInto<NETSDK::CParamPtzType>(c.answer, &rec), 0);
        EXPECT_EQ(std::string(rec.type), c.type) << c.answer;
    }
}

TEST(PresetRecord, ReadPlacesPresetsByIdAndBuildAddsOne)
{
    // A preset is stored at index id - 1, so id 1 goes to slot 0 and id 255 to slot 254. Ids
    // outside 1 to 255 have no slot, and a preset without an id is skipped as well.
    NSD_PTZ_PRESET_CFG_S rec = Filled<NSD_PTZ_PRESET_CFG_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamPreset>(
                  "<root><preset id='1' name='Door' chn='0' type='1'/><preset id='2' name='"
                      + std::string(40, 'w')
                      + "'/><preset id='255' name='Last' chn='1'/><preset id='0' name='zero'/>"
                        "<preset id='256' name='over'/><preset name='noid'/></root>",
                  &rec),
              0);
    EXPECT_EQ(+rec.preset[0].id, 1);
    EXPECT_STREQ(rec.preset[0].name, "Door");
    EXPECT_EQ(+rec.preset[0].type, 1);
    EXPECT_EQ(+rec.preset[1].id, 2);
    EXPECT_EQ(std::string(rec.preset[1].name), std::string(31, 'w'));
    EXPECT_EQ(+rec.preset[254].id, 255);
    EXPECT_EQ(+rec.preset[254].chn, 1);
    // id 0, 256 and a missing id change nothing; reserved bytes are never written.
    for (int i = 2; i < 254; ++i)
        ASSERT_EQ(+rec.preset[i].id, 0) << i;
    // Slot 2 is compared in full because the loop above looks at the ids alone; a stray name such
    // as "zero" or "over" would go unnoticed there.
    const NSD_PTZ_PRESET_S empty {};
    EXPECT_EQ(std::memcmp(&rec.preset[2], &empty, sizeof(empty)), 0);
    EXPECT_EQ(std::memcmp(rec.preset[254].reserved2, empty.reserved2, sizeof(empty.reserved2)), 0);

    // The build takes one preset, not the table that the read fills. Every other byte is 0x7F, so
    // the expected text also shows that only id and name are sent. The name goes into an
    // attribute, hence the escaped angle brackets.
    NSD_PTZ_PRESET_S add = Filled<NSD_PTZ_PRESET_S>(0x7F);
    add.id = 12;
    std::strcpy(add.name, "Gate <2>");
    EXPECT_EQ(Built<NETSDK::CParamPreset>(&add),
              std::string(kUtf8Head) + "<preset id='12' name='Gate &lt;2&gt;' />\n</root>\n");
}

TEST(TourRecord, ReadTable)
{
    // Tours are stored at their id, from 0 to 7, without the shift by one that presets have. A
    // tour has room for 32 points, so the last 8 of 40 are dropped. Neither id 8 nor a tour
    // without an id may land in any entry, which the last row checks on entry 7 and the loop below
    // on the others.
    const struct
    {
        std::string tours;
        int entry;
        uint8_t present;
        int filledPoints; // points taken from the answer, in order
    } cases[] = {
        { "<tour id='3'>" + Points(40) + "</tour>", 3, 1, 32 },
        { "<tour id='0'>" + Points(2) + "</tour>", 0, 1, 2 },
        { "<tour id='5'></tour>", 5, 0, 0 }, // no point: the entry stays
        { "<tour id='8'>" + Points(2) + "</tour><tour>" + Points(1) + "</tour>", 7, 0, 0 },
    };
    for (const auto &c : cases) {
        NSD_PTZ_TOUR_CFG_S rec = Filled<NSD_PTZ_TOUR_CFG_S>(0);
        ASSERT_EQ(ParseInto<NETSDK::CParamTour>("<root>" + c.tours + "</root>", &rec), 0);
        const NSD_PTZ_TOUR_S &tour = rec.tour[c.entry];
        EXPECT_EQ(+tour.present, c.present) << c.tours;
        EXPECT_EQ(+tour.id, 0) << "a read does not fill the id";
        for (int j = 0; j < 32; ++j) {
            // Slots past the points in the answer must still hold the zero fill. In a filled slot
            // j the preset is j + 1, so slot 0 has preset 1 and interval 2.
            const bool filled = j < c.filledPoints;
            EXPECT_EQ(+tour.points[j].used, filled ? 1 : 0) << j;
            EXPECT_EQ(+tour.points[j].presetIndex, filled ? j + 1 : 0) << j;
            EXPECT_EQ(+tour.points[j].interval, filled ? 2 * (j + 1) : 0) << j;
        }
        // Other entries are untouched.
        for (int i = 0; i < 8; ++i) {
            if (i != c.entry) {
                ASSERT_EQ(+rec.tour[i].present, 0) << i;
            }
        }
    }

    // Point numbers are signed and keep their low bits; missing ones keep the caller's.
    NSD_PTZ_TOUR_CFG_S rec = Filled<NSD_PTZ_TOUR_CFG_S>(0x44);
    ASSERT_EQ(ParseInto<NETSDK::CParamTour>("<root><tour id='1'><point used='1' preset_index='-1' "
                                            "timein_terval='0x10'/><point/></tour></root>",
                                            &rec),
              0);
    // The low eight bits of -1 are all ones, which gives 0xFF.
    EXPECT_EQ(+rec.tour[1].points[0].presetIndex, 0xFF);
    EXPECT_EQ(+rec.tour[1].points[0].interval, 16);
    EXPECT_EQ(+rec.tour[1].points[1].used, 0x44);
}

TEST(TourRecord, BuildWritesUsedPointsOnOneLine)
{
    // Each point is listed as used, preset, interval and reserved bytes. The middle one has used
    // at 0 and must vanish from the request although its other values are set.
    NSD_PTZ_TOUR_S tour = Filled<NSD_PTZ_TOUR_S>(0);
    tour.id = 4;
    tour.points[0] = { 1, 7, 15, {} };
    tour.points[1] = { 0, 8, 20, {} };
    tour.points[2] = { 9, 9, 300, {} }; // any non-zero "used" is written as 1
    EXPECT_EQ(Built<NETSDK::CParamTour>(&tour),
              std::string(kUtf8Head)
                  + "<tour id='4'><point used='1' preset_index='7' timein_terval='15'/>"
                    "<point used='1' preset_index='9' timein_terval='300'/></tour></root>");

    // With no used point the tour element is still written, just empty.
    NSD_PTZ_TOUR_S none = Filled<NSD_PTZ_TOUR_S>(0);
    EXPECT_EQ(Built<NETSDK::CParamTour>(&none), std::string(kUtf8Head) + "<tour id='0'></tour></root>");
}

TEST(TrackRecord, ReadPlacesTracksById)
{
    // Track ids are direct indexes like tour ids: 7 is the last entry and 8 is ignored. A track
    // without an interval still counts as present.
    NSD_PTZ_TRACK_CFG_S rec = Filled<NSD_PTZ_TRACK_CFG_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamTrack>("<root><track id='7' timein_terval='25'/><track id='8' "
                                             "timein_terval='1'/><track id='2'/></root>",
                                             &rec),
              0);
    EXPECT_EQ(+rec.track[7].present, 1);
    EXPECT_EQ(+rec.track[7].interval, 25);
    EXPECT_EQ(+rec.track[2].present, 1);
    EXPECT_EQ(+rec.track[2].interval, 0);
    for (int i : { 0, 1, 3, 4, 5, 6 })
        EXPECT_EQ(+rec.track[i].present, 0) << i;
}

TEST(PtzRecords, SharedRulesAndReadOnlyBuilds)
{
    ExpectSharedRules({ Case<NETSDK::CParamPtz, NSD_PTZ_CFG_S>("ptz"),
                        Case<NETSDK::CParamPtzType, NSD_PTZ_TYPE_S>("ptztype"),
                        Case<NETSDK::CParamPreset, NSD_PTZ_PRESET_CFG_S>("preset"),
                        Case<NETSDK::CParamTour, NSD_PTZ_TOUR_CFG_S>("tour"),
                        Case<NETSDK::CParamTrack, NSD_PTZ_TRACK_CFG_S>("track") });
    // These two kinds can only be read. Their Build reports success but leaves the caller's text
    // alone, so a 0 result does not mean there is a request to send.
    std::string xml = "unchanged";
    NSD_PTZ_TYPE_S type {};
    NSD_PTZ_TRACK_CFG_S tracks {};
    EXPECT_EQ(NETSDK::CParamPtzType().Build(&type, &xml, 0, 0), 0);
    EXPECT_EQ(NETSDK::CParamTrack().Build(&tracks, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "unchanged");
}

// ---- Against the simulated camera ----

namespace {

// Runs the session tests on loopback index 94, with a camera whose type name the test can
// recognise.
class PtzCamera : public ParamCamera
{
protected:
    PtzCamera()
        : ParamCamera(94)
    {
    }

    // SetUp calls this just before it builds the camera from the config, so the type name has to
    // be set here; by the time a test body runs, the camera has already started.
    void Configure(SimCameraConfig &config) override { config.ptzTypeName = QStringLiteral("QV-PTZ-20X"); }
};

} // namespace

TEST_F(PtzCamera, PtzSettingsRoundTrip)
{
    // The test reads first and edits the result, so the fields it does not touch go back with the
    // camera's own values.
    NSD_PTZ_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_PTZ, &rec, 0, 0), 0);
    EXPECT_EQ(+rec.watchTime, 30u);
    EXPECT_EQ(+rec.targetLostReturnTime, 30);

    rec.watchEnable = 1;
    rec.watchTime = 3600;
    rec.watchAction = 3;
    rec.autoTrackEnable = 1;
    rec.targetLostReturnTime = 120;
    ASSERT_EQ(session->SetParam(NSD_PARAM_PTZ, &rec, 0, 0), 0);
    const QList<SimLogEntry> writes = camera->log().http(QStringLiteral("/cgi/ptz.cgi?set=ptz"));
    // SetUp clears the log after the login, so the single entry is the write made above.
    ASSERT_EQ(writes.size(), 1);
    // The 3600 seconds in the record travel as 3600000 milliseconds.
    EXPECT_NE(writes[0].data.indexOf(" watchtime='3600000' "), -1);

    NSD_PTZ_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_PTZ, &back, 0, 0), 0);
    // Comparing whole records shows that the fields left alone survived the write too. It relies
    // on both having been zeroed before their reads.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);

    NSD_PTZ_TYPE_S type {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_PTZ_TYPE, &type, 0, 0), 0);
    EXPECT_STREQ(type.type, "QV-PTZ-20X");
}

TEST_F(PtzCamera, PresetAndTourAddThenRead)
{
    // The new preset has id 9 and therefore comes back in slot 8, next to the camera's own preset
    // in slot 0.
    NSD_PTZ_PRESET_S add {};
    add.id = 9;
    std::strcpy(add.name, "Car park");
    ASSERT_EQ(session->SetParam(NSD_PARAM_PRESET, &add, 0, 0), 0);
    NSD_PTZ_PRESET_CFG_S presets {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_PRESET, &presets, 0, 0), 0);
    EXPECT_STREQ(presets.preset[0].name, "Preset1");
    EXPECT_EQ(+presets.preset[8].id, 9);
    EXPECT_STREQ(presets.preset[8].name, "Car park");

    // The gap between points 0 and 3 is deliberate: it shows below what happens to unused slots on
    // the way through the camera.
    NSD_PTZ_TOUR_S tour {};
    tour.id = 2;
    tour.points[0] = { 1, 9, 12, {} };
    tour.points[3] = { 1, 1, 30, {} };
    ASSERT_EQ(session->SetParam(NSD_PARAM_TOUR, &tour, 0, 0), 0);
    const QList<SimLogEntry> writes = camera->log().http(QStringLiteral("/cgi/ptz.cgi?act=tour_add"));
    ASSERT_EQ(writes.size(), 1);
    // The session must send the converter's text unchanged, without adding or trimming anything.
    EXPECT_EQ(writes[0].data.toStdString(), Built<NETSDK::CParamTour>(&tour));

    NSD_PTZ_TOUR_CFG_S tours {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_TOUR, &tours, 0, 0), 0);
    EXPECT_EQ(+tours.tour[0].present, 1); // the camera's own tour
    const NSD_PTZ_TOUR_S &read = tours.tour[2];
    EXPECT_EQ(+read.present, 1);
    EXPECT_EQ(+read.points[0].presetIndex, 9);
    EXPECT_EQ(+read.points[0].interval, 12);
    EXPECT_EQ(+read.points[1].presetIndex, 1); // unused points are not sent, so the list closes up
    EXPECT_EQ(+read.points[1].interval, 30);
    EXPECT_EQ(+read.points[2].used, 0);

    NSD_PTZ_TRACK_CFG_S tracks {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_TRACK, &tracks, 0, 0), 0);
    EXPECT_EQ(+tracks.track[0].present, 1);
    EXPECT_EQ(+tracks.track[0].interval, 10);
    // The track converter builds no request, and the session reports that as a failure to the
    // caller instead of passing on the converter's 0.
    EXPECT_EQ(session->SetParam(NSD_PARAM_TRACK, &tracks, 0, 0), NETSDK_ERR_FAILED);
}
