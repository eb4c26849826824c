#include "refhost/src/program/scenario_session.h"

namespace mzb::refhost {

namespace {

std::vector<std::string> HostCommand(const RunSettings& settings) {
    std::vector<std::string> command = {settings.hostProgram};
    command.insert(command.end(), settings.childOptions.begin(), settings.childOptions.end());
    return command;
}

}  // namespace

ScenarioSession::ScenarioSession(const RunSettings& settings, Report& report, const TextStyle& style)
    : report_(report),
      style_(style),
      changes_(settings.callTimes),
      instances_(settings.hostFolder, report),
      caller_(settings.hostFolder, settings.initialControlWord, settings.freshThread, report, instances_),
      module_(settings.hostFolder, settings.defaultModule, settings.inspect, caller_, report, style),
      simulation_(caller_, instances_, report, changes_),
      clock_(report),
      files_(settings.hostFolder, report, style),
      holds_(settings.hostFolder, report, style),
      hosts_(HostCommand(settings), settings.hostFolder, report, changes_) {}

HostParts ScenarioSession::Parts() {
    return HostParts{report_, style_, module_, caller_, simulation_, instances_, clock_, files_, holds_, hosts_};
}

void ScenarioSession::Finish() {
    changes_.ShowVerdict(report_);
    hosts_.Finish();
    holds_.Release("");
    module_.Finish();
}

}  // namespace mzb::refhost
