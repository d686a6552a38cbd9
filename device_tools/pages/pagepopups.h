#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

// The popup editors of one page, at most one open per kind. Each editor is made without a parent
// and put into a FramelessWindow that has the page as parent (deleted on close, a dialog,
// application-modal, the editor at a fixed size, centred); when the editor is destroyed the kind
// is free again and the page's callback runs (a page re-reads what the editor wrote).
//
//     m_popups.Open(QStringLiteral("schedule"), [] { return new FormParamMotionTime(nullptr); },
//                   tr("Schedule"), PagePopups::ScreenShare(0.6, 0.7), [this] { OnRequestParam(); });
class PagePopups
{
public:
    using Make = std::function<QWidget *()>;
    // The editor's size from the available geometry of the screen under the pointer.
    using SizeFor = std::function<QSize(const QRect &available)>;

    explicit PagePopups(QWidget *page);
    ~PagePopups();
    PagePopups(const PagePopups &) = delete;
    PagePopups &operator=(const PagePopups &) = delete;

    // The new editor; nullptr, with nothing made, while a popup of that kind is open.
    QWidget *Open(const QString &kind, const Make &make, const QString &title, const SizeFor &size,
                  const std::function<void()> &closed = {});
    // The open editor of that kind, or nullptr.
    QWidget *Editor(const QString &kind) const;

    // A share of the available width and height.
    static SizeFor ScreenShare(double width, double height);
    // Half the available width and that share of its height, rounded to the nearest pixel.
    static SizeFor HalfWidth(double height);

private:
    QWidget *m_page;
    // Receiver of the editors' destroyed signals: gone with this object, so editors deleted with
    // the page afterwards call nothing.
    std::unique_ptr<QObject> m_receiver;
    QHash<QString, QPointer<QWidget>> m_open;
};
