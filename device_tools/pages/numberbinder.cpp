/*
 * Ties a line edit to one unsigned field: the constructor limits what can be typed, Fill shows a
 * loaded number, and Value reads the text back or falls back to the loaded number.
 */
#include "device_tools/pages/numberbinder.h"

#include "device_tools/pages/uintvalidator.h"

#include <QLineEdit>

NumberBinder::NumberBinder(const ShowingGuard &showing, QLineEdit *edit, FieldAccess field, quint32 min,
                           quint32 max)
    : FieldBinder(showing, std::move(field))
    , m_edit(edit)
{
    // The smaller maximum wins: a max of 65535 on a field that holds up to 255 gives a limit of
    // 255.
    auto *validator = new UIntValidator(min, qMin(max, Field().max), edit);
    edit->setValidator(validator);
    edit->setMaxLength(validator->Width());
    Watch(QObject::connect(edit, &QLineEdit::textChanged, edit, [this]() { Changed(); }));
}

bool NumberBinder::HasValue() const
{
    return m_edit->hasAcceptableInput();
}

void NumberBinder::Restore()
{
    Fill(Loaded());
}

void NumberBinder::Fill(quint32 loaded)
{
    const QString text = loaded == 0 && m_emptyForZero ? QString() : QString::number(loaded);
    // A loaded value outside the typed range is shown whole, never cut by the field's length.
    if (text.size() > m_edit->maxLength())
        m_edit->setMaxLength(text.size());
    // setText bypasses the validator, so an out-of-range number is shown, but HasValue is then
    // false and Value returns the loaded number unchanged.
    m_edit->setText(text);
}

quint32 NumberBinder::Value() const
{
    return HasValue() ? m_edit->text().toUInt() : Loaded();
}
