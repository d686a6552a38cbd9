/*
 * Builds a small file tree on disk together with the list of payload members that packing it
 * should give. Constructing a PackageSample does all the work: it writes the files, then fills
 * entries as the input and members as the expected result. The two lists are written out
 * separately, so a changed file, entry or device path needs the matching change in members. Both
 * refer to files under root, which must stay in place while they are used.
 */
#pragma once

// A working folder like the export's and the entries that pack it: one folder entry (with a
// nested sub-folder, an empty sub-folder and a dot file), two file entries and the script.

#include "device_tools/pages/export/pkgrecords.h"
#include "tests/device_tools/support/shelltool.h"

#include <QFile>
#include <QVector>

#include <cstring>

struct PackageSample
{
    struct Member
    {
        QString name; // in the payload
        QString local; // empty for a folder member
    };

    QVector<PkgFileEntry> entries;
    QVector<Member> members; // in payload order

    static PkgFileEntry Entry(const QString &local, const char *device, int isFolder, int kind = 0)
    {
        PkgFileEntry entry;
        const QByteArray bytes = QFile::encodeName(local);
        // At most 127 encoded bytes are copied. The longest local name here,
        // "/script/preprocess_script.sh", takes 28, which leaves 99 for root.
        std::memcpy(entry.localPath, bytes.constData(), size_t(qMin(bytes.size(), 127)));
        std::strncpy(entry.devicePath, device, 127);
        entry.isFolder = uint16_t(isFolder);
        entry.entryKind = uint16_t(kind);
        return entry;
    }

    // Makes the files under root.
    explicit PackageSample(const QString &root)
    {
        const auto file = [&](const QString &relative, const QByteArray &bytes) {
            WriteBytes(root + QLatin1Char('/') + relative, bytes);
            return root + QLatin1Char('/') + relative;
        };
        QByteArray big(200000, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 31 + 7);
        const QString hidden = file(QStringLiteral("voice/.hidden"), "dot file\n");
        const QString alarm = file(QStringLiteral("voice/alarm.pcm"), big);
        // No file lies in this folder, so WriteBytes never creates it on the way.
        QDir().mkpath(root + QStringLiteral("/voice/empty"));
        // 4097 bytes is one more than eight 512-byte tar blocks, so the last block needs padding.
        const QString deep = file(QStringLiteral("voice/sub/inner/deep.pcm"), big.mid(7, 4097));
        const QString ini = file(QStringLiteral("fixed/sysinfo.ini"), "[onvif]\nname=cam\n");
        const QString logo = file(QStringLiteral("logo/land.png"), big.left(3000));
        const QString script = file(QStringLiteral("script/preprocess_script.sh"), "#!/bin/sh\nexit 0\n");

        entries << Entry(root + QStringLiteral("/voice"), "/customer/voice", 1)
                << Entry(ini, "/customer/fixed/sysinfo.ini", 0) << Entry(logo, "/customer/web/land.png", 0)
                << Entry(script, "/tmp/preprocess_script.sh", 0, kPkgEntryScript);
        // Names follow the device path without its leading slash, hence web/land.png for
        // logo/land.png.
        members << Member { QStringLiteral("customer/voice/"), {} }
                << Member { QStringLiteral("customer/voice/.hidden"), hidden }
                << Member { QStringLiteral("customer/voice/alarm.pcm"), alarm }
                << Member { QStringLiteral("customer/voice/empty/"), {} }
                << Member { QStringLiteral("customer/voice/sub/"), {} }
                << Member { QStringLiteral("customer/voice/sub/inner/"), {} }
                << Member { QStringLiteral("customer/voice/sub/inner/deep.pcm"), deep }
                << Member { QStringLiteral("customer/fixed/sysinfo.ini"), ini }
                << Member { QStringLiteral("customer/web/land.png"), logo }
                << Member { QStringLiteral("tmp/preprocess_script.sh"), script };
    }
};
