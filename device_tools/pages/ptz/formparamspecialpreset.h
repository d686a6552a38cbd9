#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramptztype.h"

#include <QVector>

namespace Ui {
class FormParamSpecialPreset;
}

// The "Special Preset" page: a read-only list of the presets that switch the special functions of
// the current camera's PTZ module, chosen by its module type and, for one module, its type name.
class FormParamSpecialPreset : public ParamPage
{
    Q_OBJECT

public:
    // The type name cameras report for the older module of type bit 16.
    static constexpr const char *kDefaultPtzType = "KT67N-WB9";

    enum Row {
        TrackingOn,
        TrackingOff,
        AutoTour,
        IdleActionOn,
        IdleActionOff,
        IdleActionType,
        LensInit,
        ResetDefault,
        Wiper,
        RowCount
    };
    struct Line
    {
        Row row;
        const char *text; // untranslated, in this page's context
    };

    explicit FormParamSpecialPreset(QWidget *parent = nullptr);
    ~FormParamSpecialPreset() override;

    // The rows a module shows, in row order: the first of the type bits 16 to 21 set in
    // externalType picks the table; only bit 16 looks at the type name (exact, case-sensitive).
    static QVector<Line> Lines(quint32 externalType, const QString &typeName);
    // The record's text up to its first zero byte and never past its 32 bytes, as UTF-8.
    static QString TypeName(const NSD_PTZ_TYPE_S &record);
    // The module type name is asked for only from firmware newer than V1.0.3.24.
    static bool ReadsTypeName(const QString &firmware);

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    void PrepareLoad() override;

private:
    void RowWidgets(Row row, QWidget **widget, QLineEdit **edit) const;

    Ui::FormParamSpecialPreset *ui;
    QVector<Line> m_lines;
};
