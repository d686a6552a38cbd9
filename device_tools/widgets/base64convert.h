#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Base64 conversions of texts and pictures (standard alphabet with "=" padding).
QString textToBase64(const QString &text);
QString base64ToText(const QString &base64);
QByteArray imageToBase64(const QImage &image);
QString imageToBase64Text(const QImage &image);
QImage base64ToImage(const QByteArray &base64);
QImage base64TextToImage(const QString &base64);
