#pragma once

#include <QObject>
#include <QTemporaryDir>

// The base of a page test class against simulated cameras: PUBLIC names a temporary folder for
// the whole run, and no camera stays ticked after a test function. The derived class adds its
// test functions as private slots; one with its own initTestCase() calls PageTest::initTestCase()
// first.
class PageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

protected slots:
    void initTestCase();

private slots:
    void cleanup();
};
