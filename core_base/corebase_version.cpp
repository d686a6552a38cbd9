// Library version text, reported in logs.
namespace MERZAN {
const char *CoreBaseVersionText()
{
    return "1.0.0";
}
} // namespace MERZAN
