/*
 * Holds the camera's voice files in one list guarded by a mutex and serves them by request path.
 * reset fills the list from a document, apply appends or removes entries, and listDocument and
 * file read it. An entry's id is not stored but is its position in the list, so it can change with
 * a deletion.
 */
#include "tools/simcam/simvoicefiles.h"

#include <tinyxml.h>

namespace {

constexpr int kParamError = 532225;
constexpr int kNoSuchFile = 532424;
const char kOwnFolder[] = "/audio/";
const char kUploadFolder[] = "/customer_audio/";
const char kSuffix[] = ".mp3";

// The attributes name and id of the first <file> under the root.
bool fileElement(const QByteArray &xml, QString *name, int *id)
{
    // False only when there is no file element. A missing name comes back empty and a missing or
    // unreadable id as -1, because each command needs just one of the two and checks it itself.
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    const TiXmlElement *file = root ? root->FirstChildElement("file") : nullptr;
    if (!file)
        return false;
    *name = QString::fromUtf8(file->Attribute("name") ? file->Attribute("name") : "");
    bool ok = false;
    *id = QByteArray(file->Attribute("id") ? file->Attribute("id") : "-1").toInt(&ok);
    if (!ok)
        *id = -1;
    return true;
}

QString withoutSuffix(const QString &name)
{
    // Drops 4 characters, the length of the suffix, in either case: "Bell.MP3" becomes "Bell". A
    // bare ".mp3" becomes empty, which apply rejects.
    return name.endsWith(QLatin1String(kSuffix), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

} // namespace

void SimVoiceFiles::reset(const QByteArray &listDocument)
{
    std::lock_guard<std::mutex> lock(mutex_);
    files_.clear();
    TiXmlDocument doc;
    doc.Parse(listDocument.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    for (const TiXmlElement *e = root ? root->FirstChildElement("file") : nullptr;
         e && files_.size() < kMaxFiles; e = e->NextSiblingElement("file")) {
        // The content made up below includes the name, so the files can be told apart when they
        // are fetched.
        const QString name = QString::fromUtf8(e->Attribute("name") ? e->Attribute("name") : "");
        // Nameless entries stay in the list, as a camera may answer them.
        files_ << Entry { name, "ID3\x03 own " + name.toUtf8(), false };
    }
}

QByteArray SimVoiceFiles::listDocument() const
{
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto *root = new TiXmlElement("root");
    doc.LinkEndChild(root);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int id = 0; id < files_.size(); ++id) {
            auto *file = new TiXmlElement("file");
            file->SetAttribute("id", id);
            file->SetAttribute("name", files_[id].name.toUtf8().constData());
            root->LinkEndChild(file);
        }
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return QByteArray(printer.CStr());
}

int SimVoiceFiles::apply(int command, const QByteArray &xml, const QByteArray &body)
{
    QString name;
    int id = -1;
    if (!fileElement(xml, &name, &id))
        return kParamError;
    std::lock_guard<std::mutex> lock(mutex_);
    // Adding uses the name and the body and ignores any id. The body must be non-empty hex with an
    // even digit count, and the list must hold fewer than 12 files.
    if (command == 738) {
        name = withoutSuffix(name);
        const QByteArray hex = body.trimmed();
        if (name.isEmpty() || hex.isEmpty() || hex.size() % 2 != 0 || files_.size() >= kMaxFiles)
            return kParamError;
        files_ << Entry { name, QByteArray::fromHex(hex), true };
        return 0;
    }
    if (command == 739) {
        if (id < 0 || id >= files_.size())
            return kNoSuchFile;
        // Later files move down by one: after deleting id 2 of five, the old ids 3 and 4 are 2 and
        // 3. A client has to read the list again before its next delete.
        files_.removeAt(id);
        return 0;
    }
    return kParamError;
}

bool SimVoiceFiles::isFilePath(const QString &path)
{
    // Case matters here, unlike in withoutSuffix, so a path ending in ".MP3" is not a file path.
    return (path.startsWith(QLatin1String(kOwnFolder)) || path.startsWith(QLatin1String(kUploadFolder)))
        && path.endsWith(QLatin1String(kSuffix));
}

bool SimVoiceFiles::file(const QString &path, QByteArray *content) const
{
    if (!isFilePath(path))
        return false;
    const bool uploaded = path.startsWith(QLatin1String(kUploadFolder));
    const QString segment = path.mid(int(qstrlen(uploaded ? kUploadFolder : kOwnFolder)));
    // Tested before percent-decoding, so a subfolder is turned away while an encoded slash remains
    // part of the name.
    if (segment.contains(QLatin1Char('/')))
        return false;
    // "/audio/My%20bell.mp3" leaves the segment "My%20bell.mp3", which gives the name "My bell".
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(segment.chopped(4).toLatin1()));
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry &entry : files_) {
        // The folder must match the entry's origin, so an uploaded file is not found under
        // "/audio/". Nameless entries are listed but cannot be fetched, and among equal names the
        // earliest is served.
        if (entry.uploaded == uploaded && entry.name == name && !name.isEmpty()) {
            *content = entry.content;
            return true;
        }
    }
    return false;
}
