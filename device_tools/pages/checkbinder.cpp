#include "device_tools/pages/checkbinder.h"

#include <QCheckBox>

CheckBinder::CheckBinder(const ShowingGuard &showing, QCheckBox *box, FieldAccess field)
    : FieldBinder(showing, std::move(field))
    , m_box(box)
{
    Watch(QObject::connect(box, &QCheckBox::toggled, box, [this]() { Changed(); }));
}

void CheckBinder::Fill(quint32 loaded)
{
    m_box->setChecked(loaded == 1);
}

quint32 CheckBinder::Value() const
{
    return m_box->isChecked() ? 1 : 0;
}
