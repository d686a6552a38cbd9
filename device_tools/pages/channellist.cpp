/*
 * Fills a page's channel box from a count given directly or taken from a logged-in device.
 */
#include "device_tools/pages/channellist.h"

#include "device_tools/devicetoolsapp.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

void ChannelList::Fill(QComboBox *box, QWidget *row, int channels)
{
    const QSignalBlocker blocker(box);
    box->clear();
    if (channels < 2) {
        // The label is only a placeholder, but the data is a valid channel index for code that
        // reads it.
        box->addItem(QStringLiteral("0"), 0);
        box->setCurrentIndex(0);
        row->hide();
        return;
    }
    row->show();
    // Four channels give the labels 1 to 4 with data 0 to 3; a count of 100 stops at label 64.
    for (int i = 0; i < std::min(channels, int(kMaxChannels)); ++i)
        box->addItem(QString::number(i + 1), i);
}

bool ChannelList::FillFor(const QString &mac, QComboBox *box, QWidget *row)
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device || !device->IsLogin())
        return false;
    Fill(box, row, device->GetSysInfo().channelnum);
    return true;
}
