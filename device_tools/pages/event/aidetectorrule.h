#pragma once

#include "device_protocol/paramworkingstatus.h"

#include <QString>
#include <QVector>

#include <cstdint>

class DeviceObject;
class QWidget;

// The rule that a camera runs one AI detector at a time, for the page of one detector: before the
// page switches its detector on, or restores its defaults, the other detectors are examined on
// the current camera. With AI defaults support the camera's working status names the one that
// works and the user is asked to switch it off; without, the save is refused while another one
// is switched on.
class AiDetectorRule
{
public:
    using Flag = uint32_t NSD_AI_WORKING_STATUS_S::*;
    struct Module
    {
        int kind; // its record, examined without defaults support
        const char *runningName; // its name in the refusal
        Flag flag; // its flag in the working status
        const char *statusName; // its name in the question
    };
    struct Table
    {
        const char *context; // translation context of the texts
        int ownKind;
        int defaultsKind;
        Flag ownFlag;
        const char *question;
        Module others[3]; // in the order they are examined
    };
    static const Table &HumanVehicle();
    static const Table &CrossLine();
    static const Table &Face();
    static const Table &Intrusion();

    enum class ModuleState { Off, On, Absent };
    enum class Verdict { Go, Ask, Refuse };
    struct Decision
    {
        Verdict verdict = Verdict::Go;
        QString text; // the question or the refusal
    };
    // The decision from what was read: the other modules' switches (without defaults) or the
    // working status of each channel (with defaults).
    static Decision Decide(const Table &table, bool defaults, const QVector<ModuleState> &others,
                           const QVector<NSD_AI_WORKING_STATUS_S> &status);

    enum class Outcome { Go, Stop, Refused };
    // The check of a save that switches the detector on; selected is the page's channel, which a
    // switch-over sets to the page's detector alone. Messages go to parent.
    static Outcome CheckSwitchOn(const Table &table, DeviceObject &device, int selected, QWidget *parent);
    // The check before a reset to the defaults.
    static Outcome CheckReset(const Table &table, DeviceObject &device, int selected, QWidget *parent);

private:
    static QString Text(const Table &table, const char *source);
    static void ShowGetFailed(const Table &table, QWidget *parent);
    // The other modules' switches on channel 0; false after a failed read (message shown).
    static bool ReadOthers(const Table &table, DeviceObject &device, QVector<ModuleState> *others,
                           QWidget *parent);
    static bool ReadStatus(const Table &table, DeviceObject &device, QVector<NSD_AI_WORKING_STATUS_S> *status,
                           QWidget *parent);
    static Outcome Apply(const Table &table, DeviceObject &device, const Decision &decision, int selected,
                         QWidget *parent);
};
