/*
 * Reads the commands that load and query the module, set the state of the thread that calls it,
 * and run the simulation. Most entries turn one line into one call on a part of the host. The
 * exception is press, whose action alternates between setting an input and making a step, using
 * the instances and the simulation part by turns.
 */
#include "hostmodel/push_button.h"
#include "refhost/src/language/commands.h"

namespace mzb::refhost {

namespace {

// "PIN [LOW]" of press: a button input, and the level a press takes it to.
struct Press {
    int channel = 0;
    // The level used when the line gives none.
    long double low = hostmodel::kPressed;
};

Press ParsePress(Args& args) {
    Press press;
    const std::string name = args.Word("pin");
    const facts::Pin* pin = hostmodel::ButtonInput(name);
    if (pin == nullptr) {
        // The refusal lists the names of all button inputs, with a comma before each but the
        // first.
        std::string buttons;
        for (const facts::Pin& button : hostmodel::kButtonInputs)
            buttons += (buttons.empty() ? "" : ", ") + std::string(button.name);
        args.Fail("no push button on \"" + name + "\" (" + buttons + ")");
    }
    press.channel = pin->channel;
    if (!args.AtEnd()) press.low = args.Value(args.Word("low level")).ToLongDouble();
    // Checked here because the action of press is returned without Done.
    args.End();
    return press;
}

}  // namespace

const std::vector<Command>& ModuleCommands() {
    // The entries must not capture anything, as only such lambdas convert to the plain function
    // pointer in Command. Those that return a lambda state Action as their result, since the
    // pointer's result type has to match exactly.
    static const std::vector<Command> kCommands = {
        {"load",
         [](Args& args) -> Action {
             std::string path;
             // Without a path, Load is given an empty one.
             if (!args.AtEnd()) path = args.Word("path");
             return args.Done([path](HostParts& host) { host.module.Load(path); });
         }},
        {"unload", [](Args& args) { return args.Done([](HostParts& host) { host.module.Unload(); }); }},
        {"reload", [](Args& args) { return args.Done([](HostParts& host) { host.module.Reload(); }); }},
        {"pins", [](Args& args) { return args.Done([](HostParts& host) { host.module.Pins(); }); }},
        {"pin",
         [](Args& args) -> Action {
             const PinKind kind = args.Choice<PinKind>({{"input", PinKind::Input}, {"output", PinKind::Output}});
             const int channel = static_cast<int>(args.Integer("channel", 0, 255));
             const bool dump = args.TakeKeyword("dump");
             return args.Done([kind, channel, dump](HostParts& host) { host.module.QueryPin(kind, channel, dump); });
         }},
        {"fpu",
         [](Args& args) -> Action {
             // The range keeps the cast to 16 bits from losing anything.
             const auto word = static_cast<std::uint16_t>(args.Integer("control word", 0, 0xFFFF));
             return args.Done([word](HostParts& host) { host.thread.SetControlWord(word); });
         }},
        {"stack",
         [](Args& args) -> Action {
             const int offset = static_cast<int>(args.Integer("stack offset", 0, 12));
             // The range alone would let 6 through; 6 % 4 is 2, so it is refused here.
             if (offset % 4 != 0) args.Fail("the stack offset is 0, 4, 8 or 12");
             return args.Done([offset](HostParts& host) { host.thread.SetStackOffset(offset); });
         }},
        {"thread", [](Args& args) { return args.Done([](HostParts& host) { host.thread.CheckNewThread(); }); }},
        {"simstart",
         [](Args& args) -> Action {
             const std::vector<std::string> ids = args.InstanceList();
             return [ids](HostParts& host) { host.simulation.SimStart(ids); };
         }},
        {"step",
         [](Args& args) -> Action {
             int count = 1;
             // The count is optional, so the next word is only looked at, and is taken as a count
             // if it starts with a digit: "step 5 brief" makes five steps, "step brief" one. An
             // instance id starting with a digit would be read as the count here. The end of the
             // line and an empty word are ruled out before the first character is read.
             if (!args.AtEnd() && !args.Peek().text.empty() && args.Peek().text[0] >= '0' &&
                 args.Peek().text[0] <= '9') {
                 count = static_cast<int>(args.Integer("count", 1, 1000000));
             }
             // Looked for after the count, so "brief" has to stand between the count and the
             // instances.
             const bool brief = args.TakeKeyword("brief");
             const std::vector<std::string> ids = args.InstanceList();
             return [count, brief, ids](HostParts& host) { host.simulation.Step(count, brief, ids); };
         }},
        {"press",
         [](Args& args) -> Action {
             const std::string id = args.InstancePrefix();
             const Press press = ParsePress(args);
             return [id, press](HostParts& host) {
                 // One step follows each level. Setting all levels first would leave only the last
                 // for the module to see, as an instance keeps one value per input.
                 for (const long double level : hostmodel::PressLevels(press.low)) {
                     InputAssignment input;
                     input.pin = press.channel;
                     // Levels are computed as long double, but an input holds the raw 80-bit form.
                     input.number = RawExtended::FromLongDouble(level);
                     host.instances.SetInputs(id, {input});
                     host.simulation.Step(1, false, {});
                 }
             };
         }},
        {"simstop",
         [](Args& args) -> Action {
             const bool garbage = args.TakeKeyword("garbage");
             return args.Done([garbage](HostParts& host) { host.simulation.SimStop(garbage); });
         }},
    };
    return kCommands;
}

}  // namespace mzb::refhost
