/*
 * Ties a line edit in pixels to a stored face size bound, converting through the units object in
 * both directions.
 */
#include "device_tools/pages/event/facesizebinder.h"

#include <QLineEdit>

// Only a reference to the units is kept, so they must outlive the binder.
FaceSizeBinder::FaceSizeBinder(const ShowingGuard &showing, QLineEdit *edit, FieldAccess field,
                               const FaceSizeUnits &units)
    : FieldBinder(showing, std::move(field))
    , m_edit(edit)
    , m_units(units)
{
    Watch(QObject::connect(edit, &QLineEdit::textChanged, edit, [this]() { Changed(); }));
}

void FaceSizeBinder::Restore()
{
    Fill(Loaded());
}

void FaceSizeBinder::Fill(quint32 loaded)
{
    m_edit->setText(QString::number(m_units.Shown(loaded)));
}

quint32 FaceSizeBinder::Value() const
{
    const quint32 pixels = m_edit->text().toUInt();
    // At width 1920 a loaded 1001 shows as 192, and converting 192 back would give 1000; an equal
    // number therefore returns the loaded bound.
    if (int(pixels) == m_units.Shown(Loaded()))
        return Loaded();
    return m_units.Stored(pixels);
}
