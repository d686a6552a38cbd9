/*
 * Supplies PagePoller with one camera request and one signal: Read fills m_info, and Report passes
 * its total and free figures to the page.
 */
#include "device_tools/pages/system/updatenasinfothread.h"

#include "device_tools/deviceobject.h"
#include "device_tools/pages/system/formparamnas.h"

#include "device_protocol/paramkindtable.h"

CUpdateNasInfoThread::CUpdateNasInfoThread(QObject *parent)
    : PagePoller(parent)
{
}

CUpdateNasInfoThread::~CUpdateNasInfoThread()
{
    // Finished here because Read and Report no longer resolve to this class once the base
    // destructor runs.
    Finish();
}

int CUpdateNasInfoThread::Start(const QString &mac, FormParamNas *page)
{
    Restart(mac, page);
    return 0;
}

int CUpdateNasInfoThread::Stop()
{
    Halt(false);
    return 0;
}

bool CUpdateNasInfoThread::Read(DeviceObject &device)
{
    // Cleared so that no figure of the previous reading is left over.
    m_info = NSD_NAS_INFO_S {};
    return device.GetParam(NSD_PARAM_NASINFO, &m_info, 0, 0) == 0;
}

void CUpdateNasInfoThread::Report(QObject *page)
{
    emit static_cast<FormParamNas *>(page)->UpdateNasInfo(int(m_info.total), int(m_info.free));
}
