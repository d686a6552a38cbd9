/*
 * Checks that the translation files built into the program load from the resource tree and give
 * the expected text, one run per table row.
 */
#include "device_tools/languageresources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

namespace {

struct Case
{
    const char *file;
    const char *context;
    const char *source;
    const char *expected; // UTF-8
};

class TranslationsEmbedded : public ::testing::TestWithParam<Case>
{
};

TEST_P(TranslationsEmbedded, LoadsFromTheResourceAndTranslates)
{
    const Case &c = GetParam();
    // A ":/" path resolves only to resource data already registered, so this comes before the
    // load.
    LanguageResources::init();
    QTranslator translator;
    // ASSERT ends the run on a failed load; an empty translator returns a null string, which would
    // only add a second, less clear failure.
    ASSERT_TRUE(translator.load(QString::fromLatin1(c.file))) << c.file;
    EXPECT_EQ(translator.translate(c.context, c.source).toStdString(), std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Files, TranslationsEmbedded,
                         ::testing::Values(Case { ":/res/language/lg_zh.qm", "FormUiSkin", "Import", "导入" },
                                           Case { ":/res/language/lg_zh.qm", "TitleBar", "Skin", "皮肤" },
                                           Case { ":/res/language/lg_en.qm", "FormUiSkin", "Import",
                                                  "Import" },
                                           Case { ":/res/language/lg_en.qm", "TitleBar", "Skin", "Skin" }));

} // namespace
