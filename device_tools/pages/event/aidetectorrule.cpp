/*
 * Decides whether one of four detectors may be switched on while the other three may be running.
 * Each detector has a static table with its record kinds, status flag, texts and three rivals. A
 * check reads the camera's state, Decide turns it into a verdict without touching the device, and
 * Apply shows the message and writes the new status if the user agrees. Cameras that support AI
 * defaults are judged by the status of each channel and lead to a question; others are judged by
 * the rivals' own records and lead to a refusal.
 */
#include "device_tools/pages/event/aidetectorrule.h"

#include "device_tools/deviceobject.h"
#include "device_tools/showmessagebox.h"

#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramface.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramperimeterintrusion.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

// This and the next two values choose the kind of message box.
constexpr int kMessageInfo = 0;
constexpr int kMessageWarning = 1;
constexpr int kMessageQuestion = 3;
// Apply stops on this answer from the question box and goes on with any other.
constexpr int kAnswerNo = 1;

// Room for any of the four detectors' records; only the leading "on" byte is used.
union AnyDetector {
    // GetParam fills the record of whichever kind is asked for, so the buffer must be as large as
    // the largest one. A detector added to a table needs its record here too.
    NSD_PERIMETER_CFG_S perimeter;
    NSD_LINE_CROSSING_CFG_S lineCrossing;
    NSD_PERIMETER_INTRUSION_CFG_S intrusion;
    NSD_FACE_CFG_S face;
};

// The count of channels, read again at each step; bounded as the channel selectors are.
int ChannelCount(const DeviceObject &device)
{
    return std::min<int>(device.GetSysInfo().channelnum, 64);
}

// Nothing reads this array at run time; the markers let Qt's translation tools find texts that
// Text looks up through variables. Context and source must match the tables and Decide exactly,
// down to the full-width comma, or the lookup falls back to the English source.
[[maybe_unused]] const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSmart", "Cross Line Detection"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Perimeter Protection"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Face Detection"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Face detection"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Enabling Human Vehicle Detection"),
    QT_TRANSLATE_NOOP("FormParamSmart", " will disable "),
    QT_TRANSLATE_NOOP("FormParamSmart", ".Continue?"),
    QT_TRANSLATE_NOOP("FormParamSmart", " are running，The operation is not allowed!"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Warning"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Human Vehicle Detection"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Perimeter Protection"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Face Detection"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Face detection"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Enabling Cross Line Detection"),
    QT_TRANSLATE_NOOP("FormParamLcd", " will disable "),
    QT_TRANSLATE_NOOP("FormParamLcd", ".Continue?"),
    QT_TRANSLATE_NOOP("FormParamLcd", " are running，The operation is not allowed!"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Warning"),
    QT_TRANSLATE_NOOP("FormParamFace", "Human Vehicle Detection"),
    QT_TRANSLATE_NOOP("FormParamFace", "Cross Line Detection"),
    QT_TRANSLATE_NOOP("FormParamFace", "Perimeter Protection"),
    QT_TRANSLATE_NOOP("FormParamFace", "Enabling Face detection"),
    QT_TRANSLATE_NOOP("FormParamFace", " will disable "),
    QT_TRANSLATE_NOOP("FormParamFace", ".Continue?"),
    QT_TRANSLATE_NOOP("FormParamFace", " are running，The operation is not allowed!"),
    QT_TRANSLATE_NOOP("FormParamFace", "Warning"),
    QT_TRANSLATE_NOOP("FormParamPid", "Human Vehicle Detection"),
    QT_TRANSLATE_NOOP("FormParamPid", "Cross Line Detection"),
    QT_TRANSLATE_NOOP("FormParamPid", "Face Detection"),
    QT_TRANSLATE_NOOP("FormParamPid", "Face detection"),
    QT_TRANSLATE_NOOP("FormParamPid", "Enabling Perimeter Protection"),
    QT_TRANSLATE_NOOP("FormParamPid", " will disable "),
    QT_TRANSLATE_NOOP("FormParamPid", ".Continue?"),
    QT_TRANSLATE_NOOP("FormParamPid", " are running，The operation is not allowed!"),
    QT_TRANSLATE_NOOP("FormParamPid", "Warning"),
};

} // namespace

const AiDetectorRule::Table &AiDetectorRule::HumanVehicle()
{
    // Each rival has two names, one for the refusal and one for the question; for the face
    // detector they differ in case. The table is built on the first call and lives until the
    // program ends, so the returned reference stays valid.
    static const Table table { "FormParamSmart",
                               NSD_PARAM_PERIMETER,
                               NSD_PARAM_PERIMETER_DEF,
                               &NSD_AI_WORKING_STATUS_S::ai_pv,
                               "Enabling Human Vehicle Detection",
                               { { NSD_PARAM_LINECROSSING, "Cross Line Detection",
                                   &NSD_AI_WORKING_STATUS_S::ai_vg, "Cross Line Detection" },
                                 { NSD_PARAM_PERIMETER_INTRUSION, "Perimeter Protection",
                                   &NSD_AI_WORKING_STATUS_S::ai_region, "Perimeter Protection" },
                                 { NSD_PARAM_FACE, "Face Detection", &NSD_AI_WORKING_STATUS_S::ai_face,
                                   "Face detection" } } };
    return table;
}

const AiDetectorRule::Table &AiDetectorRule::CrossLine()
{
    // The order of the rivals matters: the question names the first one found running in a
    // channel, and the refusal lists them in this order.
    static const Table table { "FormParamLcd",
                               NSD_PARAM_LINECROSSING,
                               NSD_PARAM_LINECROSSING_DEF,
                               &NSD_AI_WORKING_STATUS_S::ai_vg,
                               "Enabling Cross Line Detection",
                               { { NSD_PARAM_PERIMETER, "Human Vehicle Detection",
                                   &NSD_AI_WORKING_STATUS_S::ai_pv, "Human Vehicle Detection" },
                                 { NSD_PARAM_PERIMETER_INTRUSION, "Perimeter Protection",
                                   &NSD_AI_WORKING_STATUS_S::ai_region, "Perimeter Protection" },
                                 { NSD_PARAM_FACE, "Face Detection", &NSD_AI_WORKING_STATUS_S::ai_face,
                                   "Face detection" } } };
    return table;
}

const AiDetectorRule::Table &AiDetectorRule::Face()
{
    // The rivals are the three detectors other than the table's own, so a detector that is already
    // on does not block itself.
    static const Table table { "FormParamFace",
                               NSD_PARAM_FACE,
                               NSD_PARAM_FACE_DEF,
                               &NSD_AI_WORKING_STATUS_S::ai_face,
                               "Enabling Face detection",
                               { { NSD_PARAM_PERIMETER, "Human Vehicle Detection",
                                   &NSD_AI_WORKING_STATUS_S::ai_pv, "Human Vehicle Detection" },
                                 { NSD_PARAM_LINECROSSING, "Cross Line Detection",
                                   &NSD_AI_WORKING_STATUS_S::ai_vg, "Cross Line Detection" },
                                 { NSD_PARAM_PERIMETER_INTRUSION, "Perimeter Protection",
                                   &NSD_AI_WORKING_STATUS_S::ai_region, "Perimeter Protection" } } };
    return table;
}

const AiDetectorRule::Table &AiDetectorRule::Intrusion()
{
    // The face record is read as kind 106 also on cameras with the extended face kind.
    static const Table table { "FormParamPid",
                               NSD_PARAM_PERIMETER_INTRUSION,
                               NSD_PARAM_PERIMETER_INTRUSION_DEF,
                               &NSD_AI_WORKING_STATUS_S::ai_region,
                               "Enabling Perimeter Protection",
                               { { NSD_PARAM_PERIMETER, "Human Vehicle Detection",
                                   &NSD_AI_WORKING_STATUS_S::ai_pv, "Human Vehicle Detection" },
                                 { NSD_PARAM_LINECROSSING, "Cross Line Detection",
                                   &NSD_AI_WORKING_STATUS_S::ai_vg, "Cross Line Detection" },
                                 { NSD_PARAM_FACE, "Face Detection", &NSD_AI_WORKING_STATUS_S::ai_face,
                                   "Face detection" } } };
    return table;
}

QString AiDetectorRule::Text(const Table &table, const char *source)
{
    // The context belongs to one page, so the same English source can be translated differently on
    // each page.
    return QCoreApplication::translate(table.context, source);
}

// The result depends only on the arguments. With defaults set only status is examined, otherwise
// only others, so the unused list may be empty. If no rival runs, the decision is returned as it
// was constructed.
AiDetectorRule::Decision AiDetectorRule::Decide(const Table &table, bool defaults,
                                                const QVector<ModuleState> &others,
                                                const QVector<NSD_AI_WORKING_STATUS_S> &status)
{
    Decision decision;
    if (defaults) {
        // The first flag found ends the search. If channel 0 is idle and channel 1 has ai_vg and
        // ai_face set, the HumanVehicle table asks "Enabling Human Vehicle Detection will disable
        // Cross Line Detection.Continue?" and does not mention the face detector.
        for (const NSD_AI_WORKING_STATUS_S &channel : status) {
            for (const Module &module : table.others) {
                // The flag is a pointer to a member of the status record, which lets one loop
                // serve all four tables.
                if (channel.*module.flag == 0)
                    continue;
                decision.verdict = Verdict::Ask;
                decision.text = Text(table, table.question) + Text(table, " will disable ")
                    + Text(table, module.statusName) + Text(table, ".Continue?");
                return decision;
            }
        }
        return decision;
    }
    QStringList running;
    // Entry i belongs to row i of the table, and the limit of 3 keeps a longer list from reading
    // past the rows. Off and Absent both count as not running.
    for (int i = 0; i < others.size() && i < 3; ++i) {
        if (others[i] == ModuleState::On)
            running << Text(table, table.others[i].runningName);
    }
    if (!running.isEmpty()) {
        decision.verdict = Verdict::Refuse;
        // With the HumanVehicle table and the states On, On, Off, the text starts "Cross Line
        // Detection & Perimeter Protection are running".
        decision.text = running.join(QStringLiteral(" & "))
            + Text(table, " are running，The operation is not allowed!");
    }
    return decision;
}

void AiDetectorRule::ShowGetFailed(const Table &table, QWidget *parent)
{
    ShowMessageBox(Text(table, "Get Parameters"), Text(table, "Failed to get parameters!"), kMessageInfo,
                   parent);
}

// Fills others with one state per rival, in table order. On false the user has already seen the
// message, so the caller only has to stop.
bool AiDetectorRule::ReadOthers(const Table &table, DeviceObject &device, QVector<ModuleState> *others,
                                QWidget *parent)
{
    others->clear();
    for (const Module &module : table.others) {
        AnyDetector record;
        // Clears the whole union, where an empty initializer would set only its first member; a
        // leading byte that the call leaves alone then reads as off.
        std::memset(&record, 0, sizeof record);
        const int result = device.GetParam(module.kind, &record, 0, 0);
        // A camera without the function, or whose answer has no detector of this channel.
        if (result == NSD_CODE_NO_SUCH_OPTION || result == NETSDK_ERR_NO_RECORD) {
            // A missing function still gets an entry, because Decide matches states to rivals by
            // position.
            others->append(ModuleState::Absent);
            continue;
        }
        if (result != 0) {
            ShowGetFailed(table, parent);
            return false;
        }
        // Every record starts with its "on" byte, so the first byte of the union answers for
        // whichever kind was read. Any value but 0 counts as on.
        others->append(reinterpret_cast<const uint8_t &>(record) != 0 ? ModuleState::On : ModuleState::Off);
    }
    return true;
}

// Collects one status per channel, so the position in the list is the channel index. A camera that
// reports no channels gives an empty list and true, and Decide then finds nothing running.
bool AiDetectorRule::ReadStatus(const Table &table, DeviceObject &device,
                                QVector<NSD_AI_WORKING_STATUS_S> *status, QWidget *parent)
{
    status->clear();
    for (int channel = 0; channel < ChannelCount(device); ++channel) {
        NSD_AI_WORKING_STATUS_S one {};
        const int result = device.GetParam(NSD_PARAM_WORKINGSTATUS, &one, channel, 0);
        // No status for this channel: no detector of it runs.
        if (result == NETSDK_ERR_NO_RECORD) {
            // Cleared again, so that nothing the failed call may have written counts as a running
            // detector.
            one = NSD_AI_WORKING_STATUS_S {};
        } else if (result != 0) {
            ShowGetFailed(table, parent);
            return false;
        }
        status->append(one);
    }
    return true;
}

// Carries out the verdict. Refused means the user was told that rivals are running; Stop means the
// user declined or the camera did not take the new status.
AiDetectorRule::Outcome AiDetectorRule::Apply(const Table &table, DeviceObject &device,
                                              const Decision &decision, int selected, QWidget *parent)
{
    switch (decision.verdict) {
    case Verdict::Go:
        return Outcome::Go;
    case Verdict::Refuse:
        ShowMessageBox(Text(table, "Warning"), decision.text, kMessageWarning, parent);
        return Outcome::Refused;
    case Verdict::Ask:
        break;
    }
    if (ShowMessageBox(Text(table, "Warning"), decision.text, kMessageQuestion, parent) == kAnswerNo)
        return Outcome::Stop;
    // Only the detector's own flag is set and the others stay 0, which is how the rivals are
    // switched off: with the HumanVehicle table, ai_pv is 1 while ai_vg, ai_region and ai_face are
    // 0. The record goes to the selected channel.
    NSD_AI_WORKING_STATUS_S only {};
    only.*table.ownFlag = 1;
    if (device.SetParam(NSD_PARAM_WORKINGSTATUS, &only, selected, 0) != 0) {
        ShowGetFailed(table, parent);
        return Outcome::Stop;
    }
    return Outcome::Go;
}

// Entry point for switching the detector on. It reads, decides and applies in that order, and the
// caller should go on only when the outcome is Go.
AiDetectorRule::Outcome AiDetectorRule::CheckSwitchOn(const Table &table, DeviceObject &device, int selected,
                                                      QWidget *parent)
{
    const bool defaults = device.SupportsAiDefaults();
    // Only one of the two lists gets filled, depending on defaults; Decide ignores the other.
    QVector<ModuleState> others;
    QVector<NSD_AI_WORKING_STATUS_S> status;
    const bool read
        = defaults ? ReadStatus(table, device, &status, parent) : ReadOthers(table, device, &others, parent);
    if (!read)
        return Outcome::Stop;
    return Apply(table, device, Decide(table, defaults, others, status), selected, parent);
}

// A reset matters to the rivals only if the default settings switch this detector on, so the
// defaults are read first.
AiDetectorRule::Outcome AiDetectorRule::CheckReset(const Table &table, DeviceObject &device, int selected,
                                                   QWidget *parent)
{
    // Without AI defaults the outcome of a reset cannot be read beforehand, so it is treated like
    // switching the detector on.
    if (!device.SupportsAiDefaults())
        return CheckSwitchOn(table, device, selected, parent);
    for (int channel = 0; channel < ChannelCount(device); ++channel) {
        AnyDetector defaults;
        std::memset(&defaults, 0, sizeof defaults);
        // Any result but 0 ends the reset here, a missing record included, unlike in the two
        // reading methods above.
        if (device.GetParam(table.defaultsKind, &defaults, channel, 0) != 0) {
            ShowGetFailed(table, parent);
            return Outcome::Stop;
        }
        // One channel whose default is on is enough. With the defaults 0, 0, 1, 0 the loop ends at
        // channel 2 and the full check runs once for the selected channel.
        if (reinterpret_cast<const uint8_t &>(defaults) != 0)
            return CheckSwitchOn(table, device, selected, parent);
    }
    // Every channel's default is off, so the reset starts no detector and the rivals need not be
    // asked about.
    return Outcome::Go;
}
