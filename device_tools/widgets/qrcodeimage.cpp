/*
 * Encodes text as a QR symbol with libqrencode and paints its modules as rectangles scaled to the
 * requested picture.
 */
#include "device_tools/widgets/qrcodeimage.h"

#include <QPainter>
#include <QRectF>

#include <qrencode.h>

#include <memory>

namespace {

constexpr int kMinVersion = 2;

struct QrFree
{
    // The symbol is allocated by the library and must go back through its own free function.
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QImage qrCodeImage(const QString &text, const QSize &size)
{
    // A size with a zero or negative side also gives a null picture.
    if (text.isEmpty() || size.isEmpty())
        return QImage();
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeString(bytes.constData(), kMinVersion, QR_ECLEVEL_H, QR_MODE_8, 1));
    if (!code)
        return QImage();
    const int modules = code->width < 1 ? 1 : code->width;
    // Example: 25 modules across 110 pixels make each one 4.4 pixels wide.
    const qreal w = qreal(size.width()) / modules;
    const qreal h = qreal(size.height()) / modules;
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    for (int r = 0; r < code->width; ++r) {
        for (int c = 0; c < code->width; ++c) {
            // Only the lowest bit tells dark from light; the others carry details of the symbol's
            // structure.
            if (code->data[r * code->width + c] & 1)
                painter.fillRect(QRectF(c * w, r * h, w, h), Qt::black);
        }
    }
    return image;
}
