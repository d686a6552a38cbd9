/*
 * Keeps a table from kind to open editor that decides whether a new popup may be made. Open fills
 * it, and the editor's destroyed signal empties it again. Sizes come from functions evaluated at
 * opening, so they follow the screen in use then.
 */
#include "device_tools/pages/pagepopups.h"

#include "device_tools/framelesswindow.h"
#include "device_tools/uihelper.h"

#include <QWidget>

#include <cmath>

PagePopups::PagePopups(QWidget *page)
    : m_page(page)
    , m_receiver(std::make_unique<QObject>())
{
}

PagePopups::~PagePopups() = default;

QWidget *PagePopups::Open(const QString &kind, const Make &make, const QString &title, const SizeFor &size,
                          const std::function<void()> &closed)
{
    if (Editor(kind))
        return nullptr;
    QWidget *editor = make();
    m_open.insert(kind, editor);
    QObject::connect(editor, &QObject::destroyed, m_receiver.get(), [this, kind, closed]() {
        // The kind is freed before the callback, so closed() may open the same kind again.
        m_open.remove(kind);
        if (closed)
            closed();
    });
    FramelessWindow::showPopup(editor, title, size(UiHelper::screenRect(true)), m_page);
    return editor;
}

QWidget *PagePopups::Editor(const QString &kind) const
{
    return m_open.value(kind).data();
}

PagePopups::SizeFor PagePopups::ScreenShare(double width, double height)
{
    return [width, height](const QRect &available) {
        // The cast cuts fractions: 0.6 of 1366 pixels is 819.6 and gives 819.
        return QSize(int(available.width() * width), int(available.height() * height));
    };
}

PagePopups::SizeFor PagePopups::HalfWidth(double height)
{
    return [height](const QRect &available) {
        return QSize(available.width() / 2, int(std::lround(available.height() * height)));
    };
}
