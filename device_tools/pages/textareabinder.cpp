/*
 * Ties a multi-line edit to a char array that is looked up anew through m_field on each Load and
 * Save. Every text change first runs Cut, then reports the change through Changed.
 */
#include "device_tools/pages/textareabinder.h"

#include "device_tools/pages/textbinder.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

#include <cstring>

TextAreaBinder::TextAreaBinder(const ShowingGuard &showing, QTextEdit *edit, Field field, size_t width)
    : PageBinder(showing)
    , m_edit(edit)
    , m_field(std::move(field))
    , m_width(width)
{
    Watch(QObject::connect(edit, &QTextEdit::textChanged, edit, [this]() {
        Cut();
        Changed();
    }));
}

void TextAreaBinder::Cut()
{
    const QString text = m_edit->toPlainText();
    const QByteArray kept = TextBinder::Utf8Cut(text, m_width - 1);
    // With width 4 the limit is 3 bytes: "aéé" takes 5 and is cut to "aé", while "aé" returns
    // here.
    if (kept.size() == text.toUtf8().size())
        return;
    // Without the blocker, setPlainText would emit textChanged and enter Cut again.
    const QSignalBlocker blocker(m_edit);
    m_edit->setPlainText(QString::fromUtf8(kept));
    m_edit->moveCursor(QTextCursor::End);
}

void TextAreaBinder::Load()
{
    const char *field = m_field();
    // Keeps the full width, including bytes after the first zero, for an untouched Save.
    m_loaded = QByteArray(field, int(m_width));
    m_edit->setPlainText(QString::fromUtf8(field, int(strnlen(field, m_width))));
}

void TextAreaBinder::Save(bool touched)
{
    char *field = m_field();
    if (!touched) {
        std::memcpy(field, m_loaded.constData(), size_t(m_loaded.size()));
        return;
    }
    const QByteArray bytes = TextBinder::Utf8Cut(m_edit->toPlainText(), m_width - 1);
    // At most m_width - 1 bytes follow, so the last byte stays zero.
    std::memset(field, 0, m_width);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}
