#include "device_tools/skin/imagefilesize.h"

#include "device_tools/skin/regularfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace {

const int kChunk = 64 * 1024;

// Qt's SVG plugin takes a file by its suffix, or by a gzip header or XML at its start.
bool looksLikeSvg(const QString &path, const QByteArray &start)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("svgz") || start.startsWith("\x1f\x8b")
        || start.contains("<?xml") || start.contains("<svg") || start.contains("<!--")
        || start.contains("<!DOCTYPE");
}

// The start of a gzip stream's inflated text, up to ImageFileSize::kRootBytes, in `root`; false
// when it inflates past `bound`. As Qt does, members follow one another, and the text ends where
// the data turns bad.
bool inflateStart(QFile *file, qint64 bound, QByteArray *root, qint64 *inflated)
{
    z_stream stream = {};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        return false;
    QByteArray input;
    QByteArray output(kChunk, Qt::Uninitialized);
    int result = Z_OK;
    bool more = true;
    while (more) {
        if (stream.avail_in == 0) {
            input = file->read(kChunk);
            if (input.isEmpty())
                break;
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = uInt(output.size());
            result = inflate(&stream, Z_NO_FLUSH);
            const int produced = output.size() - int(stream.avail_out);
            *inflated += produced;
            if (root->size() < ImageFileSize::kRootBytes)
                root->append(output.constData(),
                             std::min(produced, ImageFileSize::kRootBytes - root->size()));
            if (*inflated > bound) {
                inflateEnd(&stream);
                return false;
            }
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                more = false;
        } while (more && stream.avail_out == 0);
        if (result == Z_STREAM_END && !(stream.avail_in > 0 && inflateReset(&stream) == Z_OK))
            more = false;
    }
    inflateEnd(&stream);
    return true;
}

// An SVG length in pixels as Qt's SVG reader converts one: the number it starts with, in the unit
// that follows (what is no unit Qt knows counts as inches, the largest); a percentage or no number:
// 0.
double svgLength(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = std::fabs(match.captured(1).toDouble());
    const QString unit = match.captured(4).trimmed().toLower();
    if (unit.isEmpty() || unit == QLatin1String("px"))
        return value;
    if (unit == QLatin1String("%"))
        return 0;
    if (unit == QLatin1String("pt"))
        return value * 1.25;
    if (unit == QLatin1String("pc"))
        return value * 15;
    if (unit == QLatin1String("mm"))
        return value * 3.543307;
    if (unit == QLatin1String("cm"))
        return value * 35.43307;
    return value * 90;
}

// The text without the comments and processing instructions that may come before the root
// element, and without a document type that declares nothing.
QString withoutProlog(QString text)
{
    static const QRegularExpression skipped(
        QStringLiteral("<!--.*?(-->|$)|<\\?.*?(\\?>|$)|<!DOCTYPE[^\\[>]*>"),
        QRegularExpression::DotMatchesEverythingOption);
    return text.replace(skipped, QStringLiteral(" "));
}

// The size the root <svg> element states: its width and height, or its viewBox's, the larger of
// each. False when the start holds no root element, or a value Qt would take from elsewhere (an
// entity, declared or referred to).
bool rootSize(const QByteArray &root, QSizeF *size)
{
    // The whole start tag, quoted values read past any ">" in them.
    static const QRegularExpression tag(
        QStringLiteral("^\\s*<svg((?:\\s+[^\\s=/>\"']+\\s*=\\s*(?:\"[^\"]*\"|'[^']*'))*)\\s*/?>"));
    QString text = withoutProlog(QString::fromUtf8(root));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QRegularExpressionMatch open = tag.match(text);
    if (!open.hasMatch())
        return false;
    const QString element = open.captured(1);
    // Its attributes one after another, as the tag above matched them.
    static const QRegularExpression attribute(
        QStringLiteral("\\s+([^\\s=/>\"']+)\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"));
    double width = 0;
    double height = 0;
    for (auto it = attribute.globalMatch(element); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QString value = match.captured(3) + match.captured(4);
        const bool sized = name == QLatin1String("width") || name == QLatin1String("height")
            || name == QLatin1String("viewBox");
        if (sized && value.contains(QLatin1Char('&')))
            return false;
        if (name == QLatin1String("width")) {
            width = std::max(width, svgLength(value));
        } else if (name == QLatin1String("height")) {
            height = std::max(height, svgLength(value));
        } else if (name == QLatin1String("viewBox")) {
            const QStringList box
                = value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
            width = std::max(width, svgLength(box.value(2)));
            height = std::max(height, svgLength(box.value(3)));
        }
    }
    *size = QSizeF(width, height);
    return true;
}

} // namespace

ImageFileSize ImageFileSize::of(const QString &path, qint64 maxSvgBytes)
{
    ImageFileSize result;
    QFile file;
    if (!RegularFile::open(path, &file))
        return result;
    const QByteArray start = file.peek(16);
    if (looksLikeSvg(path, start)) {
        result.svg = true;
        if (file.size() > maxSvgBytes)
            return result;
        QByteArray root;
        if (start.startsWith("\x1f\x8b")) {
            if (!inflateStart(&file, maxSvgBytes, &root, &result.inflated))
                return result;
        } else {
            root = file.read(kRootBytes);
        }
        result.image = rootSize(root, &result.size);
        return result;
    }
    QByteArray header = file.read(kHeaderBytes);
    QBuffer buffer(&header);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    result.image = size.isValid();
    result.size = size;
    return result;
}

bool ImageFileSize::decodes(const QString &path)
{
    QFile file;
    if (!RegularFile::open(path, &file) || file.size() > kMaxSvgBytes)
        return false;
    QImageReader reader(&file);
    return !reader.read().isNull();
}
