#include "placed.h"

#include "shown_text.h"
#include "texts.h"

namespace mzb::check {

namespace {

constexpr long double kHigh = 5.0L;
constexpr long double kLow = 0.0L;
constexpr long double kRemoveLevel = -1.0L;
constexpr int kStartupSteps = 3;  // two of delay, then the first step

}  // namespace

Placed::Placed(ModuleRun& run, std::string id, int number, const std::string& path)
    : run_(run),
      id_(std::move(id)),
      path_(path.empty() ? "Data\\Merkzeilenbank" + std::to_string(number) + ".txt" : path) {
    run_.Place(id_, number);
    run_.SetText(id_, facts::kFilePath, path);
    Mask("0000");
    for (const facts::Pin* pin : {&facts::kAddSub, &facts::kReset}) run_.SetNumber(id_, *pin, kHigh);
    for (const facts::Pin* pin : {&facts::kMaxLines, &facts::kUpDown, &facts::kClock}) run_.SetNumber(id_, *pin, kLow);
}

void Placed::Mask(const std::string& mask) { run_.SetText(id_, facts::kStampMask, mask); }

void Placed::Limit(long double limit) { run_.SetNumber(id_, facts::kMaxLines, limit); }

// What the next call is about to do, and with which file.
void Placed::Doing(const Phrase& phrase, const std::string& text) const {
    const Progress& progress = run_.progress();
    const std::string file = Plain(path_);
    if (text.empty()) progress.Doing(phrase, {file});
    else progress.Doing(phrase, {Quoted(text, progress.language()), file});
}

Seen Placed::SimStart() {
    Doing(texts::kDoingStart);
    return run_.SimStart(id_);
}

Seen Placed::Start() {
    Seen seen = SimStart();
    for (int step = 0; step < kStartupSteps; ++step) seen.Append(run_.Step(id_));
    return seen;
}

Seen Placed::Pulse(const facts::Pin& pin, long double low) {
    run_.SetNumber(id_, pin, low);
    Seen seen = run_.Step(id_);
    run_.SetNumber(id_, pin, kHigh);
    const Seen rise = run_.Step(id_);
    // The rise's row shows the same as the fall's; its notices count too.
    seen.notices.insert(seen.notices.end(), rise.notices.begin(), rise.notices.end());
    return seen;
}

Seen Placed::Add(const std::string& text) {
    Doing(texts::kDoingAdd, text);
    run_.SetText(id_, facts::kEntryText, text);
    return Pulse(facts::kAddSub, kLow);
}

Seen Placed::PressAdd(const std::string& text) {
    Doing(texts::kDoingAdd, text);
    run_.SetText(id_, facts::kEntryText, text);
    run_.SetNumber(id_, facts::kAddSub, kLow);
    return run_.Step(id_);
}

Seen Placed::ReleaseTrigger() {
    Doing(texts::kDoingStep);
    run_.SetNumber(id_, facts::kAddSub, kHigh);
    return run_.Step(id_);
}

Seen Placed::Remove() {
    Doing(texts::kDoingRemove);
    return Pulse(facts::kAddSub, kRemoveLevel);
}

Seen Placed::Reset() {
    Doing(texts::kDoingReset);
    return Pulse(facts::kReset, kLow);
}

Seen Placed::Clock(bool towardsLater) {
    Doing(texts::kDoingClock);
    run_.SetNumber(id_, facts::kUpDown, towardsLater ? kHigh : kLow);
    run_.SetNumber(id_, facts::kClock, kHigh);
    Seen seen = run_.Step(id_);
    run_.SetNumber(id_, facts::kClock, kLow);
    const Seen fall = run_.Step(id_);
    seen.Append(fall);
    return seen;
}

Seen Placed::Step() {
    Doing(texts::kDoingStep);
    return run_.Step(id_);
}

}  // namespace mzb::check
