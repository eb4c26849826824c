/*
 * Tells the package's version and report address, and compares a module with the DLL whose hash
 * the check was built with.
 */
#include "refhost/check/package.h"

#include "refhost/check/check_version.h"
#include "refhost/check/package_dll.h"
#include "refhost/check/texts.h"

namespace mzb::check::package {

std::string Version() { return kCheckVersion; }

std::string ReportTo(Language language) {
    const std::string setting = kReportTo;
    return setting.empty() ? Say(texts::kReportToDefault, language) : setting;
}

Identity Identify(const std::string& fileVersion, const std::string& sha256, Language language) {
    // The hash alone decides. The file version only chooses the reason given when the bytes
    // differ.
    if (sha256 == kDllSha256) return {true, {}};
    const std::string packageFileVersion = Version() + ".0";
    if (fileVersion.empty()) return {false, Say(texts::kNoVersionInstead, language, {packageFileVersion})};
    if (fileVersion != packageFileVersion) {
        return {false, Say(texts::kOtherVersion, language, {fileVersion, packageFileVersion})};
    }
    return {false, Say(texts::kOtherBytes, language)};
}

}  // namespace mzb::check::package
