#pragma once

#include <QPointer>
#include <QValidator>

// Text whose UTF-8 form takes at most max_bytes bytes: a longer entry cannot be typed or pasted.
// Record text fields count bytes, so a field's limit must too (QLineEdit::maxLength counts
// characters).
class Utf8LengthValidator : public QValidator
{
public:
    explicit Utf8LengthValidator(int max_bytes, QObject *parent = nullptr);
    // The same, and what fits must also pass inner (a field's own validator, which the caller
    // keeps alive).
    Utf8LengthValidator(int max_bytes, const QValidator *inner, QObject *parent);

    State validate(QString &input, int &pos) const override;
    int MaxBytes() const { return m_maxBytes; }

    // Whether text fits max_bytes bytes of UTF-8.
    static bool Fits(const QString &text, int max_bytes);

private:
    int m_maxBytes;
    QPointer<const QValidator> m_inner;
};
