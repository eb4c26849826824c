/*
 * Reads the commands that declare instances, choose one, and set or show their inputs, array
 * entries and text slots. Index ranges and the kind of value a pin takes are checked here against
 * the component's facts. Whether an instance of the given id exists is not asked here: the id
 * travels with the action to the instances part. ParseAssignment does the main work, turning each
 * PIN=VALUE into an input number with a text or a number.
 */
#include "base/component_facts.h"
#include "refhost/src/language/commands.h"

namespace mzb::refhost {

namespace {

// The highest index and not the count, as the range checks below include their upper end.
constexpr long long kLastEntry = facts::kEntryCount - 1;

// "PIN=VALUE": a pin by name takes what its kind takes; an entry number
// always takes a number.
InputAssignment ParseAssignment(const Args& args, const Token& token) {
    // The token carries the position of its equals sign, npos when it has none. "3=1.5" is split
    // into pin "3" and value "1.5"; nothing after the sign gives an empty value, which a text pin
    // accepts.
    if (token.equals == std::string::npos) args.Fail("expected PIN=VALUE, found \"" + token.text + "\"");
    const std::string pinText = token.text.substr(0, token.equals);
    const std::string valueText = token.text.substr(token.equals + 1);
    InputAssignment assignment;
    const facts::Pin* named = nullptr;
    // Names are tried before numbers, and must match exactly. The loop runs to the end, so of two
    // pins with one name the later would count.
    for (const facts::Pin& pin : facts::kInputs) {
        if (pin.name == pinText) named = &pin;
    }
    if (named != nullptr) {
        assignment.pin = named->channel;
        assignment.isText = named->kind == facts::PinKind::Text;
    } else {
        // isText is left alone on this path, so even the entry of a text pin takes a number when
        // it is given by its index.
        assignment.pin = static_cast<int>(args.ParseInteger(pinText, "input", 0, kLastEntry));
    }
    if (assignment.isText) {
        assignment.text = valueText;
    } else {
        // Quotes mark a text, so a quoted value is refused here even if its characters would form
        // a number.
        if (token.quoted) args.Fail("input " + pinText + " takes a number");
        assignment.number = args.Value(valueText);
    }
    return assignment;
}

}  // namespace

const std::vector<Command>& InstanceCommands() {
    static const std::vector<Command> kCommands = {
        {"instance",
         [](Args& args) -> Action {
             const std::string id = args.Word("instance id");
             if (id.empty() || id[0] == '@') args.Fail("an instance id is a plain word");
             // Left empty when the line gives no number, so that Declare can tell this from a
             // given zero.
             std::optional<RawExtended> number;
             if (!args.AtEnd()) number = args.Value(args.Word("instance number"));
             return args.Done([id, number](HostParts& host) { host.instances.Declare(id, number); });
         }},
        {"use",
         [](Args& args) -> Action {
             const std::string id = args.Word("instance id");
             return args.Done([id](HostParts& host) { host.instances.Use(id); });
         }},
        {"in",
         [](Args& args) -> Action {
             const std::string id = args.InstancePrefix();
             std::vector<InputAssignment> inputs;
             while (!args.AtEnd()) inputs.push_back(ParseAssignment(args, args.Take("PIN=VALUE")));
             // Refuses a line that names no pin, since the loop above accepts one.
             if (inputs.empty()) args.Fail("missing PIN=VALUE");
             // All assignments were read before this action exists, so a bad third one means that
             // the first two are not applied either.
             return [id, inputs](HostParts& host) { host.instances.SetInputs(id, inputs); };
         }},
        {"set",
         [](Args& args) -> Action {
             const std::string id = args.InstancePrefix();
             const ArrayKind array = args.Array();
             const int index = static_cast<int>(args.Integer("index", 0, kLastEntry));
             const RawExtended value = args.Value(args.Word("value"));
             return args.Done(
                 [id, array, index, value](HostParts& host) { host.instances.SetEntry(id, array, index, value); });
         }},
        {"slot",
         [](Args& args) -> Action {
             const std::string id = args.InstancePrefix();
             // Slots have a count of their own, apart from that of the array entries.
             const int index = static_cast<int>(args.Integer("slot", 0, facts::kSlotCount - 1));
             const bool null = args.Choice<bool>({{"null", true}, {"buffer", false}});
             return args.Done([id, index, null](HostParts& host) { host.instances.SetSlot(id, index, null); });
         }},
        {"show",
         [](Args& args) -> Action {
             const std::string id = args.InstancePrefix();
             const ArrayKind array = args.Array();
             std::vector<int> indexes;
             while (!args.AtEnd()) indexes.push_back(static_cast<int>(args.Integer("index", 0, kLastEntry)));
             // The indexes go on in the order written, repeated ones included; the list is empty
             // when the line names none.
             return [id, array, indexes](HostParts& host) { host.instances.ShowEntries(id, array, indexes); };
         }},
    };
    return kCommands;
}

}  // namespace mzb::refhost
