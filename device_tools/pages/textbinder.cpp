#include "device_tools/pages/textbinder.h"

#include "device_tools/pages/utf8lengthvalidator.h"

#include "device_protocol/baseparam.h"

#include <QLineEdit>

#include <cstring>

namespace {

// The bytes of text a field takes: a password the whole width, other texts leave a zero.
size_t ByteLimit(size_t width, TextBinder::Kind kind)
{
    return kind == TextBinder::Kind::Password ? width : width - 1;
}

} // namespace

TextBinder::TextBinder(const ShowingGuard &showing, QLineEdit *edit, char *field, size_t width, Kind kind)
    : PageBinder(showing)
    , m_edit(edit)
    , m_field(field)
    , m_width(width)
    , m_kind(kind)
{
    if (kind == Kind::Password)
        edit->setEchoMode(QLineEdit::Password);
    // The record counts bytes: so does the field, over any validator of its own.
    edit->setValidator(new Utf8LengthValidator(int(ByteLimit(width, kind)), edit->validator(), edit));
    Watch(QObject::connect(edit, &QLineEdit::textChanged, edit, [this]() { Changed(); }));
}

QByteArray TextBinder::Utf8Cut(const QString &text, size_t limit)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8.left(int(NETSDK::CBaseParam::Utf8Prefix(utf8.constData(), size_t(utf8.size()), limit)));
}

void TextBinder::Load()
{
    m_loaded = QByteArray(m_field, int(m_width));
    m_edit->setText(QString::fromUtf8(m_field, int(strnlen(m_field, m_width))));
}

void TextBinder::Save(bool touched)
{
    if (!touched) {
        std::memcpy(m_field, m_loaded.constData(), size_t(m_loaded.size()));
        return;
    }
    const QByteArray bytes = Utf8Cut(m_edit->text(), ByteLimit(m_width, m_kind));
    std::memset(m_field, 0, m_width);
    std::memcpy(m_field, bytes.constData(), size_t(bytes.size()));
}
