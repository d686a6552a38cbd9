/*
 * Gives callers a number for each package being built and keeps the PkgWriter behind it in one
 * table for the whole process. PKG_CreateEx enters a writer, PKG_AddFileList looks it up, and
 * PKG_Close takes it out and finishes it. The table's lock guards every lookup and change.
 */
#include "device_tools/pages/export/upgradepkg.h"

#include "device_tools/pages/export/pkgwriter.h"

#include <QDebug>

#include <map>
#include <memory>
#include <mutex>

namespace {
struct PackageTable
{
    std::mutex lock;
    std::map<PkgHandle, std::unique_ptr<PkgWriter>> open;
    PkgHandle next = 1; // never reused, so a closed handle stays unknown
};

PackageTable &Packages()
{
    static PackageTable table;
    return table;
}

// Hands result back unchanged, so a failing call can log and return in one statement.
int Logged(const char *call, const PkgWriter &writer, int result)
{
    qDebug().noquote() << QString::fromLatin1(call) + QStringLiteral(": ") + writer.ErrorText();
    return result;
}
} // namespace

int PKG_CreateEx(const QString &path, const PkgCreateInfo *info, PkgHandle *handle)
{
    if (!info || !handle)
        return PKG_ERR_ARGUMENT;
    auto writer = std::make_unique<PkgWriter>(path, *info);
    // The file is created before the lock is taken, so slow disk work holds up no other package.
    // On failure the writer dies here and *handle is not written.
    if (!writer->Create())
        return Logged("PKG_CreateEx", *writer, PKG_ERR_FILE);
    PackageTable &table = Packages();
    std::lock_guard<std::mutex> guard(table.lock);
    *handle = table.next++;
    table.open.emplace(*handle, std::move(writer));
    return PKG_OK;
}

int PKG_AddFileList(PkgHandle handle, const PkgFileEntry *entries, int count)
{
    PackageTable &table = Packages();
    // Held while the files are packed, so a PKG_Close from another thread cannot destroy the
    // writer in the middle; calls for other packages wait too.
    std::lock_guard<std::mutex> guard(table.lock);
    const auto it = table.open.find(handle);
    if (it == table.open.end())
        return PKG_ERR_HANDLE;
    if (count < 0 || (count > 0 && !entries))
        return PKG_ERR_ARGUMENT;
    if (!it->second->AddFileList(entries, count))
        return Logged("PKG_AddFileList", *it->second, PKG_ERR_ENTRY);
    return PKG_OK;
}

int PKG_Close(PkgHandle handle)
{
    std::unique_ptr<PkgWriter> writer;
    {
        PackageTable &table = Packages();
        std::lock_guard<std::mutex> guard(table.lock);
        const auto it = table.open.find(handle);
        if (it == table.open.end())
            return PKG_ERR_HANDLE;
        // Taken out under the lock but finished outside it. The handle is gone from here on even
        // if Finish fails, so a second close gets PKG_ERR_HANDLE.
        writer = std::move(it->second);
        table.open.erase(it);
    }
    // A failed add was logged already; only a failure to finish is news.
    const bool added = writer->HasEntries();
    if (writer->Finish())
        return PKG_OK;
    return added ? Logged("PKG_Close", *writer, PKG_ERR_FILE) : PKG_ERR_FILE;
}
