/*
 * Reads a camera's cuid for a page and posts the text together with a run number. The number grows
 * at each start and each stop, so a late report carries an older one.
 */
#include "device_tools/pages/platform/updatecuidinfothread.h"

#include "core_base/postedcall.h"
#include "device_tools/deviceobject.h"
#include "device_tools/pages/platform/formparammobileview.h"

#include "device_protocol/paramkindtable.h"

#include <QMetaObject>

#include <cstring>

CUpdateCuidInfoThread::CUpdateCuidInfoThread(QObject *parent)
    : PagePoller(parent)
{
}

CUpdateCuidInfoThread::~CUpdateCuidInfoThread()
{
    Finish();
}

int CUpdateCuidInfoThread::StartUpdate(const QString &mac, FormParamMobileView *page)
{
    if (isRunning())
        return 0;
    m_mac = mac;
    m_pollRun = ++m_runNumber;
    Begin(mac, page);
    return 0;
}

int CUpdateCuidInfoThread::StopUpdate()
{
    // A report of the run that ends, even one already on its way, is no longer taken.
    ++m_runNumber;
    if (isRunning())
        Finish();
    return 0;
}

bool CUpdateCuidInfoThread::Read(DeviceObject &device)
{
    m_reading = NSD_MOBILE_CUID_S {};
    // An empty cuid counts as a failed read.
    return device.GetParam(NSD_PARAM_MOBILE_CUID, &m_reading, 0, 0) == 0 && m_reading.cuid[0] != '\0';
}

void CUpdateCuidInfoThread::Report(QObject *page)
{
    const QString text
        = QString::fromUtf8(m_reading.cuid, int(strnlen(m_reading.cuid, sizeof m_reading.cuid)));
    // Copied now, because the posted call runs later, when m_pollRun may already belong to another
    // run.
    const quint64 run = m_pollRun;
    auto *form = static_cast<FormParamMobileView *>(page);
    MERZAN::PostCall(form, [form, text, run] { form->OnCuidFound(text, run); });
    EndRun();
}
