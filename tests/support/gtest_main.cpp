// A file of its own: a program with its own main does not take this one from the library.
#include "gtestrun.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvexTest::runAllTests();
}
