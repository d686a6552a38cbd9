/*
 * Keeps the HTTPS server files in memory as one list, in the order they came. One mutex guards the
 * list, and a search holds it from start to end, so calls from several threads do not mix. Names
 * identify files and are compared with their case; empty names are gaps left by reset().
 */
#include "tools/simcam/simhttpsfiles.h"

#include <tinyxml.h>

#include <cctype>

namespace {

const int kBadRequest = 532225;
const int kNoSuchFile = 532424;

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Checked before fromHex(), which skips characters that are no hex digits and would store a
// damaged file. An empty text passes, so an empty upload makes an empty file.
bool isHexText(const QByteArray &text)
{
    if (text.size() % 2 != 0)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

void SimHttpsFiles::reset(const QByteArray &listDocument)
{
    QList<File> files;
    TiXmlDocument doc;
    doc.Parse(listDocument.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    for (const TiXmlElement *e = root ? root->FirstChildElement("file") : nullptr; e;
         e = e->NextSiblingElement("file")) {
        File file;
        const char *type = e->Attribute("type");
        file.type = type ? QByteArray(type).toInt() : 0;
        file.name = QString::fromUtf8(e->Attribute("name") ? e->Attribute("name") : "");
        files << file;
    }
    // The new list is built before locking, so others see the old or the new one whole; a document
    // that does not parse leaves the list empty.
    std::lock_guard<std::mutex> lock(mutex_);
    files_ = files;
}

QByteArray SimHttpsFiles::listDocument(int type) const
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    std::lock_guard<std::mutex> lock(mutex_);
    for (const File &file : files_) {
        if (file.type == type)
            body += "<file name=\"" + escaped(file.name) + "\" />\n";
    }
    return body + "</root>\n";
}

int SimHttpsFiles::add(const QString &name, const QByteArray &hexBody)
{
    const int type = typeOf(name);
    if (type < 0 || !isHexText(hexBody))
        return kBadRequest;
    std::lock_guard<std::mutex> lock(mutex_);
    // A replaced file keeps its place in the list, and its type too, since the same name has the
    // same extension.
    for (File &file : files_) {
        if (file.name == name) {
            file.content = QByteArray::fromHex(hexBody);
            return 0;
        }
    }
    files_ << File { type, name, QByteArray::fromHex(hexBody) };
    return 0;
}

int SimHttpsFiles::remove(const QString &name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < files_.size(); ++i) {
        // The test for an empty name keeps gaps from being deleted by a request without a name.
        if (!name.isEmpty() && files_.at(i).name == name) {
            files_.removeAt(i);
            return 0;
        }
    }
    return kNoSuchFile;
}

bool SimHttpsFiles::contains(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const File &file : files_) {
        if (!name.isEmpty() && file.name == name)
            return true;
    }
    return false;
}

QByteArray SimHttpsFiles::content(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const File &file : files_) {
        if (file.name == name)
            return file.content;
    }
    return QByteArray();
}

int SimHttpsFiles::typeOf(const QString &name)
{
    const char *const extensions[] = { ".crt", ".key", ".pwd" };
    for (int type = 0; type < 3; ++type) {
        if (name.endsWith(QLatin1String(extensions[type]), Qt::CaseInsensitive))
            return type;
    }
    return -1;
}
