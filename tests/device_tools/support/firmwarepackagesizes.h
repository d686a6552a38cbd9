#pragma once

// Package sizes at the upload's limit, for the QTest tables of both "Browse..." buttons.

#include <QString>
#include <QtTest>

// The rows of a QTest table of package sizes at the upload's 32-bit limit: "size", and the
// "message" with which "Browse..." refuses it (empty: taken).
inline void AddPackageSizeRows()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    QTest::newRow("4 GiB - 1") << qint64(0xFFFFFFFFll) << QString();
    QTest::newRow("4 GiB") << qint64(0x100000000ll) << "Failed to parse file!";
}
