/*
 * Sends media settings through a session to a simulated camera and checks both the stored result
 * and the request that carried it. A table drives the main test: each row loads a record, checks
 * the camera's defaults, edits the bytes, writes them, compares the logged request with the
 * converter's own output and reads the record back. The rows run one after another on the same
 * camera, whose log has to be cleared before each write so that the count covers that write alone.
 * Further tests check that a video write stays within its stream and that the voice file list can
 * be read.
 */
#include "device_protocol/paramaudio.h"
#include "device_protocol/paramdigitptz.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/parammask.h"
#include "device_protocol/paramosd.h"
#include "device_protocol/paramroi.h"
#include "device_protocol/paramstitch.h"
#include "device_protocol/paramvideo.h"
#include "device_protocol/paramvoicefile.h"
#include "tests/device_protocol/param_object/paramcamera.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The session and camera members used by the tests come from ParamCamera. gtest constructs a new
// fixture object for each test.
class MediaRoundTrip : public ParamCamera
{
protected:
    MediaRoundTrip()
        : ParamCamera(56)
    {
    }
};

// One media kind: what the camera's defaults hold and an edit; sub is the
// stream a write names.
struct Case
{
    int kind;
    // Sizes the byte buffers and the final comparison, so it must be the sizeof of the same record
    // type that the row's two lambdas cast to.
    size_t size;
    // Selects the logged requests to count. A wrong path would find no entry and fail the size
    // check.
    const char *setKey;
    int sub;
    std::function<void(const std::vector<char> &)> checkLoaded;
    // May only touch fields that a write for this row's sub carries, because the record read back
    // is compared with the edited one over its full size.
    std::function<void(std::vector<char> &)> edit;
};

// Views the buffer in place without copying or checking its size. The vector must hold at least
// sizeof(Record) bytes, and the reference dies if the vector reallocates.
template<typename Record> Record &As(std::vector<char> &bytes)
{
    return *reinterpret_cast<Record *>(bytes.data());
}

// Chosen for the checkLoaded lambdas, which receive a const vector and so cannot alter the loaded
// bytes by accident.
template<typename Record> const Record &As(const std::vector<char> &bytes)
{
    return *reinterpret_cast<const Record *>(bytes.data());
}

const Case kCases[] = {
    { NSD_PARAM_VIDEO, sizeof(NSD_VIDEO_CFG_S), "/cgi/media.cgi?set=video", 1,
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_VIDEO_CFG_S>(b);
          EXPECT_EQ(r.vi_width, 1920);
          EXPECT_EQ(r.venc[1].bitrate, 4096u);
          EXPECT_EQ(r.venc[2].width, 640);
      },
      [](std::vector<char> &b) {
          // The stream entry edited is index 1 because this row writes with sub 1. A change to
          // another entry would stay on the caller's side and break the comparison after reading
          // back.
          auto &r = As<NSD_VIDEO_CFG_S>(b);
          r.rotate = 2;
          r.venc[1].width = 2560;
          r.venc[1].height = 1440;
          // Larger than 2147483647, so the value survives only if it is handled as unsigned 32
          // bits in both directions.
          r.venc[1].bitrate = 3000000000u;
          r.venc[1].enc_type = 8;
      } },
    { NSD_PARAM_AUDIO, sizeof(NSD_AUDIO_CFG_S), "/cgi/media.cgi?set=audio", 0,
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_AUDIO_CFG_S>(b);
          EXPECT_EQ(r.sample_rate, 8000u);
          EXPECT_EQ(+r.bit, 16);
          EXPECT_EQ(+r.enable_anr, 1);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_AUDIO_CFG_S>(b);
          r.encode_type = 4;
          r.sample_rate = 16000;
          r.enable_aec = 1;
          r.denoise_level = 3;
      } },
    { NSD_PARAM_OSD, sizeof(NSD_OSD_CFG_S), "/cgi/media.cgi?set=osd", 0,
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_OSD_CFG_S>(b);
          EXPECT_STREQ(r.title_text, "Entrance");
          EXPECT_EQ(r.title.x, 70);
          EXPECT_EQ(r.alarm.color, 2u);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_OSD_CFG_S>(b);
          // Mixes the characters that need care in XML: quotes, an ampersand, angle brackets, the
          // sequence that ends a CDATA section, and a two-byte UTF-8 character.
          const char title[] = "Gate 'A' & <B> ]]> \xC3\xA9";
          // sizeof includes the terminator. The new title is longer than "Entrance", so no letters
          // of the old one remain behind the terminator to upset the bytewise comparison.
          std::memcpy(r.title_text, title, sizeof(title));
          std::memcpy(r.custom1_text, "Lot 3", 6);
          r.custom1.on = 1;
          r.hoursystem = 1;
          r.date.x = 40;
      } },
    { NSD_PARAM_MASK, sizeof(NSD_MASK_CFG_S), "/cgi/media.cgi?set=mask", 0,
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_MASK_CFG_S>(b);
          EXPECT_EQ(r.area[0].width, 20);
          EXPECT_EQ(+r.areaflag[0], 1);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_MASK_CFG_S>(b);
          r.on = 1;
          // Slot 5 lies beyond the area filled by default, so the empty slots between must keep
          // their places through the write and the read.
          r.area[5] = { 60, 60, 10, 10 };
          r.pan[5] = 1800;
          r.areaflag[5] = 1;
      } },
    { NSD_PARAM_ROI, sizeof(NSD_ROI_CFG_S), "/cgi/media.cgi?set=roi", 1,
      [](const std::vector<char> &b) { EXPECT_EQ(As<NSD_ROI_CFG_S>(b).area[0].width, 50); },
      [](std::vector<char> &b) {
          // Both the write and the read back name stream 1 through sub, so this edit goes to that
          // stream's region record.
          auto &r = As<NSD_ROI_CFG_S>(b);
          r.on = 1;
          r.area[1] = { 0, 0, 30, 30 };
      } },
    { NSD_PARAM_STITCH, sizeof(NSD_STITCH_CFG_S), "/cgi/media.cgi?set=stitch", 0,
      [](const std::vector<char> &b) { EXPECT_EQ(As<NSD_STITCH_CFG_S>(b).distance, 1000u); },
      [](std::vector<char> &b) {
          As<NSD_STITCH_CFG_S>(b).distance = 50000;
          As<NSD_STITCH_CFG_S>(b).mode = 1;
      } },
    { NSD_PARAM_DIGITPTZ, sizeof(NSD_DIGIT_PTZ_CFG_S), "/cgi/media.cgi?set=digitptz", 0,
      [](const std::vector<char> &b) { EXPECT_EQ(+As<NSD_DIGIT_PTZ_CFG_S>(b).multiple, 4); },
      [](std::vector<char> &b) { As<NSD_DIGIT_PTZ_CFG_S>(b).enable = 1; } },
};

} // namespace

TEST_F(MediaRoundTrip, WhatASetSendsIsTheBuildAndReadsBack)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.kind);
        // Starts from zero, as the buffer for reading back does. Bytes that no attribute fills are
        // then equal on both sides and the whole record can be compared.
        std::vector<char> loaded(c.size, 0);
        ASSERT_EQ(session->GetParam(c.kind, loaded.data(), 0, c.sub), 0);
        c.checkLoaded(loaded);

        std::vector<char> edited = loaded;
        c.edit(edited);
        // Drops the requests made while loading, so exactly one entry must remain for the write.
        camera->log().clear();
        ASSERT_EQ(session->SetParam(c.kind, edited.data(), 0, c.sub), 0);

        // create() returns a raw pointer, and the unique_ptr takes over its deletion. Building
        // with the same channel and sub as the write gives the text the session should have sent.
        std::unique_ptr<NETSDK::CBaseParam> converter(NETSDK::FindParamKind(c.kind)->create());
        std::string built;
        ASSERT_EQ(converter->Build(edited.data(), &built, 0, c.sub), 0);
        const QList<SimLogEntry> writes = camera->log().http(QString::fromLatin1(c.setKey));
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes[0].data.toStdString(), built);
        EXPECT_EQ(writes[0].answerCode, 0);

        std::vector<char> back(c.size, 0);
        ASSERT_EQ(session->GetParam(c.kind, back.data(), 0, c.sub), 0);
        // Covers every byte of the record, so a field lost in building, storing or parsing fails
        // here even if checkLoaded never looks at it.
        EXPECT_EQ(std::memcmp(back.data(), edited.data(), c.size), 0);
    }
}

TEST_F(MediaRoundTrip, VideoWriteChangesOnlyItsStream)
{
    NSD_VIDEO_CFG_S before {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_VIDEO, &before, 0, 0), 0);
    NSD_VIDEO_CFG_S edited = before;
    // Sets 99 in every stream entry, though the write names only stream 2. The entries for 0 and 1
    // must still read back with their earlier values, which shows that the caller's other edits
    // were not sent or stored.
    for (NSD_VENC_S &e : edited.venc)
        e.keyinterval = 99;
    ASSERT_EQ(session->SetParam(NSD_PARAM_VIDEO, &edited, 0, 2), 0);
    NSD_VIDEO_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_VIDEO, &back, 0, 0), 0);
    EXPECT_EQ(back.venc[2].keyinterval, 99);
    EXPECT_EQ(back.venc[0].keyinterval, before.venc[0].keyinterval);
    EXPECT_EQ(back.venc[1].keyinterval, before.venc[1].keyinterval);

    // A stream the record has no entry for is refused before anything is sent.
    camera->log().clear();
    EXPECT_NE(session->SetParam(NSD_PARAM_VIDEO, &edited, 0, 6), 0);
    EXPECT_TRUE(camera->log().http(QStringLiteral("/cgi/media.cgi?set=video")).isEmpty());
}

TEST_F(MediaRoundTrip, VoiceFilesAreListed)
{
    NSD_VOICE_FILE_LIST_S list {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_VOICE_FILE_LIST, &list, 0, 0), 0);
    EXPECT_STREQ(list.file[0].name, "doorbell");
    EXPECT_STREQ(list.file[2].name, "leave now");
    // The list starts zeroed, so entries the answer does not fill add nothing. A sum of 3
    // therefore also catches entries marked valid beyond the expected ones.
    int valid = 0;
    for (const NSD_VOICE_FILE_S &f : list.file)
        valid += f.valid;
    EXPECT_EQ(valid, 3);
}
