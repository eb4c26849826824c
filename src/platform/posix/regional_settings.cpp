#include "platform/regional_settings.h"

namespace mzb::platform {

namespace {

// POSIX locales have no items of this kind; every setting takes its default.
class PosixRegionalSettings final : public RegionalSettings {
public:
    std::optional<std::string> Item(LocaleItem /*item*/) const override { return std::nullopt; }
};

}  // namespace

const RegionalSettings& SystemRegionalSettings() {
    static const PosixRegionalSettings settings;
    return settings;
}

}  // namespace mzb::platform
