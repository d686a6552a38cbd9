/*
 * Points PUBLIC at the temporary folder and unticks every device after each test.
 */
#include "tests/device_tools/page_support/pagetest.h"

#include "device_tools/devicetoolsapp.h"

void PageTest::initTestCase()
{
    qputenv("PUBLIC", m_public.path().toUtf8());
}

void PageTest::cleanup()
{
    DeviceToolsApp::SetAllChecked(false);
}
