#pragma once

#include "device_tools/pages/fieldbinder.h"

class QCheckBox;

// A check box on exactly when the field is 1; a box the user changed is stored as 1 or 0.
class CheckBinder : public FieldBinder
{
public:
    CheckBinder(const ShowingGuard &showing, QCheckBox *box, FieldAccess field);

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QCheckBox *m_box;
};
