/*
 * Builds an editor for a dotted IPv4 address from four line edits and three dot labels, and keeps
 * the joined text in m_ip. A changed field runs textChanged, which moves the focus on after a
 * complete three-digit octet and rebuilds m_ip from all four fields. Key presses in the fields
 * pass through eventFilter first, which turns "." and Backspace into moves between neighbours.
 * setIP and clear write to the fields, so m_ip follows them through the same signal.
 */
#include "device_tools/widgets/ipaddress.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QVBoxLayout>

IPAddress::IPAddress(QWidget *parent)
    : QWidget(parent)
    , m_bgColor(QStringLiteral("#FFFFFF"))
    , m_borderColor(QStringLiteral("#A6B5B8"))
    , m_borderRadius(3)
{
    auto makeDot = [this]() {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setText(QStringLiteral("."));
        return label;
    };
    m_labDot1 = makeDot();
    m_labDot2 = makeDot();
    m_labDot3 = makeDot();

    // The first two alternatives together cover 200 to 255, the last one 0 to 199. "256" matches
    // none of them, so its third digit cannot be typed. The four fields share this one validator.
    auto *validator
        = new QRegExpValidator(QRegExp(QStringLiteral("(2[0-5]{2}|2[0-4][0-9]|1?[0-9]{1,2})")), this);
    auto makeField = [this, validator](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignCenter);
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(edit, &QLineEdit::textChanged, this, &IPAddress::textChanged);
        edit->setValidator(validator);
        edit->installEventFilter(this);
        return edit;
    };
    m_txtIP1 = makeField("txtIP1");
    m_txtIP2 = makeField("txtIP2");
    m_txtIP3 = makeField("txtIP3");
    m_txtIP4 = makeField("txtIP4");

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frameIP"));
    QStringList qss;
    // QLabel derives from QFrame, so without the object name in the selector the dots would get a
    // border too.
    qss << QStringLiteral("QFrame#frameIP{border:1px solid %1;border-radius:%2px;}")
               .arg(m_borderColor)
               .arg(m_borderRadius);
    qss << QStringLiteral("QLabel{min-width:15px;background-color:%1;}").arg(m_bgColor);
    qss << QStringLiteral("QLineEdit{background-color:%1;border:none;}").arg(m_bgColor);
    // The end fields round their outer corners like the frame; their square backgrounds would
    // otherwise paint over its rounded ones.
    qss << QStringLiteral("QLineEdit#txtIP1{border-top-left-radius:%1px;border-bottom-left-radius:%1px;}")
               .arg(m_borderRadius);
    qss << QStringLiteral("QLineEdit#txtIP4{border-top-right-radius:%1px;border-bottom-right-radius:%1px;}")
               .arg(m_borderRadius);
    frame->setStyleSheet(qss.join(QString()));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(frame);

    // Adding the fields and dots to this layout makes the frame their parent, which is how its
    // style sheet reaches them.
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_txtIP1);
    row->addWidget(m_labDot1);
    row->addWidget(m_txtIP2);
    row->addWidget(m_labDot2);
    row->addWidget(m_txtIP3);
    row->addWidget(m_labDot3);
    row->addWidget(m_txtIP4);
}

// Null for an index outside 0 to 3 lets eventFilter ask for the neighbour of the first or last
// field without a range check of its own.
QLineEdit *IPAddress::field(int index) const
{
    switch (index) {
    case 0:
        return m_txtIP1;
    case 1:
        return m_txtIP2;
    case 2:
        return m_txtIP3;
    case 3:
        return m_txtIP4;
    default:
        return nullptr;
    }
}

bool IPAddress::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 4; ++i) {
            QLineEdit *edit = field(i);
            if (watched != edit)
                continue;
            auto *key = static_cast<QKeyEvent *>(event);
            // The validator refuses a dot as text, so here it only moves the focus; in the last
            // field there is no next one and nothing happens.
            if (key->text() == QLatin1String(".")) {
                if (QLineEdit *next = field(i + 1))
                    next->setFocus();
            } else if (key->key() == Qt::Key_Backspace && edit->text().size() <= 1) {
                // With one character left the focus moves first, and the key then still deletes
                // that character in the field it was pressed in.
                if (QLineEdit *previous = field(i - 1))
                    previous->setFocus();
            }
            break;
        }
    }
    // The key still reaches its own field.
    return QWidget::eventFilter(watched, event);
}

void IPAddress::textChanged(const QString &text)
{
    const int len = text.length();
    const int value = text.toInt();
    // "25" stays put because a third digit may follow, and "099" stays too, since its value is
    // below 100.
    if (len == 3 && value >= 100 && value <= 255) {
        for (int i = 0; i < 3; ++i) {
            if (sender() == field(i)) {
                field(i + 1)->setFocus();
                break;
            }
        }
    }
    // Empty fields keep their dots: with only "10" in the first field the result is "10...".
    m_ip = QStringLiteral("%1.%2.%3.%4")
               .arg(m_txtIP1->text(), m_txtIP2->text(), m_txtIP3->text(), m_txtIP4->text());
}

QString IPAddress::getIP() const
{
    return m_ip;
}

QSize IPAddress::sizeHint() const
{
    return QSize(250, 20);
}

QSize IPAddress::minimumSizeHint() const
{
    return QSize(30, 10);
}

void IPAddress::setIP(const QString &ip)
{
    static const QRegExp pattern(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)"));
    // The whole text must match, so an incomplete or empty address is ignored and the current one
    // stays; emptying the fields takes clear().
    if (!pattern.exactMatch(ip) || m_ip == ip)
        return;
    m_ip = ip;
    const QStringList parts = ip.split('.');
    m_txtIP1->setText(parts.at(0));
    m_txtIP2->setText(parts.at(1));
    m_txtIP3->setText(parts.at(2));
    m_txtIP4->setText(parts.at(3));
}

void IPAddress::clear()
{
    m_txtIP1->clear();
    m_txtIP2->clear();
    m_txtIP3->clear();
    m_txtIP4->clear();
    m_txtIP1->setFocus();
}

void IPAddress::setBgColor(const QString &bgColor)
{
    if (m_bgColor != bgColor)
        m_bgColor = bgColor;
}

void IPAddress::setBorderColor(const QString &borderColor)
{
    if (m_borderColor != borderColor)
        m_borderColor = borderColor;
}

void IPAddress::setBorderRadius(int borderRadius)
{
    if (m_borderRadius != borderRadius)
        m_borderRadius = borderRadius;
}
