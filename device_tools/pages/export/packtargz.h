#pragma once

class QString;
class TarGzArchiver;

// The two archive jobs of the export: a tar step into target without its final ".gz", a gzip
// step into target, then the tar is deleted. A failed gzip step leaves the tar beside target.

// One file to an archive holding it under its file name.
bool PackFileTarGz(TarGzArchiver &archiver, const QString &file, const QString &target);
// The content of a folder to an archive; the tar's folder is made, an old tar and target removed.
bool PackFolderTarGz(TarGzArchiver &archiver, const QString &folder, const QString &target);
