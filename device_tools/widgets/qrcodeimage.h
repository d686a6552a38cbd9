#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The QR code of text (UTF-8, 8-bit mode, error correction H, version 2 or the smallest larger
// one that holds it) painted edge to edge on a white picture of size: each module is
// size / modules wide and high, unrounded, dark modules black, no antialiasing. A null picture
// when text is empty or the code cannot hold it.
QImage qrCodeImage(const QString &text, const QSize &size);
