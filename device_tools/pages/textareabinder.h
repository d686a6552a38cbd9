#pragma once

#include "device_tools/pages/fieldbinder.h"

#include <QByteArray>

#include <cstddef>
#include <functional>

class QTextEdit;

// A fixed-width UTF-8 text field of a record and a several-line edit. The field may change between
// loads (the element a page shows); the edit holds at most width - 1 bytes, longer input is cut on
// a character boundary as it is typed or pasted. An untouched field keeps its bytes.
class TextAreaBinder : public PageBinder
{
public:
    // field: the first byte of the char array to show and store now.
    using Field = std::function<char *()>;

    TextAreaBinder(const ShowingGuard &showing, QTextEdit *edit, Field field, size_t width);

protected:
    void Load() override;
    void Save(bool touched) override;

private:
    void Cut();

    QTextEdit *m_edit;
    Field m_field;
    size_t m_width;
    QByteArray m_loaded;
};
