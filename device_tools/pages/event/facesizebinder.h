#pragma once

#include "device_tools/pages/event/facesizeunits.h"
#include "device_tools/pages/fieldbinder.h"

class QLineEdit;

// A face size bound shown in pixels in a line edit and stored in the record's unit. A shown value
// the user leaves as it is goes back as read.
class FaceSizeBinder : public FieldBinder
{
public:
    FaceSizeBinder(const ShowingGuard &showing, QLineEdit *edit, FieldAccess field,
                   const FaceSizeUnits &units);

    // Shows the loaded bound again (inside the page's showing scope).
    void Restore();

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QLineEdit *m_edit;
    const FaceSizeUnits &m_units;
};
