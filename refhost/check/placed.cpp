/*
 * Drives one instance in a ModuleRun by setting its input pins and stepping. The constructor
 * places the instance and sets its inputs to rest; after that a pin keeps its level until a method
 * changes it. An operation names itself to the progress, sets the inputs it needs and then calls
 * Press, which steps once with the button down and once with it up again. PressAdd and
 * ReleaseTrigger are the two halves of such a press, for an add that has to stay pressed over
 * several steps.
 */
#include "refhost/check/placed.h"

#include "hostmodel/push_button.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"

namespace mzb::check {

namespace {

namespace button = hostmodel;

// The inputs that are no buttons, at their levels.
constexpr long double kNoLimit = 0.0L;
constexpr long double kTowardsLater = 5.0L;
constexpr long double kTowardsEarlier = 0.0L;
constexpr int kStartupSteps = 3;  // two of delay, then the first step

}  // namespace

// An empty path goes to the module as it is; only path_, which is for the progress texts, gets the
// default name, such as "Data\Merkzeilenbank2.txt" for number 2.
Placed::Placed(ModuleRun& run, std::string id, int number, const std::string& path)
    : run_(run),
      id_(std::move(id)),
      path_(path.empty() ? "Data\\Merkzeilenbank" + std::to_string(number) + ".txt" : path) {
    run_.Place(id_, number);
    run_.SetText(id_, facts::kFilePath, path);
    Mask("0000");
    // The buttons rest at the released level before the first step, so that a later fall is a
    // change the module can see.
    for (const facts::Pin& pin : button::kButtonInputs) run_.SetNumber(id_, pin, button::kReleased);
    run_.SetNumber(id_, facts::kMaxLines, kNoLimit);
    run_.SetNumber(id_, facts::kUpDown, kTowardsEarlier);
}

void Placed::Mask(const std::string& mask) { run_.SetText(id_, facts::kStampMask, mask); }

void Placed::Limit(long double limit) { run_.SetNumber(id_, facts::kMaxLines, limit); }

// What the next call is about to do, and with which file.
void Placed::Doing(const Phrase& phrase, const std::string& text) const {
    const Progress& progress = run_.progress();
    const std::string file = PathText(path_);
    if (text.empty()) progress.Doing(phrase, {file});
    else progress.Doing(phrase, {Quoted(text, progress.language()), file});
}

Seen Placed::SimStart() {
    Doing(texts::kDoingStart);
    return run_.SimStart(id_);
}

// The result holds the notices of SimStart and of all three steps; its Row() is that of the last
// step to report one.
Seen Placed::Start() {
    Seen seen = SimStart();
    for (int step = 0; step < kStartupSteps; ++step) seen.Append(run_.Step(id_));
    return seen;
}

// `low` is the level the input falls to. It matters on the kAddSub pin, where kPressed adds and
// kPressedToRemove removes.
Seen Placed::Press(const facts::Pin& pin, long double low) {
    const auto [fall, rise] = button::PressLevels(low);
    run_.SetNumber(id_, pin, fall);
    Seen seen = run_.Step(id_);
    run_.SetNumber(id_, pin, rise);
    const Seen risen = run_.Step(id_);
    // The row is the fall's, the step that acted; the rise's notices count too.
    seen.notices.insert(seen.notices.end(), risen.notices.begin(), risen.notices.end());
    return seen;
}

Seen Placed::Add(const std::string& text) {
    Doing(texts::kDoingAdd, text);
    run_.SetText(id_, facts::kEntryText, text);
    return Press(facts::kAddSub, button::kPressed);
}

// Steps once with the trigger down and leaves it there. A following Step() therefore runs with the
// trigger still low and the same text.
Seen Placed::PressAdd(const std::string& text) {
    Doing(texts::kDoingAdd, text);
    run_.SetText(id_, facts::kEntryText, text);
    run_.SetNumber(id_, facts::kAddSub, button::kPressed);
    return run_.Step(id_);
}

Seen Placed::ReleaseTrigger() {
    Doing(texts::kDoingStep);
    run_.SetNumber(id_, facts::kAddSub, button::kReleased);
    return run_.Step(id_);
}

Seen Placed::Remove() {
    Doing(texts::kDoingRemove);
    return Press(facts::kAddSub, button::kPressedToRemove);
}

Seen Placed::Reset() {
    Doing(texts::kDoingReset);
    return Press(facts::kReset, button::kPressed);
}

Seen Placed::Clock(bool towardsLater) {
    Doing(texts::kDoingClock);
    // The direction must be set before the press, since the step in which the clock falls is the
    // one that acts. It stays set afterwards.
    run_.SetNumber(id_, facts::kUpDown, towardsLater ? kTowardsLater : kTowardsEarlier);
    return Press(facts::kClock, button::kPressed);
}

Seen Placed::Step() {
    Doing(texts::kDoingStep);
    return run_.Step(id_);
}

}  // namespace mzb::check
