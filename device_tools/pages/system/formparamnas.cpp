/*
 * Shows and saves a camera's NFS server and path, and keeps its total and free capacity up to date
 * while the page is open. A load reads the record into m_record, shows it in the bound edits and
 * starts the update thread, which is given the page itself. The capacity comes in through
 * UpdateNasInfo and does not touch the record. A save goes the other way: the edits are checked,
 * stored into the same m_record and sent to the ticked cameras. The thread has to end before the
 * page does.
 */
#include "device_tools/pages/system/formparamnas.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/system/systemform.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamNas", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamNas", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamNas", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamNas", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamNas", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamNas", "Configuration failure!"),
};

constexpr int kCaptionWidth = 180;

} // namespace

// BuildForm has to come first: it creates the tip label and the edits that SetTipLine and Bind are
// given, which are null until then.
FormParamNas::FormParamNas(QWidget *parent)
    : ParamPage(parent)
{
    BuildForm();
    SetTipLine(m_tip);
    // Both texts keep a terminating zero in their fields.
    Bind<TextBinder>(m_server, PAGE_TEXT(m_record.server));
    Bind<TextBinder>(m_path, PAGE_TEXT(m_record.path));
    // The page listens to its own signals. With Qt's default connection type an emit from another
    // thread is queued to the page's thread, the only one that may touch the labels and edits.
    connect(this, &FormParamNas::StopUpdateNasInfo, this, &FormParamNas::OnStopUpdateNasInfo);
    connect(this, &FormParamNas::UpdateNasInfo, this, &FormParamNas::OnUpdateNasInfo);
}

// Stop alone is not enough: the thread was started with a pointer to this page, so wait() blocks
// until it has finished and cannot reach a destroyed object.
FormParamNas::~FormParamNas()
{
    m_updateThread.Stop();
    m_updateThread.wait();
}

void FormParamNas::BuildForm()
{
    using namespace SystemForm;
    setObjectName(QStringLiteral("FormParamNas"));
    setWindowTitle(QStringLiteral("Form"));
    resize(699, 450);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    m_total = Field(content, "lineEdit_totalSize", 200, true);
    m_free = Field(content, "lineEdit_freeSpace", 200, true);
    m_server = Field(content, "lineEdit_server", 200);
    m_server->setMaxLength(int(sizeof m_record.server));
    m_path = Field(content, "lineEdit_path", 200);
    m_path->setMaxLength(int(sizeof m_record.path));
    auto *grid = new QGridLayout;
    // Adds one line of the form: caption, edit and, if unit is not null, a text behind the edit.
    // The server line passes nullptr and leaves column 2 empty.
    const auto row = [&](int at, const char *caption, const QString &text, QLineEdit *edit, const char *unit,
                         const QString &unitText) {
        grid->addWidget(Caption(content, caption, text, kCaptionWidth), at, 0);
        grid->addWidget(edit, at, 1);
        if (unit)
            grid->addWidget(Text(content, unit, unitText), at, 2);
    };
    row(0, "label_totalSize", tr("Total Capacity:"), m_total, "label_totalSizeTip", tr("M"));
    row(1, "label_freeSpace", tr("Available Space:"), m_free, "label_freeSpaceTip", tr("M"));
    row(2, "label_server", tr("Server:"), m_server, nullptr, QString());
    row(3, "label_path", tr("Path:"), m_path, "label_pathTip", tr("(NFS:cat /etc/exports)"));
    // Column 3 holds no widget and takes all spare width, so captions, edits and units stay
    // together at the left.
    grid->setColumnStretch(3, 1);

    QPushButton *save = Button(content, "pushButton_save", tr("Save"));
    QPushButton *refresh = Button(content, "pushButton_refresh", tr("Refresh"));
    m_tip = TipLabel(content, 200, false);
    auto *buttons = new QHBoxLayout;
    // An empty indent as wide as the caption column, so the buttons start below the edits.
    buttons->addWidget(Indent(content, "label_3", kCaptionWidth));
    buttons->addWidget(save);
    buttons->addWidget(refresh);
    buttons->addWidget(m_tip);
    buttons->addStretch();

    auto *rows = new QVBoxLayout(content);
    rows->addLayout(grid);
    rows->addLayout(buttons);
    rows->addStretch();
    connect(save, &QPushButton::clicked, this, &FormParamNas::on_pushButton_save_clicked);
}

// Clears the record first, so nothing of the camera shown before survives a failed or partial
// read. What is read here is also the base of the next save: fields without an edit go back as
// they came.
bool FormParamNas::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_NAS, &m_record, 0, 0) == 0;
}

void FormParamNas::ShowParams()
{
    ShowFields();
    // Zeros stand in until the first update arrives, so the capacity of the previously shown
    // camera is not taken for this one's.
    m_total->setText(QStringLiteral("0"));
    m_free->setText(QStringLiteral("0"));
    m_updateThread.Start(GetMac(), this);
}

// Does not wait for the thread to finish; the destructor does that.
void FormParamNas::OnStopUpdateNasInfo()
{
    m_updateThread.Stop();
}

void FormParamNas::OnUpdateNasInfo(int total, int free)
{
    m_total->setText(QString::number(total));
    m_free->setText(QString::number(free));
}

// Checks both texts before it changes anything, the server first, and reports only the first
// refusal. It also edits the form, so it has to run before the fields are stored.
bool FormParamNas::VerifyData()
{
    if (PageChecks::HasCjk(m_server->text())) {
        slot_failedParamTip(tr("Server url special characters exist!"));
        return false;
    }
    if (PageChecks::HasCjk(m_path->text())) {
        slot_failedParamTip(tr("Path special characters exist!"));
        return false;
    }
    // "mnt/cam" becomes "/mnt/cam", and an empty path becomes "/". The change is made in the edit
    // itself, so the user sees the path that will be sent.
    if (!m_path->text().startsWith(QLatin1Char('/')))
        m_path->setText(QLatin1Char('/') + m_path->text());
    return true;
}

void FormParamNas::on_pushButton_save_clicked()
{
    // The checks run from left to right and stop at the first refusal. A missing tick is found
    // last, so the path may already have its "/" when nothing is sent.
    if (!CheckLoaded(m_tip) || !VerifyData() || !CheckTicked())
        return;
    // Has to follow VerifyData: stored earlier, the record would hold the path without the added
    // "/".
    StoreFields();
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_NAS, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}
