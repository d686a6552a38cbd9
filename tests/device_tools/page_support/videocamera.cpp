/*
 * Builds the XML answers that a simulated camera gives about its video streams, system information
 * and encoder abilities. Default attribute maps are merged with the caller's changes, turned into
 * elements and joined to a document by string appending. Setup puts the results into the camera's
 * configuration, so it has to run before the camera is created from it.
 */
#include "tests/device_tools/page_support/videocamera.h"

namespace {

using Attrs = VideoCamera::Attrs;

// Values in changes win and new keys are added. base is a copy, so the caller's defaults stay as
// they were.
Attrs With(Attrs base, const Attrs &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        base[it.key()] = it.value();
    return base;
}

// The element is left open, so the caller ends it with ">" or "/>". Attributes come out in key
// order, because QMap sorts them, and values are written unescaped.
QByteArray Element(const char *name, const Attrs &attrs)
{
    QByteArray text = QByteArray("<") + name;
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        text += ' ' + it.key().toUtf8() + "=\"" + it.value().toUtf8() + '"';
    return text;
}

const QList<QPair<int, int>> kMainSizes { { 1920, 1080 }, { 1280, 720 }, { 704, 576 } };
const QList<QPair<int, int>> kSubSizes { { 640, 360 }, { 352, 288 } };

} // namespace

QByteArray VideoCamera::Body(int channels, const Attrs &header, const QMap<int, Attrs> &streams)
{
    const Attrs head { { "vi_width", "1920" }, { "vi_height", "1080" }, { "system", "1" },
                       { "rotate", "0" },      { "mirror", "0" },       { "crop_width", "0" },
                       { "crop_height", "0" } };
    const Attrs main { { "qulity", "60" },      { "br_type", "2" },       { "enc_type", "1" },
                       { "keyinterval", "50" }, { "width", "1920" },      { "height", "1080" },
                       { "bitrate", "4096" },   { "fr_numerator", "25" }, { "fr_denominator", "1" },
                       { "profiles", "2" } };
    // Attributes not named here, such as enc_type and fr_denominator, carry over from main.
    const Attrs sub = With(main,
                           { { "qulity", "50" },
                             { "br_type", "1" },
                             { "keyinterval", "30" },
                             { "width", "640" },
                             { "height", "360" },
                             { "bitrate", "512" },
                             { "fr_numerator", "15" },
                             { "profiles", "1" } });
    QByteArray body = kPrologue;
    for (int ch = 0; ch < channels; ++ch) {
        // The caller's header is merged last, so it overrides the defaults, and the same header
        // goes to each channel.
        body += Element("video", With(With(head, { { "ch", QString::number(ch) } }), header)) + ">\n";
        for (int id = 0; id <= 3; ++id) {
            Attrs entry = id <= 1 ? main : sub;
            // Channel 0 gets 50 and channel 2 gets 52. This is set before the caller's changes, so
            // an entry for stream 1 can still replace it.
            if (id == 1)
                entry["keyinterval"] = QString::number(50 + ch);
            entry = With(entry, streams.value(id));
            // Set after the caller's changes, so an entry cannot alter the stream's number. An id
            // without an entry yields an empty map and keeps the defaults.
            entry["streamid"] = QString::number(id);
            body += Element("venc", entry) + "/>\n";
        }
        body += "</video>\n";
    }
    return body + "</root>\n";
}

QByteArray VideoCamera::SysInfo(int channels, int streams, int platform)
{
    return kPrologue
        + Element("sysinfo",
                  { { "id", "IPC0000002" },
                    { "machinetype", "IPC-B2040" },
                    { "channelnum", QString::number(channels) },
                    { "streamnum", QString::number(streams) },
                    { "hwplatform", QString::number(platform) } })
        + " />\n</root>\n";
}

QByteArray VideoCamera::ResList(int stream, const QList<QPair<int, int>> &sizes)
{
    QByteArray list = "<reslist stream='" + QByteArray::number(stream) + "'>";
    for (const auto &size : sizes)
        list += "<res width='" + QByteArray::number(size.first) + "' height='"
            + QByteArray::number(size.second) + "'/>";
    return list + "</reslist>";
}

void VideoCamera::Setup(SimCameraConfig &config)
{
    for (int stream = 1; stream <= 3; ++stream) {
        const QByteArray s = QByteArray::number(stream);
        config.abilityAnswers["stream=" + QString::number(stream)]
            = "<vilist><res width='1920' height='1080'/></vilist><venclist>"
              "<venc encodetype='1'><bitratetype>1</bitratetype><bitratetype>2</bitratetype>"
              "<profile>1</profile><profile>2</profile><profile>3</profile></venc>"
              "<venc encodetype='2'><bitratetype>1</bitratetype><bitratetype>2</bitratetype></venc>"
              "<venc encodetype='6'><bitratetype>2</bitratetype><profile>2</profile></venc></venclist>"
            + ResList(stream, stream == 1 ? kMainSizes : kSubSizes) + "<vbitrate stream='" + s
            + "' min='64' max='8192'/><gov min='1' max='150'/><qulity min='1' max='100'/>"
              "<framerate min='1' max='30'/><recommend_vbitrate min='512' max='2048'/>";
    }
    // The stream count of 4 matches ids 0 to 3 in Body. channelCount is read now, so it must be
    // set before Setup is called.
    config.fixtureBodies[kSysInfo] = SysInfo(config.channelCount, 4);
    config.fixtureBodies[kGet] = Body(config.channelCount);
}
