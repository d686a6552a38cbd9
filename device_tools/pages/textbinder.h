#pragma once

#include "device_tools/pages/fieldbinder.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

class QLineEdit;

// A fixed-width UTF-8 text field of a record and its line edit. The edit shows the text up to the
// first zero byte; a changed text is written cut on a character boundary to width - 1 bytes and a
// terminating zero, or, for a password, to the whole width. An untouched field keeps its bytes.
class TextBinder : public PageBinder
{
public:
    enum class Kind {
        Text, // at most width - 1 bytes and a zero
        Password, // the whole width; the edit hides what is typed
    };

    // field: the first byte of a char array of the page's record (texts have no alignment).
    TextBinder(const ShowingGuard &showing, QLineEdit *edit, char *field, size_t width,
               Kind kind = Kind::Text);

    // The UTF-8 bytes of text, at most limit, never ending inside a character.
    static QByteArray Utf8Cut(const QString &text, size_t limit);

protected:
    void Load() override;
    void Save(bool touched) override;

private:
    QLineEdit *m_edit;
    char *m_field;
    size_t m_width;
    Kind m_kind;
    QByteArray m_loaded;
};

// A char array member of the page's record and its width, e.g. PAGE_TEXT(m_record.hostname).
#define PAGE_TEXT(field) (field), sizeof(field)
