// Number texts keep "." as decimal point under a decimal-comma locale,
// which Qt installs on start-up from the user's environment.

#include "core_base/strutil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace MERZAN;

namespace {

// Switches the process to German; builds the locale in a temporary folder
// when the system has not got it. Returns false when it cannot be had.
bool useCommaLocale(std::string *tempDir)
{
    if (setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    char pattern[] = "/tmp/quorvex-locale-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    *tempDir = pattern;
    const std::string command = "localedef -i de_DE -f UTF-8 " + *tempDir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    setenv("LOCPATH", tempDir->c_str(), 1);
    return setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

class CommaLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!useCommaLocale(&m_tempDir))
            GTEST_SKIP() << "no decimal-comma locale available (localedef de_DE failed)";
        // The locale must really use a comma, or the test proves nothing.
        char probe[16];
        snprintf(probe, sizeof(probe), "%.2f", 8.0);
        ASSERT_STREQ(probe, "8,00");
    }

    void TearDown() override
    {
        setlocale(LC_ALL, "C");
        if (!m_tempDir.empty())
            std::filesystem::remove_all(m_tempDir);
    }

private:
    std::string m_tempDir;
};

} // namespace

TEST_F(CommaLocale, NumbersAreReadAndWrittenWithAPoint)
{
    EXPECT_FLOAT_EQ(StrToFloat("8.75"), 8.75f);
    EXPECT_FLOAT_EQ(StrToFloat(std::string("0.85")), 0.85f);
    EXPECT_DOUBLE_EQ(StrToDouble("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(StrToDouble(std::string("-0.125")), -0.125);
    EXPECT_EQ(FloatToStr(8.0f, 2), "8.00");
    EXPECT_EQ(FloatToStr(0.85f, 2), "0.85");
    EXPECT_EQ(DoubleToStr(1.5), "1.500000");
    EXPECT_EQ(StrFormat("%.1f;%d", 2.5, 3), "2.5;3");
    // The caller's locale is left as it was.
    char probe[16];
    snprintf(probe, sizeof(probe), "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");
}
