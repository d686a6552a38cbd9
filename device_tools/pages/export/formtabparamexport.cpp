#include "device_tools/pages/export/formtabparamexport.h"

#include "ui_formtabparamexport.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/export/exportworkfolder.h"
#include "device_tools/uihelper.h"
#include "device_tools/widgets/devicetree.h"

#include <QRegExpValidator>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

constexpr int kTipMs = 2000;
const char kComboPopupStyle[] = "QComboBox{combobox-popup:0;}";

} // namespace

FormTabParamExport::FormTabParamExport(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormTabParamExport)
{
    // The by-name connections are made here, before any combo is filled.
    ui->setupUi(this);
    InitLanguageBoxes();
    InstallValidators();
    m_tree = std::make_unique<DeviceTree>(ui->treeWidget_device, tr("Device List"));
    InitOptionWidgets();
    ResetAccountOptions();
    ResetOverlayOptions();
    m_lastPath = UiHelper::publicDocumentsPath();
    SetOptionGroupsEnabled(false);
    for (QWidget *never :
         { static_cast<QWidget *>(ui->widget_stitchType), static_cast<QWidget *>(ui->checkBox_customDomeXml),
           static_cast<QWidget *>(ui->pushButton_addDomeXmlFile),
           static_cast<QWidget *>(ui->pushButton_viewDomeXmlFile),
           static_cast<QWidget *>(ui->checkBox_meari) })
        never->hide();
    // The boxes are refilled for each camera: each grows to its longest item, not only at first
    // show, and a narrow window scrolls rather than cutting an item.
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        QSizePolicy policy = combo->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Minimum);
        combo->setSizePolicy(policy);
    }
    for (QComboBox *combo : { ui->comboBox_language_def, ui->comboBox_customlg }) {
        combo->setStyleSheet(QString::fromLatin1(kComboPopupStyle));
        combo->setMaxVisibleItems(12);
    }
}

FormTabParamExport::~FormTabParamExport()
{
    // A run that waits for the camera's export: the files it leaves hold the camera's settings
    // (those it writes from now on are cleared as its request ends, unless a newer run has the
    // folder).
    if (m_work.Busy()) {
        ExportWorkFolder::StopRun(m_folderRun);
        m_work.Abandon();
        ExportWorkFolder::EndRun(m_folderRun);
    }
    delete ui;
}

void FormTabParamExport::InitLanguageBoxes()
{
    m_languages = {
        { 1, ui->tag_sys_checkBox_chinese },    { 2, ui->tag_sys_checkBox_english },
        { 3, ui->tag_sys_checkBox_russian },    { 4, ui->tag_sys_checkBox_french },
        { 5, ui->tag_sys_checkBox_japanese },   { 6, ui->tag_sys_checkBox_german },
        { 7, ui->tag_sys_checkBox_spanish },    { 8, ui->tag_sys_checkBox_portuguese },
        { 9, ui->tag_sys_checkBox_polish },     { 10, ui->tag_sys_checkBox_cn_traditional },
        { 11, ui->tag_sys_checkBox_persian },   { 12, ui->tag_sys_checkBox_thai },
        { 13, ui->tag_sys_checkBox_czech },     { 14, ui->tag_sys_checkBox_turkish },
        { 15, ui->tag_sys_checkBox_italian },   { 16, ui->tag_sys_checkBox_korean },
        { 17, ui->tag_sys_checkBox_vietnam },   { 18, ui->tag_sys_checkBox_bulgarian },
        { 19, ui->tag_sys_checkBox_ukrainian }, { 20, ui->tag_sys_checkBox_kyrgyz },
    };
}

void FormTabParamExport::InstallValidators()
{
    // Percent of the picture: 0 to 100 without leading zeros.
    const QRegExp percent(QStringLiteral("^(0|[1-9][0-9]?|100)$"));
    ui->lineEdit_fixedOsdX->setValidator(new QRegExpValidator(percent, ui->lineEdit_fixedOsdX));
    ui->lineEdit_fixedOsdY->setValidator(new QRegExpValidator(percent, ui->lineEdit_fixedOsdY));
    auto *mark = new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]+$"), Qt::CaseSensitive), this);
    for (QLineEdit *edit : { ui->lineEdit_osdMd, ui->lineEdit_osdDi, ui->lineEdit_osdHuman,
                             ui->lineEdit_osdVehicle, ui->lineEdit_osdPet, ui->lineEdit_osdFace })
        edit->setValidator(mark);
    // These two go into sysinfo.ini as values: a double quote or a line break would end them early.
    const QRegularExpression profileText(QStringLiteral("[^\"\\x00-\\x1f\\x7f]*"));
    for (QLineEdit *edit : { ui->lineEdit_webPluginUrl, ui->lineEdit_fixedOsdText })
        edit->setValidator(new QRegularExpressionValidator(profileText, edit));
}

// ---- Device tree ----

void FormTabParamExport::UpdateNetState(const QString &mac, int state)
{
    m_tree->UpdateNetState(mac, state);
}

void FormTabParamExport::AddOrUpdateDevice(const QString &mac)
{
    m_tree->AddOrUpdateDevice(mac);
}

void FormTabParamExport::RemoveDevice(const QString &mac)
{
    Q_UNUSED(mac);
}

void FormTabParamExport::RemoveAllRows()
{
    m_tree->RemoveAllRows();
}

QStringList FormTabParamExport::macs() const
{
    return m_tree->macs();
}

void FormTabParamExport::on_pushButton_clean_clicked()
{
    DeviceToolsApp::StopSearchNow();
    DeviceToolsApp::RemoveAllDevice();
    DeviceToolsApp::StartSearch(false);
}

void FormTabParamExport::SetOptionGroupsEnabled(bool enabled)
{
    ui->groupBox_CustomParam->setEnabled(enabled);
    ui->groupBox_customLogo->setEnabled(enabled);
    ui->groupBox_systemParam->setEnabled(enabled);
    ui->pushButton_export->setEnabled(enabled);
}

// ---- Message label ----

void FormTabParamExport::slot_messageTip(const QString &text)
{
    ui->label_tipMessage->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(255,0,0);}"));
    ui->label_tipMessage->setText(text);
    ++m_tipCount;
    QTimer::singleShot(kTipMs, this, &FormTabParamExport::slot_defaultTip);
}

void FormTabParamExport::slot_defaultTip()
{
    // Only the last of several messages in a row clears the label.
    if (m_tipCount < 2)
        ui->label_tipMessage->setText(QString());
    --m_tipCount;
}
