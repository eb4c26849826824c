#include "refhost/src/language/scenario_args.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace mzb::refhost {

long long Args::ParseInteger(const std::string& text, const char* what, long long min, long long max) const {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || value < min || value > max) {
        Fail(std::string("bad ") + what + " \"" + text + "\" (" + std::to_string(min) + " to " + std::to_string(max) +
             ")");
    }
    return value;
}

RawExtended Args::Value(const std::string& text) const {
    const std::optional<RawExtended> value = ParseExtended(text);
    if (!value) Fail("bad value \"" + text + "\"");
    return *value;
}

std::int64_t Args::Duration() {
    static const std::map<std::string, std::int64_t> kUnits = {
        {"ms", 1}, {"s", 1000}, {"m", 60000}, {"h", 3600000}, {"d", 86400000},
    };
    const std::string text = Word("duration");
    char* end = nullptr;
    const long long amount = std::strtoll(text.c_str(), &end, 10);
    const auto unit = kUnits.find(end);
    if (end == text.c_str() || unit == kUnits.end()) Fail("bad duration \"" + text + "\" (e.g. 90s, 2h, -1d, 250ms)");
    return amount * unit->second;
}

std::int64_t Args::PositiveDuration() {
    const std::int64_t milliseconds = Duration();
    if (milliseconds <= 0) Fail("the duration must be above zero");
    return milliseconds;
}

std::int64_t Args::DurationSum() {
    std::int64_t total = 0;
    do {
        total += Duration();
    } while (!AtEnd());
    return total;
}

std::vector<std::string> Args::InstanceList() {
    std::vector<std::string> ids;
    while (!AtEnd()) {
        const std::string id = InstancePrefix();
        if (id.empty()) Fail("expected @ID, found \"" + Peek().text + "\"");
        ids.push_back(id);
    }
    return ids;
}

ArrayKind Args::Array() {
    return Choice<ArrayKind>({{"in", ArrayKind::Inputs}, {"out", ArrayKind::Outputs}, {"user", ArrayKind::User}});
}

}  // namespace mzb::refhost
