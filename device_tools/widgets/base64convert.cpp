/*
 * Converts texts through UTF-8 and pictures through JPEG to and from Base64.
 */
#include "device_tools/widgets/base64convert.h"

#include <QBuffer>

QString textToBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString base64ToText(const QString &base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toUtf8());
    const int nul = bytes.indexOf('\0');
    // Text ends at the first zero byte, so the bytes of "ab\0cd" yield "ab".
    return QString::fromUtf8(nul >= 0 ? bytes.left(nul) : bytes);
}

QByteArray imageToBase64(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy and has no alpha channel, so a round trip can alter pixels.
    image.save(&buffer, "JPG");
    return data.toBase64();
}

QString imageToBase64Text(const QImage &image)
{
    return QString::fromLatin1(imageToBase64(image));
}

QImage base64ToImage(const QByteArray &base64)
{
    QImage image;
    // Data that cannot be decoded leaves the image null.
    image.loadFromData(QByteArray::fromBase64(base64));
    return image;
}

QImage base64TextToImage(const QString &base64)
{
    return base64ToImage(base64.toUtf8());
}
