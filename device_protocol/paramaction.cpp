/*
 * Converts alarm actions between XML and packed records through tables of fields. Common
 * attributes go through kActionFields; the action type then selects a ParamGroup, which names one
 * child element and the table for the parameter union. Parse fills the slots of a whole
 * NSD_ACTION_CFG_S, whereas Build takes a single NSD_ACTION_S and writes its slot number from the
 * channel argument. The two record pointers are therefore not interchangeable.
 */
#include "device_protocol/paramaction.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Fields are listed by member, so the order here is free of the struct layout; it sets the order
// of the attributes in the request.
const RecordField kActionFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_S, valid),          NSD_TEXT_FIELD(NSD_ACTION_S, action_name, TextAlways),
    NSD_NUMBER_FIELD(NSD_ACTION_S, action_type),    NSD_NUMBER_FIELD(NSD_ACTION_S, dev_chn),
    NSD_NUMBER_FIELD(NSD_ACTION_S, prepare_second), NSD_NUMBER_FIELD(NSD_ACTION_S, action_millisec),
    NSD_NUMBER_FIELD(NSD_ACTION_S, save_type),      NSD_NUMBER_FIELD(NSD_ACTION_S, ftp_id),
    NSD_NUMBER_FIELD(NSD_ACTION_S, smtp_id),        NSD_NUMBER_FIELD(NSD_ACTION_S, act_mode),
};

const RecordField kSnapFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_SNAP_S, num),
    NSD_NUMBER_FIELD(NSD_ACTION_SNAP_S, snap_streamid),
    NSD_NUMBER_FIELD(NSD_ACTION_SNAP_S, interval),
};
const RecordField kRecordFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_RECORD_S, streamid),
    NSD_NUMBER_FIELD(NSD_ACTION_RECORD_S, audio),
    NSD_NUMBER_FIELD(NSD_ACTION_RECORD_S, timelapse),
    NSD_NUMBER_FIELD(NSD_ACTION_RECORD_S, prerectime),
    NSD_NUMBER_FIELD(NSD_ACTION_RECORD_S, timelapse_playfr),
};
const RecordField kPtzFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_PTZ_S, cmd),
    NSD_NUMBER_FIELD(NSD_ACTION_PTZ_S, param1),
    NSD_NUMBER_FIELD(NSD_ACTION_PTZ_S, param2),
};
const RecordField kDoFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_DO_S, status),
};
const RecordField kLightFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_LIGHT_S, status),
    NSD_NUMBER_FIELD(NSD_ACTION_LIGHT_S, light_frequency),
};
const RecordField kVoiceFields[] = {
    NSD_NUMBER_FIELD(NSD_ACTION_VOICE_S, num),
    NSD_NUMBER_FIELD(NSD_ACTION_VOICE_S, interval),
    NSD_NUMBER_FIELD(NSD_ACTION_VOICE_S, fileid),
};

// The child element of each action type that has parameters; every group starts
// at the beginning of the parameters.
struct ParamGroup
{
    uint8_t type;
    const char *element;
    const RecordField *fields;
    int count;
};

// Takes the count from the array's type, so it follows the table when a field is added.
template<size_t N>
constexpr ParamGroup Group(uint8_t type, const char *element, const RecordField (&fields)[N])
{
    return { type, element, fields, static_cast<int>(N) };
}

const ParamGroup kGroups[] = {
    Group(1, "snap", kSnapFields), Group(2, "record", kRecordFields), Group(3, "ptz", kPtzFields),
    Group(4, "do", kDoFields),     Group(6, "light", kLightFields),   Group(7, "voice", kVoiceFields),
};

// Null means the type has no parameters, as for 0 (none) and 5 (reboot).
const ParamGroup *GroupOf(uint8_t type)
{
    for (const ParamGroup &group : kGroups) {
        if (group.type == type)
            return &group;
    }
    return nullptr;
}

} // namespace

int CParamAction::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ACTION_CFG_S *>(record);
    for (const auto &[i, entry] : CRecordFields::IndexedElements(doc, "root/action", NSD_ACTION_COUNT)) {
        NSD_ACTION_S *action = &rec->action[i];
        // The common fields must be read first: the next step picks the parameter group by the
        // action_type now in the record.
        CRecordFields::Read(entry, action, kActionFields);
        if (const ParamGroup *group = GroupOf(action->action_type))
            CRecordFields::Read(doc->SelectNode(group->element, entry), &action->parameters, group->fields,
                                group->count);
    }
    return 0;
}

int CParamAction::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *action = static_cast<const NSD_ACTION_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("action").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, action, kActionFields);
    // Ends the start tag that Open began; attributes can't be added after this, only child
    // elements.
    w.Raw(">\n");
    // Only the group in force is written. Type 3 adds a "ptz" child with cmd, param1 and param2;
    // type 5 leaves the action without a child.
    if (const ParamGroup *group = GroupOf(action->action_type)) {
        w.Open(group->element);
        CRecordFields::Write(w, &action->parameters, group->fields, group->count);
        w.Raw("/>\n");
    }
    w.Raw("</action>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
