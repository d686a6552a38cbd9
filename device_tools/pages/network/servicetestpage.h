#pragma once

#include "device_tools/pages/network/servicetestthread.h"
#include "device_tools/pages/parampage.h"

#include <memory>

// A service page whose cameras can test their stored settings: "Test" sends the test command to
// every ticked camera, then the page follows the current camera's test with its poller until a
// result, a stop, the deadline or the camera's loss. Reports of runs that ended are left alone.
class ServiceTestPage : public ParamPage
{
    Q_OBJECT

public:
    // Source texts of the test tips, translated in the page's own context.
    struct TestTexts
    {
        const char *testing;
        const char *success;
        const char *failure;
    };

    ~ServiceTestPage() override;

    // The page's poller (tests shorten its interval and give its deadline a clock).
    CServiceTestThread &Poller() { return *m_poller; }

public slots:
    void on_pushButton_test_clicked();
    void slot_testSuccessTip();
    void slot_testFailedTip();

protected:
    // command: the test command; the poller is the page's own.
    ServiceTestPage(QWidget *parent, int command, std::unique_ptr<CServiceTestThread> poller,
                    TestTexts texts);

    // "Testing..." on the tip line until the result replaces it.
    void ShowTestingTip();
    // One status of a run: a final one ends the test with its tip.
    void TakeTestStatus(int status, int run);
    // Stops the poller and clears the tip line.
    void StopTest();

private:
    void OnTestEnded(int run);
    // The poller stopped and the run no longer counted.
    void EndTest();

    const int m_command;
    const TestTexts m_texts;
    std::unique_ptr<CServiceTestThread> m_poller;
    int m_testRun = 0; // the run the page follows; 0 for none
};
