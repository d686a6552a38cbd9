#pragma once

#include <QString>

namespace MERZAN {

// "<PUBLIC>/Documents" when the environment variable PUBLIC is set, else the
// user's documents folder; never empty and never the file-system root. Read at
// each call.
QString DocumentsFolder();

// The per-user folder of settings, logs and exported files: "<documents>/Velmora".
QString UserDataFolder();

} // namespace MERZAN
