#pragma once

#include "device_tools/pages/export/customerfilepage.h"

#include "device_protocol/paramoemfiles.h"

#include <memory>

class QComboBox;
class QLabel;

// The Customization popup's "OEM" page: the files of the camera's OEM configuration folder
// ("/customer/config/OEM/000/"), listed from the camera's file list; the chosen one is shown.
class FormParamCustomerOem : public CustomerFilePage
{
    Q_OBJECT
public:
    static constexpr char kFolder[] = "/customer/config/OEM/000/";

    explicit FormParamCustomerOem(QWidget *parent);

public slots:
    void Load() override;
    // Also runs while a load empties or fills the list: an emptied list asks for the folder itself.
    void on_comboBox_files_currentIndexChanged(const QString &name);

private:
    QComboBox *m_files = nullptr;
    QLabel *m_total = nullptr;
    std::unique_ptr<NSD_OEM_FILE_LIST_S> m_list = std::make_unique<NSD_OEM_FILE_LIST_S>();
};
