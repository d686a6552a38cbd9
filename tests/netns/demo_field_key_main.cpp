// demo_field_key: prints the key the program ciphers account passwords with, so that the demo's
// cameras take the account changes it sends (simcam's field-key setting).
#include "core_base/strcipher.h"

#include <cstdio>

int main()
{
    return std::fputs(MERZAN::kFieldCipherKey, stdout) < 0 ? 1 : 0;
}
