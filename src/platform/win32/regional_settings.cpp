/*
 * Answers requests for regional settings, such as separators, patterns, flags and day or month
 * names, from the Windows locale of the calling thread. Item checks the range, LocaleType turns
 * the portable item into the system's constant, and GetLocaleInfoA is asked twice, for size and
 * for text. Nothing is cached, so each call sees the settings of that moment.
 */
#include "platform/regional_settings.h"

#include <windows.h>

#include <vector>

namespace mzb::platform {

namespace {

// The system numbers its days from Monday.
LCTYPE DayType(LCTYPE mondayType, int firstDayOffset, LocaleItem item) {
    const int dayOfWeek = static_cast<int>(item) - firstDayOffset;
    // With Sunday as day 0, (0 + 7 - 1) % 7 = 6 picks the seventh name after Monday's constant;
    // Monday, day 1, gives 0.
    return mondayType + static_cast<LCTYPE>((dayOfWeek + kDaysPerWeek - 1) % kDaysPerWeek);
}

LCTYPE MonthType(LCTYPE januaryType, int firstMonthOffset, LocaleItem item) {
    return januaryType + static_cast<LCTYPE>(static_cast<int>(item) - firstMonthOffset);
}

LCTYPE LocaleType(LocaleItem item) {
    switch (item) {
    case LocaleItem::DateSeparator: return LOCALE_SDATE;
    case LocaleItem::ShortDatePattern: return LOCALE_SSHORTDATE;
    case LocaleItem::TimeSeparator: return LOCALE_STIME;
    case LocaleItem::AmDesignator: return LOCALE_S1159;
    case LocaleItem::PmDesignator: return LOCALE_S2359;
    case LocaleItem::HourLeadingZero: return LOCALE_ITLZERO;
    case LocaleItem::ClockFormat: return LOCALE_ITIME;
    case LocaleItem::AmPmPosition: return LOCALE_ITIMEMARKPOSN;
    default: break;
    }
    // The names are told apart by position alone, so these tests rely on the enumeration's order:
    // days, abbreviated days, months, abbreviated months.
    const int index = static_cast<int>(item);
    if (index < static_cast<int>(LocaleItem::FirstAbbreviatedDayName)) {
        return DayType(LOCALE_SDAYNAME1, static_cast<int>(LocaleItem::FirstDayName), item);
    }
    if (index < static_cast<int>(LocaleItem::FirstMonthName)) {
        return DayType(LOCALE_SABBREVDAYNAME1, static_cast<int>(LocaleItem::FirstAbbreviatedDayName), item);
    }
    if (index < static_cast<int>(LocaleItem::FirstAbbreviatedMonthName)) {
        return MonthType(LOCALE_SMONTHNAME1, static_cast<int>(LocaleItem::FirstMonthName), item);
    }
    return MonthType(LOCALE_SABBREVMONTHNAME1, static_cast<int>(LocaleItem::FirstAbbreviatedMonthName), item);
}

class Win32RegionalSettings final : public RegionalSettings {
public:
    std::optional<std::string> Item(LocaleItem item) const override {
        // Must come before LocaleType, which would turn a value out of range into some unrelated
        // constant.
        if (static_cast<int>(item) < 0 || item >= LocaleItem::End) return std::nullopt;
        const LCID locale = GetThreadLocale();
        const LCTYPE type = LocaleType(item);
        // First the size with its terminating zero, then the text.
        const int size = GetLocaleInfoA(locale, type, nullptr, 0);
        if (size <= 0) return std::nullopt;
        std::vector<char> buffer(static_cast<std::size_t>(size));
        const int written = GetLocaleInfoA(locale, type, buffer.data(), size);
        if (written <= 0) return std::nullopt;
        // The count includes the terminating zero: "AM" gives 3 and keeps 2. An empty setting
        // gives 1 and comes back as empty text, not as nothing.
        return std::string(buffer.data(), static_cast<std::size_t>(written - 1));
    }
};

}  // namespace

const RegionalSettings& SystemRegionalSettings() {
    static const Win32RegionalSettings settings;
    return settings;
}

}  // namespace mzb::platform
