#pragma once

#include "device_tools/pages/parampage.h"

#include <cstddef>

class QCheckBox;
class NumberBinder;

// The shape the outside platform pages share: access on or off, identity authentication and the
// platform's port, read from the current camera and saved to every ticked one after the port was
// checked against the current camera's other ports. A subclass owns its form and its record and
// hands both over with BindForm(); fields it does not show travel back as read.
class PlatformPage : public ParamPage
{
    Q_OBJECT

public:
    PlatformPage(int kind, ServicePorts::Page row, QWidget *parent);

public slots:
    void on_pushButton_save_clicked();

protected:
    struct Form
    {
        QCheckBox *enable;
        QCheckBox *authorized;
        QLineEdit *port;
        QLabel *tip;
    };
    struct Fields
    {
        FieldAccess on;
        FieldAccess authorized;
        FieldAccess port;
    };

    // record: the subclass's record of size bytes, which outlives the page's binders.
    void BindForm(const Form &form, void *record, size_t size, Fields fields);

    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    bool CheckParam();

    const int m_kind;
    const ServicePorts::Page m_row;
    Form m_form {};
    void *m_record = nullptr;
    size_t m_size = 0;
    NumberBinder *m_port = nullptr;
};
