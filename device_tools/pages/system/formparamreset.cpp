/*
 * Lets the user pick one module, or the whole camera with some settings kept, and sends that reset
 * to the checked cameras. One table feeds both the combo box and the check made before sending,
 * and the module number travels as the item's data. ResetForm puts the choices back to their
 * defaults at construction and on each ShowParams, and the combo's change slot shows the retain
 * boxes just for the whole-camera row.
 */
#include "device_tools/pages/system/formparamreset.h"

#include "device_tools/pages/resetrequest.h"
#include "device_tools/showmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// One combo row: the untranslated text, run through tr() when the combo is filled, and the module
// number handed to ResetRequest::Build.
struct Module
{
    const char *text;
    int value;
};

// The order here is the order in the combo, and the first row is the one selected after ResetForm.
// A row added here is offered and accepted by the reset slot without further changes.
const Module kModules[] = {
    { QT_TRANSLATE_NOOP("FormParamReset", "Reset All"), ResetRequest::kWholeCamera },
    { QT_TRANSLATE_NOOP("FormParamReset", "Video Encode"), 3 },
    { QT_TRANSLATE_NOOP("FormParamReset", "Audio Encode"), 4 },
    { QT_TRANSLATE_NOOP("FormParamReset", "Port"), 25 },
    { QT_TRANSLATE_NOOP("FormParamReset", "Account"), 54 },
    { QT_TRANSLATE_NOOP("FormParamReset", "Local Network"), 27 },
    { QT_TRANSLATE_NOOP("FormParamReset", "Image"), 6 },
    { QT_TRANSLATE_NOOP("FormParamReset", "PTZ"), 125 },
};

QLabel *Indent(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(120);
    return label;
}

} // namespace

FormParamReset::FormParamReset(QWidget *parent)
    : ParamPage(parent)
{
    setObjectName(QStringLiteral("FormParamReset"));
    setWindowTitle(QStringLiteral("Form"));
    auto *group = new QGroupBox(tr("Device Reset"), this);
    group->setObjectName(QStringLiteral("groupBox_deviceReset"));
    auto *rows = new QVBoxLayout(group);

    auto *moduleRow = new QHBoxLayout;
    auto *moduleLabel = new QLabel(tr("Module:"), group);
    moduleLabel->setObjectName(QStringLiteral("label_module"));
    moduleLabel->setMinimumWidth(120);
    moduleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_module = new QComboBox(group);
    m_module->setObjectName(QStringLiteral("comboBox_module"));
    m_module->setMinimumWidth(200);
    moduleRow->addWidget(moduleLabel);
    moduleRow->addWidget(m_module);
    moduleRow->addStretch();
    rows->addLayout(moduleRow);

    m_resetAll = new QWidget(group);
    m_resetAll->setObjectName(QStringLiteral("widget_resetAll"));
    auto *retains = new QVBoxLayout(m_resetAll);
    retains->setContentsMargins(0, 0, 0, 0);
    // AddRetain makes its widgets children of m_resetAll, so that widget must exist by now; hiding
    // it hides all four rows together.
    m_retainIp = AddRetain(retains, "label", "checkBox_retainIP", tr("Retain IP"));
    m_retainAccount = AddRetain(retains, "label_2", "checkBox_retainAccount", tr("Retain Accout"));
    m_retainPort = AddRetain(retains, "label_3", "checkBox_retainPort", tr("Retain Port"));
    m_retainPtz = AddRetain(retains, "label_6", "checkBox_retainPtz", tr("Retain PTZ"));
    rows->addWidget(m_resetAll);

    auto *buttonRow = new QHBoxLayout;
    m_reset = new QPushButton(tr("Reset"), group);
    m_reset->setObjectName(QStringLiteral("pushButton_reset"));
    m_tip = new QLabel(group);
    m_tip->setObjectName(QStringLiteral("label_tipMessage"));
    m_tip->setMinimumWidth(200);
    m_tip->setWordWrap(true);
    buttonRow->addWidget(Indent(group, "label_4"));
    buttonRow->addWidget(m_reset);
    buttonRow->addWidget(m_tip);
    buttonRow->addStretch();
    rows->addLayout(buttonRow);

    auto *page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addStretch();
    SetTipLine(m_tip);
    SetOwnControls({ m_module, m_retainIp, m_retainAccount, m_retainPort, m_retainPtz });

    // Connected by hand although the slot and object names also fit Qt's naming scheme: a
    // connectSlotsByName call on this page would connect them twice, and one click would ask
    // twice.
    connect(m_reset, &QPushButton::clicked, this, &FormParamReset::on_pushButton_reset_clicked);
    connect(m_module, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormParamReset::on_comboBox_module_currentIndexChanged);
    ResetForm();
}

QCheckBox *FormParamReset::AddRetain(QVBoxLayout *rows, const char *indent, const char *name,
                                     const QString &text)
{
    auto *row = new QHBoxLayout;
    auto *box = new QCheckBox(text, m_resetAll);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(200);
    row->addWidget(Indent(m_resetAll, indent));
    row->addWidget(box);
    row->addStretch();
    rows->addLayout(row);
    return box;
}

void FormParamReset::ResetForm()
{
    // Without the clear, a second showing would list the 8 rows twice. Clearing and refilling also
    // fire the change slot, with index -1 and then with index 0 at a count of 1; its guard drops
    // both, so the lines after the loop set the visibility themselves.
    m_module->clear();
    for (const Module &module : kModules)
        m_module->addItem(QStringLiteral("%1").arg(tr(module.text)), module.value);
    m_resetAll->setVisible(true);
    m_retainIp->setChecked(true);
    m_retainAccount->setChecked(true);
    m_retainPort->setChecked(true);
    m_retainPtz->setChecked(false);
}

void FormParamReset::on_comboBox_module_currentIndexChanged(int index)
{
    if (index == -1 || m_module->count() < 2)
        return;
    // Index 3 is "Port" with data 25, which hides the boxes; index 0 carries kWholeCamera and
    // shows them.
    m_resetAll->setVisible(m_module->itemData(index).toInt() == ResetRequest::kWholeCamera);
}

void FormParamReset::on_pushButton_reset_clicked()
{
    if (ShowMessageBox(tr("Warning"), tr("Do you want to reset device?"), 3, this) == 1)
        return;
    // Filled by position, so the order must follow the fields of Keep. The boxes are read even
    // while hidden, and the values go to Build for a single module too.
    const ResetRequest::Keep keep { m_retainIp->isChecked(), m_retainAccount->isChecked(),
                                    m_retainPort->isChecked(), m_retainPtz->isChecked() };
    const int module = m_module->currentData().toInt();
    // With nothing selected currentData() is invalid and toInt() gives 0, so the number goes on
    // only if the table holds it.
    const bool known = std::any_of(std::begin(kModules), std::end(kModules),
                                   [module](const Module &row) { return row.value == module; });
    if (!known)
        return;
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    if (state != DeviceState::Ready)
        return;
    // Any non-zero return counts as a failure of the whole request. A whole-camera reset gets its
    // own text, which also announces the reboot.
    if (ResetRequest::Build(module, keep).SendToChecked() != 0)
        slot_failedTip();
    else if (module == ResetRequest::kWholeCamera)
        ShowTip(m_tip, true, tr("Reset success,ready to reboot!"));
    else
        slot_successTip();
}

void FormParamReset::slot_successTip()
{
    ShowTip(m_tip, true, tr("Reset success!"));
}

void FormParamReset::slot_failedTip()
{
    ShowTip(m_tip, false, tr("Reset failure!"));
}
