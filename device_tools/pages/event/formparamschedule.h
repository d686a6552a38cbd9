#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramscheme.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class FormParamSchedule;
}

class QStandardItemModel;

// The "Schedule Setup" page: the camera's eight arming schemes, renamed and switched on or off
// here and saved to every ticked camera without time segments; "Edit" opens a scheme's editor,
// which saves its schedule and actions itself.
class FormParamSchedule : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 15; // bytes of UTF-8: what the record reads back

    explicit FormParamSchedule(QWidget *parent = nullptr);
    ~FormParamSchedule() override;

    // A name as stored in a scheme's field: UTF-8, at most 15 bytes cut on a character boundary,
    // zero-padded.
    static QByteArray NameField(const QString &text);
    // The text of a stored name (UTF-8).
    static QString NameText(const char (&field)[16]);

public slots:
    void slot_lineEdit_textChange(const QString &text);
    void slot_pushButton_edit_clicked();
    void slot_checkBox_stateChanged();
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    // The eight rows; connected marks the names and switches as the user's to change.
    void FillRows(bool connected);
    int SenderId() const;

    Ui::FormParamSchedule *ui;
    NSD_SCHEME_CFG_S m_record {};
    QStandardItemModel *m_model = nullptr;
};
