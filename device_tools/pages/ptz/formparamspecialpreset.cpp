/*
 * Lists, as read-only text, the preset commands that work the special functions of one camera's
 * PTZ module. ReadParams picks a table from the camera's module type bits and, where the firmware
 * gives it, the type name, and keeps it in m_lines. ShowParams then reveals one row for each of
 * those lines. PrepareLoad empties m_lines and hides all rows, so ShowParams has only to turn on
 * what the new camera needs. RowWidgets is the single link between a Row value and its widgets.
 */
#include "device_tools/pages/ptz/formparamspecialpreset.h"

#include "ui_formparamspecialpreset.h"

#include "core_base/fwversion.h"
#include "device_protocol/paramkindtable.h"

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSpecialPreset", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSpecialPreset", "Failed to get parameters!"),
};

using Row = FormParamSpecialPreset::Row;
using Lines = QVector<FormParamSpecialPreset::Line>;

// These texts are only marked for translation here and stay in the source language until
// ShowParams passes them to tr(). The context string has to match the class name, otherwise tr()
// finds no translation.
const char kLensInit[] = QT_TRANSLATE_NOOP("FormParamSpecialPreset", "set 253 + call 252");
const char kLensInitUnsharp[] = QT_TRANSLATE_NOOP(
    "FormParamSpecialPreset", "set 253 + call 252 (if lens still unsharp : set 106 + call 64)");
const char kIdleOn90[] = QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 105 (90s start)");
const char kIdleOff[] = QT_TRANSLATE_NOOP("FormParamSpecialPreset", "set 105");
const char kIdleType[]
    = QT_TRANSLATE_NOOP("FormParamSpecialPreset",
                        "call 101 (preset 1), call 102 (360 scan), call 103 (A-B scan), call 104 (patrol 1)");
const char kReset115[] = QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 115");
const char kPatrol41[] = QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 41");

// A row without an entry stays hidden: this table has no IdleActionType, so that row does not
// appear for the default module.
const Lines kDefaultBit16 = {
    { Row::TrackingOn,
      QT_TRANSLATE_NOOP("FormParamSpecialPreset",
                        "set 88 + call 97 (Guard position tracking), call 98 (patrol tracking)") },
    { Row::TrackingOff, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 96") },
    { Row::AutoTour, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 101") },
    { Row::IdleActionOn, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "set 125 (300s start)") },
    { Row::IdleActionOff, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 125") },
    { Row::LensInit, kLensInit },
    { Row::ResetDefault, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "set 106 + call 64") },
    { Row::Wiper, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 71 (wipe 3 times)") },
};

const Lines kBit17 = {
    { Row::IdleActionOn, kIdleOn90 },
    { Row::IdleActionOff, kIdleOff },
    { Row::LensInit, kLensInit },
    { Row::ResetDefault, kReset115 },
};

// OtherBit16 replaces entries 0 and 1 by position, so the two tracking lines have to stay first,
// in this order.
const Lines kBit19 = {
    { Row::TrackingOn,
      QT_TRANSLATE_NOOP("FormParamSpecialPreset",
                        "set 56 + call 56 (Guard position tracking), call 57 (patrol "
                        "tracking)") },
    { Row::TrackingOff, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 58") },
    { Row::AutoTour, kPatrol41 },
    { Row::IdleActionOn, kIdleOn90 },
    { Row::IdleActionOff, kIdleOff },
    { Row::IdleActionType, kIdleType },
    { Row::LensInit, kLensInitUnsharp },
    { Row::ResetDefault, kReset115 },
};

// kBit19 with a second choice of presets for auto tracking.
Lines OtherBit16()
{
    // QVector shares its data until written to, so the first lines[0] below makes a private copy
    // and kBit19 keeps its own texts.
    Lines lines = kBit19;
    lines[0].text = QT_TRANSLATE_NOOP("FormParamSpecialPreset",
                                      "set 56 + call 56 or set 92 + call 92 (Guard position "
                                      "tracking), call 57 (patrol tracking)");
    lines[1].text = QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 58 or call 94");
    return lines;
}

// The list is taken by value, so the shared table passed in stays whole.
Lines Without(Lines lines, Row row)
{
    // remove_if moves the kept lines to the front in their old order and erase cuts off the rest;
    // if no line matches, the list comes back unchanged.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [row](const auto &l) { return l.row == row; }),
                lines.end());
    return lines;
}

} // namespace

FormParamSpecialPreset::FormParamSpecialPreset(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamSpecialPreset)
{
    ui->setupUi(this);
}

FormParamSpecialPreset::~FormParamSpecialPreset()
{
    // The Ui object has no Qt parent, so it is freed here; the widgets it points to are children
    // of the page and go with it.
    delete ui;
}

QVector<FormParamSpecialPreset::Line> FormParamSpecialPreset::Lines(quint32 externalType,
                                                                    const QString &typeName)
{
    // The bits are tested from 16 upwards and the first one set decides: 0x30000 has bits 16 and
    // 17 set and gets a bit 16 table, not kBit17.
    if (externalType & 0x10000)
        return typeName == QLatin1String(kDefaultPtzType) ? kDefaultBit16 : OtherBit16();
    if (externalType & 0x20000)
        return kBit17;
    if (externalType & 0x40000)
        return { { Row::LensInit, kLensInit } };
    if (externalType & 0x80000)
        return kBit19;
    if (externalType & 0x100000)
        return { { Row::LensInit, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 111") } };
    if (externalType & 0x200000)
        return Without(kBit19, Row::LensInit);
    // Reached when none of bits 16 to 21 is set, 0 included, so even an unknown module shows a
    // lens line.
    return { { Row::LensInit, QT_TRANSLATE_NOOP("FormParamSpecialPreset", "call 111 + call 222") } };
}

QString FormParamSpecialPreset::TypeName(const NSD_PTZ_TYPE_S &record)
{
    // A name that fills the whole field has no terminating zero, so strnlen stops the length at
    // the size of the array.
    return QString::fromUtf8(record.type, int(strnlen(record.type, sizeof record.type)));
}

bool FormParamSpecialPreset::ReadsTypeName(const QString &firmware)
{
    return MERZAN::FwVersion::isNewerThan_1_0_3_24(firmware);
}

void FormParamSpecialPreset::PrepareLoad()
{
    m_lines.clear();
    // Every value below RowCount goes through RowWidgets, so a new Row needs its own case there;
    // otherwise it would share the wiper's widgets.
    for (int row = 0; row < RowCount; ++row) {
        QWidget *widget = nullptr;
        QLineEdit *edit = nullptr;
        RowWidgets(Row(row), &widget, &edit);
        widget->hide();
        edit->clear();
    }
}

bool FormParamSpecialPreset::ReadParams(DeviceObject &device)
{
    // Cameras whose firmware is not asked keep this name, so with bit 16 set they get
    // kDefaultBit16.
    QString typeName = QLatin1String(kDefaultPtzType);
    if (ReadsTypeName(device.GetVersion())) {
        NSD_PTZ_TYPE_S record {};
        // A failed read returns before m_lines is assigned, so no lines are left to be taken for
        // this camera's.
        if (device.GetParam(NSD_PARAM_PTZ_TYPE, &record, 0, 0) != 0)
            return false;
        typeName = TypeName(record);
    }
    m_lines = Lines(device.GetSysInfo().externaltype, typeName);
    return true;
}

void FormParamSpecialPreset::ShowParams()
{
    // qAsConst keeps the loop from detaching the shared vector, which would copy the table for
    // nothing.
    for (const Line &line : qAsConst(m_lines)) {
        QWidget *widget = nullptr;
        QLineEdit *edit = nullptr;
        RowWidgets(line.row, &widget, &edit);
        edit->setText(tr(line.text));
        // setText leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows its beginning.
        edit->setCursorPosition(0);
        widget->show();
    }
}

void FormParamSpecialPreset::RowWidgets(Row row, QWidget **widget, QLineEdit **edit) const
{
    // Each branch, default included, sets both pointers, so callers use them without a null check.
    switch (row) {
    case TrackingOn:
        *widget = ui->widget_tracking_on;
        *edit = ui->lineEdit_tracking_on;
        break;
    case TrackingOff:
        *widget = ui->widget_tracking_off;
        *edit = ui->lineEdit_tracking_off;
        break;
    case AutoTour:
        *widget = ui->widget_autotour;
        *edit = ui->lineEdit_autotour;
        break;
    case IdleActionOn:
        *widget = ui->widget_idleactionon;
        *edit = ui->lineEdit_idleactionon;
        break;
    case IdleActionOff:
        *widget = ui->widget_idleactionoff;
        *edit = ui->lineEdit_idleactionoff;
        break;
    case IdleActionType:
        *widget = ui->widget_idleactiontype;
        *edit = ui->lineEdit_idleactiontype;
        break;
    case LensInit:
        *widget = ui->widget_lensinit;
        *edit = ui->lineEdit_lensinit;
        break;
    case ResetDefault:
        *widget = ui->widget_reset_default;
        *edit = ui->lineEdit_reset_default;
        break;
    default:
        *widget = ui->widget_wiper;
        *edit = ui->lineEdit_wiper;
        break;
    }
}
