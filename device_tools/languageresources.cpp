/*
 * Registers the compiled-in translation resources on the first call; later calls return at once.
 */
#include "device_tools/languageresources.h"

#include <QtGlobal>

void LanguageResources::init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(language);
#ifdef QUORVEX_QT_TRANSLATIONS
    Q_INIT_RESOURCE(qt_translations);
#endif
}
