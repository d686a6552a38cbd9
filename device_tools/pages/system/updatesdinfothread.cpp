/*
 * Supplies PagePoller with the memory card request: Read fills m_info, and Report passes total,
 * free and formate to the page.
 */
#include "device_tools/pages/system/updatesdinfothread.h"

#include "device_tools/deviceobject.h"
#include "device_tools/pages/system/formparamsd.h"

#include "device_protocol/paramkindtable.h"

CUpdateSdInfoThread::CUpdateSdInfoThread(QObject *parent)
    : PagePoller(parent)
{
}

CUpdateSdInfoThread::~CUpdateSdInfoThread()
{
    // The thread must end while this class's Read and Report still exist, before the base
    // destructor runs.
    Finish();
}

int CUpdateSdInfoThread::Start(const QString &mac, FormParamSd *page)
{
    Begin(mac, page);
    return 0;
}

int CUpdateSdInfoThread::Stop()
{
    if (isRunning())
        Finish();
    return 0;
}

bool CUpdateSdInfoThread::Read(DeviceObject &device)
{
    m_info = NSD_SD_INFO_S {};
    return device.GetParam(NSD_PARAM_SD, &m_info, 0, 0) == 0;
}

void CUpdateSdInfoThread::Report(QObject *page)
{
    // The cast is unchecked; it holds because Start hands only a FormParamSd to Begin.
    emit static_cast<FormParamSd *>(page)->UpdateSdInfo(int(m_info.total), int(m_info.free),
                                                        int(m_info.formate));
}
