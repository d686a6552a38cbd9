#pragma once

// The compiled translations (":/res/language/lg_en.qm", ":/res/language/lg_zh.qm") and Qt's own
// Chinese texts (":/qm/qt_zh_CN.qm") are resources of the static application library; init()
// registers them before the first translator loads one.
class LanguageResources
{
public:
    static void init();
};
