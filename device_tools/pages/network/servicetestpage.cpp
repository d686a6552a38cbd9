/*
 * A press of the test button sends one command to the ticked cameras, then has the poller follow
 * the page's current camera. Whatever comes back carries a run number and counts only while it
 * equals m_testRun. A final status, a run that ended without one and a stop all go through
 * EndTest, which zeroes that number before the tip line changes.
 */
#include "device_tools/pages/network/servicetestpage.h"

#include "device_tools/devicetoolsapp.h"

ServiceTestPage::ServiceTestPage(QWidget *parent, int command, std::unique_ptr<CServiceTestThread> poller,
                                 TestTexts texts)
    : ParamPage(parent)
    , m_command(command)
    , m_texts(texts)
    , m_poller(std::move(poller))
{
    connect(m_poller.get(), &CServiceTestThread::TestEnded, this, &ServiceTestPage::OnTestEnded);
}

ServiceTestPage::~ServiceTestPage()
{
    // The poller's signals are connected to this object, so its thread is joined while the page's
    // members still exist.
    m_poller->Stop();
}

void ServiceTestPage::on_pushButton_test_clicked()
{
    if (!CheckTicked())
        return;
    // The command carries no settings: each camera tests what it has stored.
    if (DeviceToolsApp::CommandToChecked(m_command, nullptr, nullptr, 0, 0, 0) != 0) {
        slot_testFailedTip();
        return;
    }
    ShowTestingTip();
    // During a run Start returns the number already in use, so a second press keeps following that
    // run under its first deadline.
    m_testRun = m_poller->Start(GetMac(), this);
}

void ServiceTestPage::slot_testSuccessTip()
{
    if (TipLine())
        ShowTip(TipLine(), true, PageText(m_texts.success));
}

void ServiceTestPage::slot_testFailedTip()
{
    if (TipLine())
        ShowTip(TipLine(), false, PageText(m_texts.failure));
}

void ServiceTestPage::ShowTestingTip()
{
    if (TipLine())
        ShowLastingTip(TipLine(), true, PageText(m_texts.testing));
}

void ServiceTestPage::TakeTestStatus(int status, int run)
{
    // Reports come from another thread and may arrive late: while the page follows run 2, a status
    // of run 1 is dropped here.
    if (run == 0 || run != m_testRun)
        return;
    const CServiceTestThread::Verdict verdict = CServiceTestThread::Judge(status);
    if (verdict == CServiceTestThread::Verdict::Pending)
        return;
    EndTest();
    if (verdict == CServiceTestThread::Verdict::Success)
        slot_testSuccessTip();
    else
        slot_testFailedTip();
}

void ServiceTestPage::StopTest()
{
    EndTest();
    slot_defaultTip();
}

void ServiceTestPage::OnTestEnded(int run)
{
    if (run == 0 || run != m_testRun)
        return;
    EndTest();
    slot_testFailedTip();
}

void ServiceTestPage::EndTest()
{
    m_testRun = 0;
    m_poller->Stop();
}
