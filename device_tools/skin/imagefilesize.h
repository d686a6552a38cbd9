#pragma once

#include <QSizeF>
#include <QString>

// The size an image file states, read as Qt would load it but from a bounded part of it: a raster
// image's from its header, an SVG's (by its name or by its first bytes, a gzip stream counting as
// a compressed SVG) from its root element. An SVG's text may be kMaxSvgBytes at most: a compressed
// one is inflated as a stream, nothing kept but its start, and refused past the bound.
class ImageFileSize
{
public:
    static const qint64 kMaxSvgBytes = 16 * 1024 * 1024;
    static const int kHeaderBytes = 256 * 1024; // read of a raster image
    static const int kRootBytes = 64 * 1024; // of an SVG's text, where its root element must start

    static ImageFileSize of(const QString &path, qint64 maxSvgBytes = kMaxSvgBytes);
    // Whether a raster image file of at most kMaxSvgBytes decodes whole: one that does not is
    // reported by its decoder wherever Qt draws it.
    static bool decodes(const QString &path);

    bool image = false; // false: no regular file, no size found, or an SVG past the bound
    bool svg = false;
    QSizeF size; // in pixels; an SVG that states none: empty
    qint64 inflated = 0; // the bytes a compressed SVG inflated to, as far as it was inflated
};
