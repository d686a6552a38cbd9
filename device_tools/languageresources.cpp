#include "device_tools/languageresources.h"

#include <QtGlobal>

void LanguageResources::init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(language);
}
