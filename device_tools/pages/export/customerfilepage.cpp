/*
 * Builds a page that downloads a file from a camera and shows it as text. A request starts a short
 * single-shot timer, whose timeout runs the derived page's Load(). LoadFixedFile() is a ready body
 * for it: it checks the login and the firmware gate, reads the network record for the HTTP port,
 * then fetches the file. The constructor builds the shell, and the derived page must call
 * BuildTopRow() before a tip can be shown, since that creates the tip label.
 */
#include "device_tools/pages/export/customerfilepage.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/camerafile.h"
#include "device_tools/recordtext.h"

#include "core_base/fwversion.h"
#include "device_protocol/paramkindtable.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>

#include <cstring>

CustomerFilePage::CustomerFilePage(const char *name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll, 0, 0);
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_grid = new QGridLayout(m_content);
    m_text = new QTextEdit(m_content);
    m_text->setObjectName(QStringLiteral("textEdit"));
    m_text->setReadOnly(true);
    // Row 0 stays free for the layout that BuildTopRow() adds.
    m_grid->addWidget(m_text, 1, 0);
    scroll->setWidget(m_content);

    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(kLoadDelayMs);
    connect(&m_loadTimer, &QTimer::timeout, this, &CustomerFilePage::Load);
    connect(this, &CustomerFilePage::RequestParam, this, &CustomerFilePage::OnRequestParam);
}

// Meant for the derived constructor: only there does Text() see the derived class's name, and the
// leading widgets must exist by then.
void CustomerFilePage::BuildTopRow(const QList<QWidget *> &leading)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : leading)
        row->addWidget(widget);
    m_refresh = new QPushButton(Text("Refresh"), m_content);
    m_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    row->addWidget(m_refresh);
    m_tip = new QLabel(m_content);
    m_tip->setObjectName(QStringLiteral("label_tipMessage"));
    m_tip->setMinimumWidth(200);
    row->addWidget(m_tip);
    row->addStretch();
    m_grid->addLayout(row, 0, 0);
    // Comes last, since the connection by name finds only children that already exist and have
    // their object names.
    QMetaObject::connectSlotsByName(this);
}

QString CustomerFilePage::Text(const char *source) const
{
    // metaObject() is virtual, so the context is the class of the actual page, provided that class
    // has Q_OBJECT.
    return QCoreApplication::translate(metaObject()->className(), source);
}

void CustomerFilePage::OnRequestParam()
{
    // Starting a running timer restarts it, so several requests within 10 ms end in one load.
    m_loadTimer.start();
}

void CustomerFilePage::on_pushButton_refresh_clicked()
{
    OnRequestParam();
}

void CustomerFilePage::slot_defaultTip()
{
    m_tip->setText(QString());
}

void CustomerFilePage::slot_failedTip()
{
    ShowRedTip("Failed to get parameters!");
}

void CustomerFilePage::slot_failedTipEx()
{
    ShowRedTip("File does not exist.");
}

void CustomerFilePage::ShowRedTip(const char *text)
{
    m_tip->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(255,0,0);}"));
    m_tip->setText(Text(text));
    // With the page as receiver, the call is dropped if the page is destroyed first.
    QTimer::singleShot(kTipResetMs, this, &CustomerFilePage::slot_defaultTip);
}

DevicePtr CustomerFilePage::ReadyDevice() const
{
    DevicePtr device = DeviceToolsApp::GetDeviceObject(m_mac);
    // A device that is known but not logged in is treated like a missing one.
    return device && device->IsLogin() ? device : DevicePtr();
}

bool CustomerFilePage::PassesGate(DeviceObject &device, const char *gate)
{
    // Zeroed first, so a field that GetSearchInfo() leaves alone does not hold stack garbage.
    DeviceSearchRecord search {};
    device.GetSearchInfo(&search);
    if (MERZAN::FwVersion::compare(RecordText(search.softwareVer), QLatin1String(gate)))
        return true;
    m_text->setPlainText(Text("Not supported in current version!"));
    return false;
}

// The camera's bytes are shown as plain text, up to the first zero byte: they are its data, not
// markup.
void CustomerFilePage::ShowFile(DeviceObject &device, const QString &path, int port)
{
    QByteArray file;
    if (CameraFile::Fetch(device, path, port, &file) != 0) {
        slot_failedTipEx();
        return;
    }
    // An empty file is no failure: no tip appears and the text area stays as it is.
    if (file.isEmpty())
        return;
    // The size bounds the search, so a file without a zero byte is shown whole; the five bytes a,
    // b, 0, c, d give a length of 2.
    const int length = int(strnlen(file.constData(), size_t(file.size())));
    m_text->setPlainText(QString::fromUtf8(file.constData(), length));
}

void CustomerFilePage::LoadFixedFile(const char *path, const char *gate)
{
    // Cleared first, so a load that stops early does not leave the previous file on show. Without
    // a ready device the page just stays blank, with no tip.
    m_text->clear();
    const DevicePtr device = ReadyDevice();
    if (!device || !PassesGate(*device, gate))
        return;
    if (device->GetParam(NSD_PARAM_NET, &m_net, 0, 0) != 0) {
        slot_failedTip();
        return;
    }
    ShowFile(*device, QString::fromUtf8(path), m_net.http);
}
