// Library version text, reported in logs.
namespace NETSDK {
const char *SdkVersionText()
{
    return "1.0.0";
}
} // namespace NETSDK
